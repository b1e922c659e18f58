// Skinned buttons and menus, drawn from the staged skins: the settings page as the system
// builds it (captions, check boxes, radio buttons, the language menu with a submenu and its
// scroll bar), beside every kind of skinned button in its states.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PageSteps.h"
#include "ShowcasePage.h"
#include "ShowcaseWindow.h"
#include "controls/ButtonFromLayout.h"
#include "controls/CBitmapBtnEx.h"
#include "controls/CBitmapListBtn.h"
#include "controls/CBtnMenu.h"
#include "controls/MaskRegion.h"
#include "controls/ResourceBitmap.h"
#include "controls/SkinImage.h"
#include "pages/GlobalValues.h"
#include "pages/KeyboardPicture.h"
#include "pages/ModuleDocuments.h"
#include "pages/PageSkin.h"
#include "pages/ReloadStrings.h"
#include "pages/SkinSection.h"
#include "platform/InputFocus.h"
#include "platform/MessageParams.h"
#include "platform/Text.h"
#include "platform/controls/ControlMessages.h"
#include "platform/display/Display.h"
#include "platform/display/PaintDC.h"
#include "xml/CXmlDoc.h"
#include "xml/ControlLayout.h"
#include "xml/XmlLookup.h"

namespace showcase {
namespace {

using controls::ButtonImage;
using controls::ButtonImageSet;
using controls::CBitmapBtn;
using platform::Point;
using platform::Rect;
using platform::Rgb;

// ButtonsWindow centres a window of this size on the primary screen.
constexpr int kWidth = 1040, kHeight = 528;
// Rows above this y are the drawn title bar, which OnNcHitTest turns into a drag handle.
constexpr int kTitleHeight = 44;
// Top-left corner of the settings panel in the window's client area, below the title bar.
constexpr Point kPanelAt{16, 60};
// Gallery headings and buttons are all placed from this x.
constexpr int kGalleryLeft = 520;
constexpr platform::ColorRef kGround = Rgb(0x11, 0x13, 0x17);
constexpr platform::ColorRef kTitleBar = Rgb(0x0B, 0x0D, 0x10);
constexpr platform::ColorRef kHeading = Rgb(0xC9, 0xD1, 0xDB);
constexpr platform::ColorRef kNote = Rgb(0x6E, 0x78, 0x86);
constexpr platform::ColorRef kDarkText = Rgb(50, 50, 50);

// The settings page's controls, and its language menu in order by language code (each item's
// id is its code).
constexpr std::uint32_t kLanguageButton = 1, kColourButton = 2, kFirstSleepRadio = 10;
// Entries are language codes and also serve as the menu item ids. OnMessage treats any id at or
// above kLanguageEnglish as a language.
constexpr int kLanguageMenu[] = {pages::kLanguageEnglish,  u'f', u'g', pages::kLanguageBritish,
                                 pages::kLanguageJapanese, u'i', u'j', u'k'};
// String keys in the SETTING strings. A colour's menu item id is its index, 0 to 2, and OnMessage
// tests language ids first, so these ids act as colours only while they are below
// kLanguageEnglish.
constexpr const char16_t* kColours[] = {u"OSDCOLOR_RED", u"OSDCOLOR_ORANGE", u"OSDCOLOR_GREEN"};
// Layout entries of the four sleep radios, which take ids from kFirstSleepRadio onward in this
// order.
constexpr const char16_t* kSleepRadios[] = {u"BUTTON_SLEEP1", u"BUTTON_SLEEP3", u"BUTTON_SLEEP5",
                                            u"BUTTON_SLEEP10"};
// The demonstration's own submenu: keyboard layouts, ids from 201.
constexpr const char16_t* kLayouts[] = {u"ANSI (US)", u"ISO (Europe)", u"JIS (Japan)"};
// The three layouts get submenu ids 201, 202 and 203.
constexpr std::int32_t kFirstLayoutId = 201;

// The settings library's description documents, loaded as the library loads them at start-up,
// and the two more this page shows: the Japanese strings and the keyboard picture's layout.
struct Documents {
  // The program folder; skins are looked up under its Skins folder.
  std::filesystem::path root;
  xml::CXmlDoc japanese, keyboard;

