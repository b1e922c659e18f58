#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "controls/XHeaderCtrl.h"
#include "platform/controls/ReportList.h"

namespace controls {

// The colours a CXListCtrlEx draws rows with when a row has none of its own.
struct XListColors {
  platform::ColorRef background = platform::Rgb(14, 16, 20);
  platform::ColorRef text = platform::Rgb(230, 234, 238);
  platform::ColorRef highlight = platform::Rgb(23, 121, 111);
  platform::ColorRef highlightText = platform::Rgb(255, 255, 255);
  platform::ColorRef disabledText = platform::Rgb(128, 128, 128);
};

// A report list that draws its rows itself under a CXHeaderCtrl. Each row may have colours
// of its own and may be disabled (grey text). A left click posts kClick to the parent with
// (column, row), or (-1, -1) off the rows; in cell-selection mode it also selects that one
// cell. A left button still held kDragDelayMs after the press starts a drag (LVN_BEGINDRAG
// to the parent), and a double click posts kDoubleClick with the row under the mouse.
class CXListCtrlEx : public platform::ReportList {
 public:
  static constexpr std::uint32_t kClick = 1796;
  static constexpr std::uint32_t kDoubleClick = 1797;
  static constexpr std::uint32_t kDragDelayMs = 150;
  static constexpr std::uint64_t kDragTimer = 3;

  ~CXListCtrlEx() override { Destroy(); }

  // As the report list's, keeping each row's colours and enabled flag with it.
  int InsertItem(int index, std::u16string_view text, std::uint64_t data = 0);
  bool DeleteItem(int index);
  void DeleteAllItems();

  void SetColors(const XListColors& colors);
  void SetItemColors(int item, platform::ColorRef text, platform::ColorRef background);
  void SetItemEnabled(int item, bool enabled);
  bool IsItemEnabled(int item) const;

  void SetCellSelection(bool cells);
  // The selected cell of cell-selection mode: {row, column}, or {-1, -1}.
  platform::Point SelectedCell() const { return {m_cellColumn, m_cellRow}; }
  bool IsDragging() const { return m_dragging; }
  CXHeaderCtrl& XHeader() { return static_cast<CXHeaderCtrl&>(Header()); }

 protected:
  std::unique_ptr<platform::HeaderCtrl> MakeHeader() override;
  void DrawItem(platform::DeviceContext& dc, const platform::ReportItemDraw& item) override;
  void OnLButtonDown(platform::Point point, std::uint32_t keyState) override;
  void OnLButtonUp(platform::Point point, std::uint32_t keyState) override;
  void OnLButtonDblClk(platform::Point point, std::uint32_t keyState) override;
  void OnTimer(std::uint64_t id) override;
  void OnCaptureChanged(platform::WindowHandle newCapture) override;

 private:
  struct RowLook {
    bool ownColors = false;
    platform::ColorRef text = 0;
    platform::ColorRef background = 0;
    bool enabled = true;
  };
  RowLook* LookOf(int item);
  void EndPress();

  XListColors m_colors;
  std::vector<RowLook> m_looks;
  bool m_cellSelection = false;
  int m_cellRow = -1;
  int m_cellColumn = -1;
  bool m_pressed = false;
  int m_pressedItem = -1;
  bool m_dragging = false;
};

}  // namespace controls
