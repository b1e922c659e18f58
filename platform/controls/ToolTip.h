#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Window.h"
#include "platform/graphics/Font.h"

namespace platform {

// A tooltip: a small top-most popup that shows a tool's text near the mouse once the mouse
// has rested over the tool for the hover delay. It hides when the mouse leaves the tool, and
// on a click, a wheel turn or a key; after a click or a key it stays hidden until the mouse
// has left the tool. The tool windows hand it their mouse and key messages (RelayEvent),
// usually from their WindowProc, since the tooltip cannot see another window's input.
class ToolTip final : public Window {
 public:
  static constexpr std::uint32_t kInitialDelayMs = 500;
  static constexpr int kDefaultMaxWidth = 360;
  // Below the mouse's hot spot, clear of an ordinary pointer.
  static constexpr Point kCursorOffset{2, 22};

  ToolTip();
  ~ToolTip() override;

  // Creates the hidden popup; `owner` is the top-level window the tools belong to (0: none).
  bool Create(WindowHandle owner);

  // Adds a tool (a window, or the area of it given in its client coordinates; an empty area
  // is the whole window) or replaces the text and area of the tool with the same window and
  // id. Text may hold line breaks; long lines wrap at the maximum width.
  void AddTool(WindowHandle tool, std::u16string_view text, const Rect& area = {},
               std::uint32_t id = 0);
  void DelTool(WindowHandle tool, std::uint32_t id = 0);
  // Changes a tool's text; when its tip is shown, the tip is laid out again where it stands.
  void UpdateTipText(std::u16string_view text, WindowHandle tool, std::uint32_t id = 0);
  std::u16string GetText(WindowHandle tool, std::uint32_t id = 0) const;
  std::size_t ToolCount() const { return m_tools.size(); }

  void SetMaxTipWidth(int width);
  void SetDelayTime(std::uint32_t initialMs) { m_delayMs = initialMs; }
  void SetTipFont(const Font& font);
  // Inactive, nothing is shown and a shown tip hides.
  void Activate(bool active);

  // A message the tool window received; mouse points in the tool's client coordinates.
  // WM_DESTROY removes the window's tools.
  void RelayEvent(WindowHandle tool, std::uint32_t message, WParam wParam, LParam lParam);

  // Hides the tip at once.
  void Pop();
  bool IsTipShown() const { return m_shown.window != 0; }

 protected:
  void OnPaint() override;
  void OnTimer(std::uint64_t id) override;

 private:
  // A tool is named by its window and id; a window of 0 names none.
  struct ToolKey {
    WindowHandle window = 0;
    std::uint32_t id = 0;
    bool operator==(const ToolKey&) const = default;
  };
  struct Tool {
    ToolKey key;
    Rect area;
    std::u16string text;
  };

  const Tool* Find(const ToolKey& key) const;
  ToolKey ToolAt(WindowHandle window, Point point) const;
  void MouseOver(WindowHandle window, Point point);
  void ShowTip(const ToolKey& key);
  void Layout();
  void Suppress();

  std::vector<Tool> m_tools;
  Font m_font;
  int m_maxWidth = kDefaultMaxWidth;
  std::uint32_t m_delayMs = kInitialDelayMs;
  bool m_active = true;
  ToolKey m_under;       // the mouse is over it
  ToolKey m_pending;     // waits for the delay
  ToolKey m_shown;       // its tip is on screen
  ToolKey m_suppressed;  // clicked or typed on: no tip until the mouse leaves it
  Point m_cursor;        // screen
};

}  // namespace platform