  bool Load(const std::string& folder) {
    root = folder;
    // Appending an empty component adds a trailing separator, so the file name concatenated to
    // module below lands inside the folder.
    const std::u16string module = platform::Utf8ToUtf16((root / "").string());
    // SkinsDoc, ButtonsDoc and StringsDoc are tested after this call.
    pages::LoadDescriptionDocuments(module);
    // This result does not count toward Load's return value; besides the three shared documents,
    // only the keyboard layout must load.
    japanese.Load(pages::StringsFilePath(module, pages::kLanguageJapanese));
    return pages::SkinsDoc.IsWellFormed() && pages::ButtonsDoc.IsWellFormed() &&
           pages::StringsDoc.IsWellFormed() &&
           keyboard.Load(module + std::u16string(pages::kKeyboardLayoutFile));
  }
  std::string Skin(std::u16string_view name) const {
    return (root / "Skins" / platform::Utf16ToUtf8(name)).string();
  }
  // The image the skin file names for a page's state.
  platform::Bitmap PageImage(std::u16string_view section, std::u16string_view entry) const {
    platform::Bitmap image;
    // An empty skin value leaves the bitmap empty. SettingsPanel::Build tests its background for
    // that.
    const std::u16string name = pages::GetSkinValue(pages::SkinsDoc, section, entry);
    if (!name.empty()) controls::LoadSkinImage(Skin(name), image);
    return image;
  }
  std::u16string Text(std::u16string_view section, std::u16string_view entry) const {
    return xml::GetXmlValue(pages::StringsDoc, section, entry);
  }
  // The strings file names each language by its folder, English (which has none) by "EN".
  std::u16string LanguageName(int languageCode) const {
    const std::u16string_view folder = pages::LanguageFolder(languageCode);
    // For example, a language whose folder is KR is looked up as LANGUAGE/KR.
    return Text(u"LANGUAGE", folder.empty() ? u"EN" : folder);
  }
  controls::ButtonDocuments ForButtons() const {
    // Called with no arguments, this gives the font of the default strings document.
    const pages::ButtonFont font = pages::ButtonFontFromStrings({});
    return {&pages::ButtonsDoc, &pages::StringsDoc, font.face, font.height};
  }
};

// A page's four state images, loaded from its skin section.
struct PageSkin {
  // Indexed as normal, over, down and disabled, the order in which the entries are read.
  std::array<platform::Bitmap, 4> images;
  PageSkin(const Documents& documents, std::u16string_view section,
           std::u16string_view disabledEntry = u"MAIN_NORMAL") {
    // The disabled state reuses MAIN_NORMAL unless the caller names its own entry.
    const std::u16string_view entries[] = {u"MAIN_NORMAL", u"MAIN_OVER", u"MAIN_DOWN",
                                           disabledEntry};
    for (std::size_t i = 0; i < images.size(); ++i)
      images[i] = documents.PageImage(section, entries[i]);
  }
  controls::PageImages Record() const {
    controls::PageImages record;
    // The record points into images, so it is usable only while this PageSkin lives and its images
    // stay in place.
    for (std::size_t i = 0; i < images.size(); ++i) record.pages[i] = &images[i];
    return record;
  }
  // A control's pictures cut where its layout places it on its own page.
  ButtonImageSet Cut(const xml::ControlLayout& layout, Point shift = {}) const {
    // The control's layout rectangle, moved by shift, selects the part of each page image used for
    // each of its states.
    return controls::CutButtonImages(
        Record(), Rect{layout.left, layout.top, layout.right, layout.bottom}.Offset(shift));
  }
  ButtonImageSet Cut(std::u16string_view section, std::u16string_view entry) const {
    // Looks the control up by section and entry, then cuts its pictures at its stored place.
    return Cut(pages::ReadPageControl(section, {.layoutEntry = entry}).layout);
  }
};

// The settings page, built as the page builds it: its outline, its background and every
// control from its layout entry, the language and colour menus opening at their buttons.
class SettingsPanel final : public platform::Window {
 public:
  // The panel's images come from the SETTING skin section, and the panel keeps a reference to
  // documents, which must outlive it.
  explicit SettingsPanel(const Documents& documents)
      : m_documents(documents), m_skin(documents, u"SETTING") {}
  ~SettingsPanel() override { Destroy(); }

