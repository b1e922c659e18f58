/*
 * Implements the built-in open and save dialog. OnInitDialog creates the controls in Tab order and
 * moves to the first start folder that can be listed. Navigate lists a folder through ListFolder
 * with the current filter, and Refill loads the entries into the owner-drawn list. Accept, reached
 * through IDOK, looks at the focused control, the selection and the typed name to decide whether
 * to change folder, warn, or end the dialog through Choose, which stores the path that Run
 * returns. List rows and filter chips are painted here on WM_DRAWITEM.
 */
#include "platform/controls/PlainFileDialog.h"

#include <cairo.h>

#include <cstdlib>
#include <filesystem>

#include "platform/InputFocus.h"
#include "platform/Text.h"
#include "platform/controls/ControlTheme.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/MessageBox.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/StaticText.h"

namespace platform {
namespace {

constexpr int kMargin = 20;
constexpr int kRowHeight = 32;
constexpr int kFooterHeight = 64;
// Vertical layout: the path row sits under the caption and the list runs down to kListBottom. The
// name row follows at 368 and the type row at 412, each row 32 pixels high with a 12-pixel gap.
constexpr int kPathTop = Dialog::kCaptionHeight + 16;
constexpr int kListTop = kPathTop + kRowHeight + 12;
constexpr int kListBottom = 352;
constexpr int kNameTop = kListBottom + 16;
constexpr int kTypeTop = kNameTop + kRowHeight + 12;
constexpr int kLabelWidth = 84;
constexpr int kEntryHeight = 28;
constexpr Size kButtonSize{96, 32};
constexpr int kFilterHeight = 28;

constexpr ColorRef kFolderBack = Rgb(232, 163, 23);
constexpr ColorRef kFolderFront = Rgb(251, 191, 36);
constexpr ColorRef kFileFace = Rgb(255, 255, 255);
constexpr ColorRef kFileEdge = Rgb(148, 156, 170);
constexpr ColorRef kFileBand = Rgb(96, 140, 230);
constexpr ColorRef kChipSelected = Rgb(219, 234, 254);

std::u16string FromPath(const std::string& path) { return Utf8ToUtf16(path); }

std::u16string Quoted(const std::u16string& name) { return u"\u201C" + name + u"\u201D"; }

// Kilobytes and megabytes round up: 1500 bytes shows as 2 KB, and exactly 1024 bytes as 1 KB.
std::u16string SizeText(std::uintmax_t bytes) {
  if (bytes < 1024) return Utf8ToUtf16(std::to_string(bytes) + " B");
  if (bytes < 1024 * 1024) return Utf8ToUtf16(std::to_string((bytes + 1023) / 1024) + " KB");
  return Utf8ToUtf16(std::to_string((bytes + 1024 * 1024 - 1) / (1024 * 1024)) + " MB");
}

void SetColor(cairo_t* cr, ColorRef color) {
  cairo_set_source_rgb(cr, RedOf(color) / 255.0, GreenOf(color) / 255.0, BlueOf(color) / 255.0);
}

// A folder: a back panel with a tab and a lighter front, 18 x 14 at (x, y).
void DrawFolderIcon(DeviceContext& dc, int x, int y) {
  theme::FillRoundRect(dc, Rect{x, y, x + 8, y + 4}, 1.5, kFolderBack);
  theme::FillRoundRect(dc, Rect{x, y + 2, x + 18, y + 14}, 2, kFolderBack);
  theme::FillRoundRect(dc, Rect{x, y + 4, x + 18, y + 14}, 2, kFolderFront);
}

// A page with a folded corner and a coloured band, 14 x 17 at (x, y).
void DrawFileIcon(DeviceContext& dc, int x, int y) {
  cairo_t* cr = dc.Cairo();
  // Saving and restoring the cairo state keeps this path's colour and line width out of later
  // drawing on the context.
  cairo_save(cr);
  // Half-pixel coordinates put the 1-pixel outline on pixel centres, so the stroke covers one
  // pixel instead of spreading over two.
  cairo_move_to(cr, x + 0.5, y + 0.5);
  cairo_line_to(cr, x + 9.5, y + 0.5);
  cairo_line_to(cr, x + 13.5, y + 4.5);
  cairo_line_to(cr, x + 13.5, y + 16.5);
  cairo_line_to(cr, x + 0.5, y + 16.5);
  cairo_close_path(cr);
  SetColor(cr, kFileFace);
  cairo_fill_preserve(cr);
  SetColor(cr, kFileEdge);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_move_to(cr, x + 9.5, y + 0.5);
  cairo_line_to(cr, x + 9.5, y + 4.5);
  cairo_line_to(cr, x + 13.5, y + 4.5);
  cairo_stroke(cr);
  cairo_restore(cr);
  dc.FillRect(Rect{x + 3, y + 8, x + 11, y + 9}, kFileBand);
  dc.FillRect(Rect{x + 3, y + 11, x + 11, y + 12}, kFileEdge);
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  // HOME is used only when it is an absolute path; when it is unset or relative, the root is used.
  return home != nullptr && home[0] == '/' ? home : "/";
}

}  // namespace

PlainFileDialog::PlainFileDialog(FileDialogRequest request) : m_request(std::move(request)) {
  m_filters = m_request.filters;
  // From here on m_filters is never empty, which CurrentFilter relies on. A currentFilter out of
  // range starts on the first filter.
  if (m_filters.empty()) m_filters.push_back(FileTypeFilter{u"All files", {}});
  m_filter = m_request.currentFilter < m_filters.size() ? m_request.currentFilter : 0;
}

PlainFileDialog::~PlainFileDialog() { Destroy(); }

std::u16string PlainFileDialog::TitleOf(const FileDialogRequest& request) {
  if (!request.title.empty()) return request.title;
  return request.save ? u"Save As" : u"Open";
}

std::optional<std::string> PlainFileDialog::Run() {
  // Cleared so that a repeated Run does not return the previous choice. Any result but IDOK gives
  // nothing.
  m_chosen.reset();
  if (DoModal(m_request.owner, TitleOf(m_request), kSize) != IDOK) return std::nullopt;
  return m_chosen;
}

const FileTypeFilter& PlainFileDialog::CurrentFilter() const { return m_filters[m_filter]; }

bool PlainFileDialog::OnInitDialog() {
  const int right = kSize.width - kMargin;
  m_up = std::make_unique<PushButton>();
  m_path = std::make_unique<Edit>();
  m_list = std::make_unique<ListBox>();
  m_nameLabel = std::make_unique<StaticText>();
  m_name = std::make_unique<Edit>();
  m_typeLabel = std::make_unique<StaticText>();
  m_cancel = std::make_unique<PushButton>();
  m_ok = std::make_unique<PushButton>();
  const int buttonsTop = kSize.height - kFooterHeight + (kFooterHeight - kButtonSize.height) / 2;
  const std::uint32_t visible = WS_VISIBLE | WS_TABSTOP;
  // Created in the order Tab visits them.
  if (!m_up->Create(Handle(), kUpId,
                    Rect{kMargin, kPathTop, kMargin + kRowHeight + 8, kPathTop + kRowHeight},
                    visible, u"\u2191") ||
      !m_path->Create(Handle(), kPathId,
                      Rect{kMargin + kRowHeight + 16, kPathTop, right, kPathTop + kRowHeight},
                      visible | ES_AUTOHSCROLL) ||
      !m_list->Create(Handle(), kListId, Rect{kMargin, kListTop, right, kListBottom},
                      visible | LBS_NOTIFY | LBS_OWNERDRAWFIXED) ||
      !m_nameLabel->Create(Handle(), 0,
                           Rect{kMargin, kNameTop, kMargin + kLabelWidth, kNameTop + kRowHeight},
                           WS_VISIBLE | SS_CENTERIMAGE, u"File name") ||
      !m_name->Create(Handle(), kNameId,
                      Rect{kMargin + kLabelWidth, kNameTop, right, kNameTop + kRowHeight},
                      visible | ES_AUTOHSCROLL, m_request.fileName) ||
      !m_typeLabel->Create(Handle(), 0,
                           Rect{kMargin, kTypeTop, kMargin + kLabelWidth, kTypeTop + kFilterHeight},
                           WS_VISIBLE | SS_CENTERIMAGE, u"Type")) {
    return false;
  }
  m_nameLabel->SetBackgroundColor(theme::kSurface);
  m_typeLabel->SetBackgroundColor(theme::kSurface);
  // The list is LBS_OWNERDRAWFIXED, so this sets the height of every row, not only item 0.
  m_list->SetItemHeight(0, kEntryHeight);
  Bitmap scratch(1, 1);
  DeviceContext measure(scratch);
  int left = kMargin + kLabelWidth;
  for (std::size_t i = 0; i < m_filters.size(); ++i) {
    // A chip is its label's width plus 28 pixels, limited to the room left on the row. Once 28
    // pixels or less remain, the remaining filters get no chip, so m_filterButtons can be shorter
    // than m_filters and command ids are checked against it.
    const int width = std::min(
        right - left, measure.MeasureText(m_filters[i].name, theme::ControlFont()).width + 28);
    if (width <= 28) break;
    auto button = std::make_unique<PushButton>();
    if (!button->Create(Handle(), kFirstFilterId + static_cast<std::uint32_t>(i),
                        Rect{left, kTypeTop, left + width, kTypeTop + kFilterHeight},
                        visible | BS_OWNERDRAW, m_filters[i].name)) {
      return false;
    }
    m_filterButtons.push_back(std::move(button));
    left += width + 8;
  }
  if (!m_cancel->Create(Handle(), IDCANCEL,
                        Rect{right - 2 * kButtonSize.width - 8, buttonsTop,
                             right - kButtonSize.width - 8, buttonsTop + kButtonSize.height},
                        visible, u"Cancel") ||
      !m_ok->Create(
          Handle(), IDOK,
          Rect{right - kButtonSize.width, buttonsTop, right, buttonsTop + kButtonSize.height},
          visible | BS_DEFPUSHBUTTON, m_request.save ? u"Save" : u"Open")) {
    return false;
  }
  std::error_code error;
  const std::string current = std::filesystem::current_path(error).string();
  // Start folders are tried in order: the requested one, the working directory, home, then the
  // root. Empty candidates, such as a failed current_path, are skipped, and failures show no
  // message. Initialisation still succeeds if none of them can be listed.
  for (const std::string& start : {m_request.folder, current, HomeFolder(), std::string("/")}) {
    if (!start.empty() && Navigate(start, false)) break;
  }
  return true;
}

WindowHandle PlainFileDialog::InitialFocus() const {
  // A save dialog starts in the file name box; an open dialog starts in the list unless the folder
  // has no entries.
  return m_request.save || m_listing.entries.empty() ? m_name->Handle() : m_list->Handle();
}

bool PlainFileDialog::Navigate(const std::string& folder, bool tell) {
  std::error_code error;
  // weakly_canonical tidies the path (removing . and .. and resolving the part that exists). On
  // error the folder is shown as given.
  std::string shown = std::filesystem::weakly_canonical(folder, error).string();
  if (error || shown.empty()) shown = folder;
  FolderListing listing = ListFolder(shown, CurrentFilter());
  // On failure m_folder, m_listing and the list all keep showing the previous folder.
  if (!listing.ok) {
    if (tell) {
      Warn(u"The folder " + Quoted(FromPath(folder)) + u" cannot be opened: " +
           Utf8ToUtf16(listing.error) + u".");
    }
    return false;
  }
  m_folder = shown;
  m_listing = std::move(listing);
  m_path->SetText(FromPath(m_folder));
  Refill();
  return true;
}

// Each item's data is the entry's index in m_listing.entries; Accept, OnCommand and DrawEntry use
// it to find the FolderEntry.
void PlainFileDialog::Refill() {
  m_list->ResetContent();
  for (std::size_t i = 0; i < m_listing.entries.size(); ++i)
    m_list->AddString(FromPath(m_listing.entries[i].name), i);
}

void PlainFileDialog::ChooseFilter(std::size_t index) {
  if (index >= m_filters.size() || index == m_filter) return;
  m_filter = index;
  // All chips are repainted so that both the old and the new choice change look, and the folder is
  // then listed again under the new filter.
  for (const auto& button : m_filterButtons) button->Invalidate();
  Navigate(m_folder, true);
}

std::string PlainFileDialog::PathOfTyped(const std::u16string& typed) const {
  std::string name = Utf16ToUtf8(typed);
  // Only "~" alone or a leading "~/" is expanded, so "~/a" becomes home + "/a"; other names, "~x"
  // included, go to JoinPath unchanged.
  if (name == "~" || name.rfind("~/", 0) == 0) name = HomeFolder() + name.substr(1);
  return JoinPath(m_folder, name);
}

void PlainFileDialog::Warn(const std::u16string& text) {
  MessageBox(Handle(), text, TitleOf(m_request), MB_OK | MB_ICONWARNING);
}

void PlainFileDialog::Choose(const std::string& path) {
  m_chosen = path;
  EndDialog(IDOK);
}

void PlainFileDialog::Accept() {
  const WindowHandle focus = FocusWindow();
  const int selected = m_list->GetCurSel();
  const FolderEntry* entry =
      selected >= 0 ? &m_listing.entries[static_cast<std::size_t>(m_list->GetItemData(selected))]
                    : nullptr;
  // Enter in the path box moves to that folder, or warns when it is not a folder; it never chooses
  // a file.
  if (focus == m_path->Handle()) {
    const std::string typed = PathOfTyped(m_path->Text());
    std::error_code error;
    if (std::filesystem::is_directory(typed, error)) {
      Navigate(typed, true);
    } else {
      Warn(u"The folder " + Quoted(m_path->Text()) + u" does not exist.");
    }
    return;
  }
  // Enter on a folder selected in the list opens it before the name box is considered.
  if (focus == m_list->Handle() && entry != nullptr && entry->folder) {
    Navigate(JoinPath(m_folder, entry->name), true);
    return;
  }
  // Trailing spaces are dropped below, so "a.txt " names a.txt.
  std::u16string typed = m_name->Text();
  while (!typed.empty() && typed.back() == u' ') typed.pop_back();
  // With no typed name, a selected folder is opened and a selected file is chosen; with no
  // selection nothing happens.
  if (typed.empty()) {
    if (entry != nullptr && entry->folder) Navigate(JoinPath(m_folder, entry->name), true);
    if (entry != nullptr && !entry->folder) Choose(JoinPath(m_folder, entry->name));
    return;
  }
  std::string path = PathOfTyped(typed);
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    // The name is cleared only when the folder could be listed, so after a failed move the user
    // can still correct it.
    if (Navigate(path, true)) m_name->SetText(u"");
    return;
  }
  // Opening needs an existing regular file; the save checks below do not apply.
  if (!m_request.save) {
    if (std::filesystem::is_regular_file(path, error)) {
      Choose(path);
    } else {
      Warn(Quoted(typed) + u" does not exist.\nCheck the name and the folder, and try again.");
    }
    return;
  }
  // The last path component. Without a '/', rfind gives npos and npos + 1 wraps to 0, taking the
  // whole path.
  const std::string leaf = path.substr(path.rfind('/') + 1);
  // For example, saving "notes" with a filter whose first extension is txt gives notes.txt. A name
  // with any dot, or a filter with no extensions, stays as typed.
  if (leaf.find('.') == std::string::npos && !CurrentFilter().extensions.empty())
    path += "." + CurrentFilter().extensions.front();
  if (!std::filesystem::is_directory(ParentFolder(path), error)) {
    Warn(u"The folder " + Quoted(FromPath(ParentFolder(path))) + u" does not exist.");
    return;
  }
  if (std::filesystem::exists(path, error)) {
    const std::u16string name = FromPath(path.substr(path.rfind('/') + 1));
    // MB_DEFBUTTON2 makes No the default, so Enter keeps the existing file; any answer but Yes
    // leaves the dialog open.
    if (MessageBox(Handle(), Quoted(name) + u" already exists.\nDo you want to replace it?",
                   TitleOf(m_request), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
      return;
    }
  }
  Choose(path);
}

bool PlainFileDialog::OnCommand(std::uint32_t id, std::uint32_t code, WindowHandle control) {
  // IDOK, the default push button's id, goes to Accept whatever its notification code.
  if (id == static_cast<std::uint32_t>(IDOK)) {
    Accept();
    return true;
  }
  if (id == kUpId && code == BN_CLICKED) {
    Navigate(ParentFolder(m_folder), true);
    return true;
  }
  // Ids are checked against the chips actually created, not against all filters.
  if (id >= kFirstFilterId && id < kFirstFilterId + m_filterButtons.size() && code == BN_CLICKED) {
    ChooseFilter(id - kFirstFilterId);
    return true;
  }
  if (id == kListId) {
    const int selected = m_list->GetCurSel();
    if (selected < 0) return true;
    const FolderEntry& entry =
        m_listing.entries[static_cast<std::size_t>(m_list->GetItemData(selected))];
    // Selecting a file copies its name into the name box; selecting a folder leaves the typed name
    // alone.
    if (code == LBN_SELCHANGE && !entry.folder) m_name->SetText(FromPath(entry.name));
    if (code == LBN_DBLCLK) {
      if (entry.folder) {
        Navigate(JoinPath(m_folder, entry.name), true);
      } else {
        Choose(JoinPath(m_folder, entry.name));
      }
    }
    return true;
  }
  return Dialog::OnCommand(id, code, control);
}

bool PlainFileDialog::OnDialogKey(WindowHandle target, std::uint32_t virtualKey) {
  // Only Backspace in the list goes up a folder; any other target or key returns false and gets
  // the dialog's normal handling.
  if (target != m_list->Handle() || virtualKey != VK_BACK) return false;
  Navigate(ParentFolder(m_folder), true);
  return true;
}

LParam PlainFileDialog::OnMessage(std::uint32_t message, WParam wParam, LParam lParam) {
  if (message == WM_DRAWITEM) {
    // For WM_DRAWITEM, lParam carries a pointer to the DrawItemInfo of the item being drawn.
    const auto& item = *reinterpret_cast<const DrawItemInfo*>(lParam);
    if (item.controlId == kListId) {
      DrawEntry(item);
      // Answering 1 tells the list that its row was drawn here, so it does not draw its ordinary
      // item.
      return 1;
    }
    if (item.controlId >= kFirstFilterId &&
        item.controlId < kFirstFilterId + m_filterButtons.size()) {
      DrawFilterButton(item);
      return 1;
    }
  }
  return Dialog::OnMessage(message, wParam, lParam);
}

void PlainFileDialog::DrawEntry(const DrawItemInfo& item) {
  DeviceContext& dc = *item.dc;
  // A negative item id means there is no item to draw, so nothing is painted.
  if (item.itemId < 0) return;
  const FolderEntry& entry = m_listing.entries[static_cast<std::size_t>(item.itemData)];
  const Rect row{item.itemRect.left + 3, item.itemRect.top + 1, item.itemRect.right - 3,
                 item.itemRect.bottom - 1};
  ColorRef text = theme::kText, muted = theme::kTextMuted;
  if ((item.itemState & ODS_SELECTED) != 0) {
    // ODS_FOCUS chooses between the strong selection with selection text and the inactive tint
    // with the normal text colours.
    const bool active = (item.itemState & ODS_FOCUS) != 0;
    theme::FillRoundRect(dc, row, 4, active ? theme::kSelection : theme::kSelectionInactive);
    if (active) text = muted = theme::kSelectionText;
  } else if ((item.itemState & ODS_HOTLIGHT) != 0) {
    theme::FillRoundRect(dc, row, 4, theme::kRowHover);
  }
  // The folder icon (14 pixels high) and the file icon (17 pixels high) are placed around the
  // row's vertical middle.
  const int iconX = row.left + 10, middle = (row.top + row.bottom) / 2;
  if (entry.folder) {
    DrawFolderIcon(dc, iconX, middle - 7);
  } else {
    DrawFileIcon(dc, iconX + 2, middle - 9);
  }
  const Font font = theme::ControlFont();
  int nameRight = row.right - 10;
  // Files get an 80-pixel, right-aligned size column ending 10 pixels from the row's edge, and the
  // name's right edge moves 90 pixels in to stay clear of it.
  if (!entry.folder) {
    const std::u16string size = SizeText(entry.size);
    dc.DrawText(size, Rect{row.right - 90, row.top, row.right - 10, row.bottom}, font, muted,
                kTextRight | kTextVCenter | kTextSingleLine);
    nameRight -= 90;
  }
  dc.DrawText(FromPath(entry.name), Rect{iconX + 28, row.top, nameRight, row.bottom}, font, text,
              kTextVCenter | kTextSingleLine | kTextEndEllipsis);
}

void PlainFileDialog::DrawFilterButton(const DrawItemInfo& item) {
  DeviceContext& dc = *item.dc;
  const std::size_t index = item.controlId - kFirstFilterId;
  const bool chosen = index == m_filter;
  const Rect all = item.itemRect;
  const double radius = all.Height() / 2.0;
  // The chip's rectangle is cleared to the surface colour first, so the corners outside the
  // rounded shape do not keep old pixels.
  dc.FillRect(all, theme::kSurface);
  ColorRef fill = chosen ? kChipSelected : theme::kSurface;
  if (!chosen && (item.itemState & ODS_HOTLIGHT) != 0) fill = theme::kSurfaceHover;
  theme::FillRoundRect(dc, all, radius, fill);
  theme::StrokeRoundRect(dc, all, radius, chosen ? theme::kAccent : theme::kBorder);
  if ((item.itemState & ODS_FOCUS) != 0) theme::FocusRing(dc, all, radius);
  dc.DrawText(m_filters[index].name, all, theme::ControlFont(),
              chosen ? theme::kAccent : theme::kText,
              kTextCenter | kTextVCenter | kTextSingleLine | kTextEndEllipsis);
}

// Only the footer band is painted here; the child controls draw themselves.
void PlainFileDialog::PaintBody(DeviceContext& dc) { PaintFooter(dc, kFooterHeight); }

}  // namespace platform
