#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/ControlMessages.h"
#include "platform/controls/Dialog.h"
#include "platform/controls/FileDialog.h"
#include "platform/controls/FolderListing.h"

namespace platform {

class Edit;
class ListBox;
class PushButton;
class StaticText;

// The open and save dialog of our own, for sessions without a desktop portal: the folder's
// path (type a folder and press Enter to go there), its entries with folders first, the file
// name, one button per file type, and Open (or Save) and Cancel. A double click or Enter opens
// a folder or chooses a file; Backspace in the list goes up a folder. A save adds the file
// type's extension to a name without one and asks before it replaces a file.
class PlainFileDialog final : public Dialog {
 public:
  static constexpr Size kSize{640, 520};
  // Control ids, for tests that find the controls.
  static constexpr std::uint32_t kUpId = 100;
  static constexpr std::uint32_t kPathId = 101;
  static constexpr std::uint32_t kListId = 102;
  static constexpr std::uint32_t kNameId = 103;
  static constexpr std::uint32_t kFirstFilterId = 110;

  explicit PlainFileDialog(FileDialogRequest request);
  ~PlainFileDialog() override;

  // Runs the dialog modally; the chosen path, or nothing when cancelled.
  std::optional<std::string> Run();

  const std::string& Folder() const { return m_folder; }
  const std::vector<FolderEntry>& Entries() const { return m_listing.entries; }
  // The request's title, or "Open" / "Save As".
  static std::u16string TitleOf(const FileDialogRequest& request);

 protected:
  bool OnInitDialog() override;
  WindowHandle InitialFocus() const override;
  bool OnCommand(std::uint32_t id, std::uint32_t code, WindowHandle control) override;
  bool OnDialogKey(WindowHandle target, std::uint32_t virtualKey) override;
  LParam OnMessage(std::uint32_t message, WParam wParam, LParam lParam) override;
  void PaintBody(DeviceContext& dc) override;

 private:
  // Shows a folder; false (with a message box when `tell`) when it cannot be read.
  bool Navigate(const std::string& folder, bool tell);
  void Refill();
  void ChooseFilter(std::size_t index);
  // Enter or the Open/Save button: act on what the user has typed or selected.
  void Accept();
  // The typed name as a path: "~" is the home folder, a relative name lies in the folder.
  std::string PathOfTyped(const std::u16string& typed) const;
  void Choose(const std::string& path);
  void Warn(const std::u16string& text);
  const FileTypeFilter& CurrentFilter() const;
  void DrawEntry(const DrawItemInfo& item);
  void DrawFilterButton(const DrawItemInfo& item);

  FileDialogRequest m_request;
  std::vector<FileTypeFilter> m_filters;
  std::size_t m_filter = 0;
  std::string m_folder;
  FolderListing m_listing;
  std::optional<std::string> m_chosen;
  std::unique_ptr<PushButton> m_up;
  std::unique_ptr<Edit> m_path;
  std::unique_ptr<ListBox> m_list;
  std::unique_ptr<StaticText> m_nameLabel;
  std::unique_ptr<Edit> m_name;
  std::unique_ptr<StaticText> m_typeLabel;
  std::vector<std::unique_ptr<PushButton>> m_filterButtons;
  std::unique_ptr<PushButton> m_cancel;
  std::unique_ptr<PushButton> m_ok;
};

}  // namespace platform