  bool Build(platform::WindowHandle parent) {
    const platform::Bitmap& background = m_skin.images[0];
    // Without a background there is no size for the panel, so building fails.
    if (background.IsEmpty()) return false;
    const Rect rect = Rect{0, 0, background.Width(), background.Height()}.Offset(kPanelAt);
    if (!Create(u"", rect, parent, 0, platform::WS_VISIBLE)) return false;
    platform::Bitmap mask = m_documents.PageImage(u"SETTING", u"MAIN_MASK");
    // When the mask gives a region, the window is clipped to the page's outline; otherwise it
    // stays rectangular.
    if (std::optional<platform::Region> outline = controls::RegionFromMask(mask))
      SetRegion(std::make_shared<platform::Region>(std::move(*outline)));
    const controls::ButtonDocuments documents = m_documents.ForButtons();
    const controls::PageImages record = m_skin.Record();
    // Each button is owned by m_buttons and returned by reference. The pointers kept in
    // m_language, m_colour and m_sleep stay valid as the vector grows, because each unique_ptr
    // keeps its button at one address.
    const auto make = [&](std::u16string_view entry, std::u16string_view caption, std::uint32_t id,
                          int alignment) -> CBitmapBtn& {
      auto button = std::make_unique<CBitmapBtn>();
      controls::CreateButtonFromLayout(
          *button, record, documents,
          {.section = u"SETTING", .entry = entry, .id = id, .alignment = alignment}, Handle());
      // Captions are keys into the SETTING strings, and an empty key sets no caption here.
      if (!caption.empty()) button->SetCaption(m_documents.Text(u"SETTING", caption));
      m_buttons.push_back(std::move(button));
      return *m_buttons.back();
    };
    constexpr int kLeft = CBitmapBtn::kAlignLeft, kCentre = CBitmapBtn::kAlignCentre;
    // The settings page's title sits where the warning's does.
    auto title = std::make_unique<CBitmapBtn>();
    // The title takes its place from the warning dialog's TEXT_TITLE entry but its pictures from
    // this page's images.
    controls::CreateButtonFromLayout(*title, record, documents,
                                     {.section = u"WARN_DLG", .entry = u"TEXT_TITLE"}, Handle());
    title->SetCaption(m_documents.Text(u"SETTING", u"SETTING"));
    title->SetAlignment(kLeft);
    title->SetFontHeight(17);
    m_buttons.push_back(std::move(title));
    make(u"BUTTON_EXIT", u"", 0, kCentre);
    for (const auto& [entry, caption] : {std::pair{u"BUTTON_LANGUAGES_TEXT", u"LANGUAGES"},
                                         {u"BUTTON_OSD_TEXT", u"OSD"},
                                         {u"BUTTON_CONTENTS_TEXT", u"CONTENTS"},
                                         {u"BUTTON_OSDPROFILE_TEXT", u"OSDPROFILE"},
                                         {u"BUTTON_OSDEFFECT_TEXT", u"OSDEFFECT"},
                                         {u"BUTTON_AUTORUN_TEXT", u"AUTORUN"},
                                         {u"BUTTON_SLEEP_TEXT", u"SLEEP"},
                                         {u"BUTTON_SLEEP1_TEXT", u"SLEEP1"},
                                         {u"BUTTON_SLEEP3_TEXT", u"SLEEP3"},
                                         {u"BUTTON_SLEEP5_TEXT", u"SLEEP5"},
                                         {u"BUTTON_SLEEP10_TEXT", u"SLEEP10"}}) {
      make(entry, caption, 0, kLeft);
    }
    // The language button starts on English, with its caption on the left.
    m_language = &make(u"BUTTON_LANGUAGE", u"", kLanguageButton, kLeft);
    m_language->SetCaption(m_documents.LanguageName(pages::kLanguageEnglish), 12,
                           controls::TextSide::kLeft);
    m_colour = &make(u"BUTTON_OSD", u"", kColourButton, kLeft);
    m_colour->SetCaption(m_documents.Text(u"SETTING", kColours[0]), 12, controls::TextSide::kLeft);
    make(u"BUTTON_OSDPROFILE", u"", 0, kCentre).SetChecked(true);
    make(u"BUTTON_OSDEFFECT", u"", 0, kCentre);
    make(u"BUTTON_AUTORUN", u"", 0, kCentre).SetChecked(true);
    for (std::uint32_t i = 0; i < std::size(kSleepRadios); ++i) {
      // Radio i gets id kFirstSleepRadio + i, which OnCommand maps back to index i.
      m_sleep.push_back(&make(kSleepRadios[i], u"", kFirstSleepRadio + i, kCentre));
    }
    // The third radio, BUTTON_SLEEP5, starts checked.
    m_sleep[2]->SetChecked(true);
    make(u"BUTTON_CHECKUPDATE", u"UPDATE", 0, kCentre);
    make(u"BUTTON_CANCEL", u"CANCEL", 0, kCentre);
    make(u"BUTTON_OK", u"SAVE", 0, kCentre);
    return true;
  }

  CBitmapBtn& LanguageButton() { return *m_language; }
  controls::CBtnMenu& Menu() { return m_menu; }

  // The language menu below its button, as the settings page opens it.
  void OpenLanguageMenu() {
    // The menu is closed and emptied first because the same CBtnMenu serves both the language and
    // the colour menus.
    m_menu.Close();
    m_menu.Items().clear();
    for (const int code : kLanguageMenu) {
      // Korean shows the grey look of an item that is offered but not ready.
      m_menu.AddItem(m_documents.LanguageName(code), code, 0, pages::LanguageFolder(code) != u"KR");
    }
    controls::BMPMENUINFO layouts;
    layouts.SetText(u"Keyboard layout");
    // Marks this item as opening the submenu, which is built next with ids from kFirstLayoutId.
    layouts.hasSubmenu = 1;
    for (std::size_t i = 0; i < std::size(kLayouts); ++i) {
      controls::BMPMENUINFO layout;
      layout.SetText(kLayouts[i]);
      layout.id = kFirstLayoutId + static_cast<std::int32_t>(i);
      layouts.submenu.push_back(layout);
    }
    m_menu.AddItem(layouts);
    // Eight languages plus the layouts item make nine rows, more than six, so this menu scrolls;
    // SavePictures relies on that.
    m_menu.SetMaxRows(6);
    OpenMenuBelow(*m_language);
  }

  void OpenColourMenu() {
    m_menu.Close();
    m_menu.Items().clear();
    for (std::size_t i = 0; i < std::size(kColours); ++i) {
      m_menu.AddItem(m_documents.Text(u"SETTING", kColours[i]), static_cast<std::int32_t>(i));
    }
    // All three colours fit within eight rows.
    m_menu.SetMaxRows(8);
    OpenMenuBelow(*m_colour);
  }

 protected:
  void OnPaint() override {
    platform::PaintDC dc(*this);
    // The panel paints only its normal page image as its face; each control draws its own
    // pictures.
    dc.Blit({0, 0}, m_skin.images[0]);
  }

  bool OnCommand(std::uint32_t id, std::uint32_t code, platform::WindowHandle) override {
    // Returning false leaves every code other than a click to default handling.
    if (code != platform::BN_CLICKED) return false;
    if (id == kLanguageButton) {
      OpenLanguageMenu();
    } else if (id == kColourButton) {
      OpenColourMenu();
    } else if (id >= kFirstSleepRadio && id < kFirstSleepRadio + m_sleep.size()) {
      for (std::size_t i = 0; i < m_sleep.size(); ++i)
        m_sleep[i]->SetChecked(i == id - kFirstSleepRadio);
    }
    return true;
  }

  platform::LParam OnMessage(std::uint32_t message, platform::WParam wParam,
                             platform::LParam lParam) override {
    if (message != controls::kMenuItemNotification)
      return Window::OnMessage(message, wParam, lParam);
    // A nonzero low word marks a choice in the submenu, and that value is printed. Otherwise the
    // high word holds the chosen item's id.
    const std::uint32_t id = platform::HighWord(static_cast<std::uint64_t>(lParam));
    const std::uint32_t inSubmenu = platform::LowWord(static_cast<std::uint64_t>(lParam));
    if (inSubmenu != 0) {
      std::printf("keyboard layout %u chosen\n", inSubmenu);
    } else if (id >= pages::kLanguageEnglish) {
      for (const int code : kLanguageMenu) {
        if (static_cast<std::uint32_t>(code) == id)
          m_language->SetCaption(m_documents.LanguageName(code), 12, controls::TextSide::kLeft);
      }
    } else if (id < std::size(kColours)) {
      m_colour->SetCaption(m_documents.Text(u"SETTING", kColours[id]), 12,
                           controls::TextSide::kLeft);
    }
    // The menu closes after every choice, a submenu choice included.
    m_menu.Close();
    return 1;
  }

 private:
  void OpenMenuBelow(CBitmapBtn& button) {
    // Both menus use the same row images from the Skins folder.
    const std::string normal = m_documents.Skin(u"setting_menu_normal.jpg");
    const std::string over = m_documents.Skin(u"setting_menu_over.jpg");
    m_menu.SetOwner(Handle());
    m_menu.SetImages(normal, over, over, normal, "");
    m_menu.SetScrollBarSkin(m_documents.Skin(u"scrollbar.bmp"));
    const pages::ButtonFont font = pages::ButtonFontFromStrings({});
    if (!font.face.empty()) m_menu.SetFontFace(font.face);
    // A font height of zero or less falls back to 14.
    m_menu.SetFontHeight(font.height > 0 ? font.height : 14);
    m_menu.SetTextOffset(14);
    const Rect place = button.WindowRect();
    // The button's rectangle is taken in panel coordinates and converted to screen ones, so the
    // menu opens two pixels below its bottom edge.
    m_menu.ShowAt(ClientToScreen({place.left, place.bottom + 2}));
  }

  const Documents& m_documents;
  PageSkin m_skin;
  // Owns every control on the panel; m_language, m_colour and m_sleep point into it.
  std::vector<std::unique_ptr<CBitmapBtn>> m_buttons;
  CBitmapBtn* m_language = nullptr;
  CBitmapBtn* m_colour = nullptr;
  std::vector<CBitmapBtn*> m_sleep;
  // One menu, refilled each time either button opens it.
  controls::CBtnMenu m_menu;
};

// One row of the gallery: a heading and the buttons under it.
struct GalleryRow {
  // Text drawn by OnPaint in the gallery column.
  std::u16string heading;
  // Each Build step places its buttons 22 pixels below this y, for example heading 56 with buttons
  // at 78.
  int top;
};

// The frameless top-level window: the settings page on the left, the gallery on the right.
class ButtonsWindow final : public ShowcaseWindow {
 public:
  // The panel and the three page skins are built from the same documents; the windows are created
  // only in Build.
  explicit ButtonsWindow(const Documents& documents)
      : m_documents(documents),
        m_panel(documents),
        m_main(documents, u"MAIN"),
        m_lighting(documents, u"LIGHTING"),
        m_spectrum(documents, u"SPECTRUM") {}
  ~ButtonsWindow() override { Destroy(); }

  bool Build() {
    // The top-level window is created first because the panel and every button take its handle as
    // their parent.
    if (!Create(u"Skinned buttons and menus",
                CentredOnScreen(platform::PrimaryScreenSize(), kWidth, kHeight)))
      return false;
    // If the panel has no background, the whole page fails to build.
    if (!m_panel.Build(Handle())) return false;
    BuildPushButtons();
    BuildSlots();
    BuildRadios();
    BuildKeys();
    BuildPictureAndRows();
    return true;
  }

  SettingsPanel& Panel() { return m_panel; }
  CBitmapBtn& ApplyButton() { return *m_apply; }

 protected:
  void OnPaint() override {
    platform::PaintDC dc(*this);
    const Rect all = ClientRect();
    dc.FillRect(all, kGround);
    dc.FillRect({0, 0, all.right, kTitleHeight}, kTitleBar);
    // The title is drawn at weight 700 and size 15; the note and the gallery headings reuse this
    // font at weight 400 and size 13.
    platform::Font font{u"DejaVu Sans", 15, 700};
    dc.DrawText(u"Skinned buttons and menus", {16, 0, 500, kTitleHeight}, font, kHeading,
                platform::kTextVCenter | platform::kTextSingleLine);
    font.weight = 400;
    font.height = 13;
    dc.DrawText(u"hover, click, right-click, drag the title · Esc closes",
                {500, 0, all.right - 16, kTitleHeight}, font, kNote,
                platform::kTextRight | platform::kTextVCenter | platform::kTextSingleLine);
    for (const GalleryRow& row : m_rows) {
      dc.DrawText(row.heading, {kGalleryLeft, row.top, all.right - 16, row.top + 18}, font,
                  kHeading, platform::kTextSingleLine | platform::kTextEndEllipsis);
    }
  }
  std::uint32_t OnNcHitTest(Point screen) override {
    // The drawn title bar acts as a caption, so dragging anywhere above kTitleHeight moves the
    // frameless window.
    return ScreenToClient(screen).y < kTitleHeight ? platform::HTCAPTION : platform::HTCLIENT;
  }
  bool OnCommand(std::uint32_t id, std::uint32_t code, platform::WindowHandle control) override {
    // A right click prints the button's id. A toggle looks up the sending control to print its new
    // state. Every command counts as handled.
    if (code == controls::kRightClickCode) {
      std::printf("right click on button %u\n", id);
    } else if (id == controls::kToggleCommand) {
      // dynamic_cast yields null for a control that is not a CBitmapBtn, and such a toggle prints
      // nothing.
      if (auto* button = dynamic_cast<CBitmapBtn*>(platform::WindowFromHandle(control)))
        std::printf("toggle %s\n", button->IsChecked() ? "on" : "off");
    }
    return true;
  }
  platform::LParam OnMessage(std::uint32_t message, platform::WParam wParam,
                             platform::LParam lParam) override {
    if (message == controls::kDropMessage) {
      // A colour dropped on a key: the key shows it.
      for (std::size_t i = 0; i < m_keys.size(); ++i) {
        // The key whose DropNumber equals lParam takes the colour chosen by wParam modulo five, so
        // wParam 7 gives the third colour.
        if (m_keys[i]->DropNumber() == lParam) {
          m_keys[i]->Tint(kKeyColours[static_cast<std::size_t>(wParam) % std::size(kKeyColours)]);
          m_keys[i]->SetLit(true);
        }
      }
      return 1;
    }
    return Window::OnMessage(message, wParam, lParam);
  }

 private:
  // There are five tints for six keys, so the sixth key starts untinted.
  static constexpr platform::ColorRef kKeyColours[] = {Rgb(229, 72, 77), Rgb(229, 169, 59),
                                                       Rgb(46, 196, 182), Rgb(142, 124, 240),
                                                       Rgb(255, 255, 255)};

  // Creates the button as a child with the given id, gives it its images and keeps ownership. The
  // returned reference stays valid for the window's life.
  CBitmapBtn& Add(std::unique_ptr<CBitmapBtn> button, const Rect& rect, ButtonImageSet images,
                  std::uint32_t id = 0) {
    button->CreateButton(rect, Handle(), id);
    button->SetImages(std::move(images));
    m_buttons.push_back(std::move(button));
    return *m_buttons.back();
  }

  void BuildPushButtons() {
    m_rows.push_back({u"Push buttons: English, Japanese, disabled, checked, ellipsis", 56});
    // Every push button is cut from MAIN's BUTTON_APPLY, and each takes its own Clone.
    const ButtonImageSet apply = m_main.Cut(u"MAIN", u"BUTTON_APPLY");
    const controls::ButtonDocuments font = m_documents.ForButtons();
    const auto make = [&](int column, int row, std::u16string caption) -> CBitmapBtn& {
      // Columns are 168 pixels apart and rows 44, starting 22 below the heading; column 2, row 1
      // sits at x 856, y 122.
      const int left = kGalleryLeft + column * 168, top = 78 + row * 44;
      // The button takes the normal image's size, so its rectangle matches the cut picture.
      const platform::Size size = apply[ButtonImage::kNormal].Size();
      CBitmapBtn& button = Add(std::make_unique<CBitmapBtn>(),
                               {left, top, left + size.width, top + size.height}, apply.Clone(), 7);
      button.SetFontFace(font.fontFace);
      button.SetFontHeight(font.fontHeight);
      button.SetCaption(caption);
      button.SetPressShift(true);
      button.SetTooltip(u"Apply the changes");
      return button;
    };
    // This first button is kept so SavePictures can hover over it and press it.
    m_apply = &make(0, 0, m_documents.Text(u"MAIN", u"SAVE"));
    CBitmapBtn& japanese = make(1, 0, xml::GetXmlValue(m_documents.japanese, u"MAIN", u"SAVE"));
    // The Japanese caption takes its font face from the Japanese strings rather than the default
    // ones.
    japanese.SetFontFace(pages::ButtonFontFromStrings(m_documents.japanese, {}).face);
    make(2, 0, m_documents.Text(u"MAIN", u"SAVE")).SetEnabled(false);
    make(0, 1, m_documents.Text(u"MAIN", u"SAVE")).SetChecked(true);
    // This long caption is the row's ellipsis example.
    make(1, 1, u"Apply every change to all four profiles");
    CBitmapBtn& right = make(2, 1, u"Right-aligned");
    right.SetAlignment(CBitmapBtn::kAlignRight);
    right.SetCaption(u"Right-aligned", 12, controls::TextSide::kRight);
    right.SetTextColours(Rgb(255, 255, 255), Rgb(46, 196, 182));
  }

  void BuildSlots() {
    m_rows.push_back({u"Toggle slots with the desktop's file icons (click to flip)", 172});
    // One path per slot. The fourth path does not exist, and the fifth, empty one goes with the
    // disabled slot.
    const char* files[] = {"/bin/sh", "/etc/hostname", "/usr/share/pixmaps/debian-logo.png",
                           "/no/such/file.doc", ""};
    for (int i = 0; i < 5; ++i) {
      // The slots use entries BUTTON_SYNC1 to BUTTON_SYNC5 of the SYNC_PROGRAM section, cut from
      // the MAIN images.
      const std::u16string entry = u"BUTTON_SYNC" + platform::Utf8ToUtf16(std::to_string(i + 1));
      const int left = kGalleryLeft + i * 56;
      CBitmapBtn& slot = Add(std::make_unique<CBitmapBtn>(), {left, 194, left + 40, 234},
                             m_main.Cut(u"SYNC_PROGRAM", entry));
      slot.SetToggleStyle(true);
      slot.SetFileIcon(files[i]);
      slot.SetTooltip(platform::Utf8ToUtf16(files[i]));
      if (i == 0) slot.SetChecked(true);
      if (i == 4) slot.SetEnabled(false);
    }
  }

  void BuildRadios() {
    m_rows.push_back({u"Radio buttons: plain, lit, checked, lit and checked, disabled", 248});
    const PageSkin second(m_documents, u"LIGHTING");
    // lit starts from the normal images, then all four are replaced by the "2" entries, with
    // MAIN_NORMAL2 reused as the disabled picture.
    PageSkin lit(m_documents, u"LIGHTING");
    lit.images = {m_documents.PageImage(u"LIGHTING", u"MAIN_NORMAL2"),
                  m_documents.PageImage(u"LIGHTING", u"MAIN_OVER2"),
                  m_documents.PageImage(u"LIGHTING", u"MAIN_DOWN2"),
                  m_documents.PageImage(u"LIGHTING", u"MAIN_NORMAL2")};
    for (int i = 0; i < 5; ++i) {
      const int left = kGalleryLeft + i * 48;
      CBitmapBtn& radio = Add(std::make_unique<CBitmapBtn>(), {left, 270, left + 24, 294},
                              m_lighting.Cut(u"LIGHTING", u"BUTTON_STANDRAD"));
      // The lit pictures are cut at the same layout entry, so they line up with the plain ones.
      radio.SetLitImages(lit.Cut(u"LIGHTING", u"BUTTON_STANDRAD"));
      // In order, the five radios are plain, lit, checked, lit and checked, and disabled; index 3
      // gets both states.
      radio.SetLit(i == 1 || i == 3);
      radio.SetChecked(i == 2 || i == 3);
      if (i == 4) radio.SetEnabled(false);
    }
  }

  void BuildKeys() {
    m_rows.push_back({u"Spectrum keys tinted by colour (drag a key onto another)", 308});
    // Key pictures are cut at each key's layout place moved by the spectrum page's keyboard shift.
    const Point shift{pages::kSpectrumKeyboardShiftX, 0};
    for (int i = 0; i < 6; ++i) {
      const int left = kGalleryLeft + i * 52;
      auto key = std::make_unique<CBitmapBtn>();
      CBitmapBtn& added =
          Add(std::move(key), {left, 330, left + 44, 374},
              m_spectrum.Cut(
                  pages::KeyButtonLayout(m_documents.keyboard, pages::StringsLanguage(), 16 + i),
                  shift));
      // Each key is labelled with the letter at its position in "QWERTY".
      added.SetCaption(std::u16string(1, u"QWERTY"[i]));
      added.SetFontHeight(13);
      added.EnableDrag(true, i);
      added.RegisterDropTarget(0, 5, 100 + i);
      if (i < static_cast<int>(std::size(kKeyColours))) {
        added.Tint(kKeyColours[i]);
        added.SetLit(true);
      }
      // Pointers are kept so that drops can be matched to keys; m_buttons owns the keys
      // themselves.
      m_keys.push_back(&added);
    }
  }

  void BuildPictureAndRows() {
    m_rows.push_back({u"Picture button with frame, list entries with number and arrow", 388});
    // The reference is taken before the unique_ptr moves into Add, and it stays usable because the
    // object keeps its address.
    auto picture = std::make_unique<controls::CBitmapBtnEx>();
    controls::CBitmapBtnEx& ex = *picture;
    Add(std::move(picture), {kGalleryLeft, 410, kGalleryLeft + 64, 474},
        m_main.Cut(u"MAIN", u"PROFILE_ICON"));
    platform::Bitmap photo;
    controls::LoadSkinImage(m_documents.Skin(u"Profie_Image/Picture 2.bmp"), photo);
    ex.SetPicture(std::move(photo));
    ex.SetFrame(true);

    platform::Bitmap rowNormal, rowOver;
    controls::LoadSkinImage(m_documents.Skin(u"setting_menu_normal.jpg"), rowNormal);
    controls::LoadSkinImage(m_documents.Skin(u"setting_menu_over.jpg"), rowOver);
    controls::PageImages rowRecord;
    // The same two bitmaps fill the four state slots in the order normal, over, over, normal.
    rowRecord.pages = {&rowNormal, &rowOver, &rowOver, &rowNormal};
    rowRecord.perButton = true;
    for (int i = 0; i < 2; ++i) {
      const int top = 410 + i * 36;
      // Each row is the size of the row image, rows start 36 pixels apart, and they sit 16 pixels
      // right of the 64-pixel picture.
      const Rect rect{kGalleryLeft + 80, top, kGalleryLeft + 80 + rowNormal.Width(),
                      top + rowNormal.Height()};
      auto row = std::make_unique<controls::CBitmapListBtn>();
      controls::CBitmapListBtn& entry = *row;
      Add(std::move(row), rect, controls::CutButtonImages(rowRecord, rect));
      entry.SetTextColours(Rgb(0, 0, 0), Rgb(0, 0, 0));
      entry.SetFontHeight(14);
      entry.SetAlignment(CBitmapBtn::kAlignLeft);
      entry.SetCaption(i == 0 ? u"Numbered entry" : u"Entry with a submenu", 12,
                       controls::TextSide::kLeft);
      if (i == 0) entry.SetIndex(1);
      if (i == 1) {
        // The arrow sits 19 pixels in from the right edge and is centred vertically.
        entry.SetIcon(controls::kSubmenuArrowBitmap,
                      {rect.Width() - 19, (rect.Height() - controls::kSubmenuArrowHeight) / 2});
        // This row overrides the black text set above with kDarkText.
        entry.SetTextColours(kDarkText, kDarkText);
      }
    }
  }

  const Documents& m_documents;
  SettingsPanel m_panel;
  PageSkin m_main, m_lighting, m_spectrum;
  std::vector<std::unique_ptr<CBitmapBtn>> m_buttons;
  std::vector<CBitmapBtn*> m_keys;
  std::vector<GalleryRow> m_rows;
  CBitmapBtn* m_apply = nullptr;
};

// Drives the page as a user would: at rest, a hovered button, a pressed one, and the language
// menu scrolled to its end with the submenu open.
int SavePictures(platform::Display& display, ButtonsWindow& window, const std::string& folder) {
  platform::InputRouter& input = display.Input();
  const platform::WindowHandle top = window.Handle();
  platform::SetActiveWindow(top);
  // Each picture step returns 1 on failure, so the first failed save ends the run.
  if (!SavePagePicture(display, top, folder + "/buttons-0.png")) return 1;
  const Rect apply = window.ApplyButton().WindowRect();
  // A point 20 across and 10 down inside the apply button, so the pointer is over it.
  const Point onApply{apply.left + 20, apply.top + 10};
  input.MouseMove(top, onApply);
  if (!SavePagePicture(display, top, folder + "/buttons-1-hover.png")) return 1;
  input.MouseButtonEvent(top, onApply, platform::MouseButton::kLeft, true);
  if (!SavePagePicture(display, top, folder + "/buttons-2-pressed.png")) return 1;
  // After the release, the pointer moves to x 512, y 40, which is left of the gallery and inside
  // the title bar, so later pictures show no hover.
  input.MouseButtonEvent(top, onApply, platform::MouseButton::kLeft, false);
  input.MouseMove(top, {kGalleryLeft - 8, 40});
  Settle();

  SettingsPanel& panel = window.Panel();
  panel.OpenLanguageMenu();
  controls::CBtnMenu& menu = panel.Menu();
  // Scrolling to the bottom brings the layouts item, the ninth and last, into the six visible
  // rows.
  menu.Scroll(platform::SB_BOTTOM);
  menu.SetHighlight(7);
  // Hovering the last visible row, the layouts item, is what opens the submenu checked below.
  const Rect last = menu.Row(menu.RowCount() - 1).WindowRect();
  input.MouseMove(menu.Handle(), {last.left + 30, last.top + 10});
  Settle();
  // Without a submenu its picture cannot be taken, so the run ends with an error.
  if (menu.OpenSubmenu() == nullptr) {
    std::fprintf(stderr, "pv37-showcase: the submenu did not open\n");
    return 1;
  }
  // Three pictures are saved: the menu, its submenu and the page behind them. Any failure returns
  // 1.
  if (!SavePagePicture(display, menu.Handle(), folder + "/buttons-3-menu.png") ||
      !SavePagePicture(display, menu.OpenSubmenu()->Handle(), folder + "/buttons-3-submenu.png") ||
      !SavePagePicture(display, top, folder + "/buttons-3-page.png")) {
    return 1;
  }
  return 0;
}

int RunButtons(const ShowcaseOptions& options, platform::Display& display) {
  Documents documents;
  // Fails with 1 and names the program folder when the description documents do not load or the
  // page cannot be built.
  if (!documents.Load(options.programFolder)) {
    std::fprintf(stderr, "pv37-showcase: no description files in %s\n",
                 options.programFolder.c_str());
    return 1;
  }
  ButtonsWindow window(documents);
  if (!window.Build()) {
    std::fprintf(stderr, "pv37-showcase: the page could not be built from %s\n",
                 options.programFolder.c_str());
    return 1;
  }
  // ShowPage receives the picture step as a callback; SavePictures returns 0 when every picture is
  // saved.
  return ShowPage(window, options,
                  [&] { return SavePictures(display, window, options.pngFolder); });
}

// Registers this page under the name "buttons" with its description and entry point.
const ShowcaseRegistration kButtons({"buttons",
                                     "skinned buttons in every state and the settings menus",
                                     RunButtons});

}  // namespace
}  // namespace showcase
