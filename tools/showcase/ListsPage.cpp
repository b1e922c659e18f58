// Sliders, skinned scroll bars and lists, drawn from the staged skins: every state side by
// side, usable with the mouse.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "PageSteps.h"
#include "ShowcasePage.h"
#include "ShowcaseWindow.h"
#include "controls/ClrEdit.h"
#include "controls/ListBoxEx.h"
#include "controls/ListItemLayout.h"
#include "controls/PngHSliderBar.h"
#include "controls/RecolourPixels.h"
#include "controls/SkinImage.h"
#include "controls/SkinScrollBar.h"
#include "controls/SkinScrollWnd.h"
#include "controls/XListCtrlEx.h"
#include "platform/InputFocus.h"
#include "platform/MessageParams.h"
#include "platform/controls/ScrollTarget.h"
#include "platform/display/Display.h"
#include "platform/display/PaintDC.h"
#include "platform/graphics/DeviceContext.h"
#include "xml/CXmlDoc.h"
#include "xml/ControlLayout.h"
#include "xml/XmlLookup.h"

namespace showcase {
namespace {

using platform::Point;
using platform::Rect;
using platform::Rgb;

// Client size; Moved also makes its page-sized pictures this size.
constexpr int kWidth = 790, kHeight = 600;
constexpr platform::ColorRef kGround = Rgb(0x11, 0x13, 0x17);
constexpr platform::ColorRef kCaption = Rgb(0xC9, 0xD1, 0xDB);
constexpr platform::ColorRef kNote = Rgb(0x6E, 0x78, 0x86);

// Where the demonstration puts each control.
constexpr Rect kSliders[] = {{20, 70, 268, 98}, {20, 130, 268, 158}, {20, 190, 268, 218}};
// Notes for the three sliders, indexed as kSliders.
constexpr const char16_t* kSliderNotes[] = {u"normal", u"hover", u"disabled"};
// The vertical bars are 150 tall from y 70 and 12 wide, their left edges 60 apart.
constexpr int kBarTop = 70, kBarLength = 150;
// One left edge per entry in kBarNotes, so the fourth bar is the disabled one.
constexpr int kBarLefts[] = {340, 400, 460, 520};
constexpr const char16_t* kBarNotes[] = {u"normal", u"hover", u"pressed", u"disabled"};
constexpr Rect kHorizontalBar{330, 250, 560, 262};

// The selection list, hover list, profile frame and colour edits fill the lower half; OnPaint puts
// each heading just above them.
constexpr Rect kSelectionList{20, 322, 412, 444};  // as wide as the macro page's
constexpr Rect kHoverList{20, 474, 412, 576};
constexpr Rect kProfileFrame{432, 322, 652, 576};
constexpr Rect kColourEdits[] = {{672, 330, 733, 354}, {672, 380, 733, 404}, {672, 430, 733, 454}};
constexpr const char16_t* kColourNotes[] = {u"own colours", u"black on white", u"disabled"};
constexpr platform::ColorRef kWell = Rgb(0x0E, 0x10, 0x14);
constexpr platform::ColorRef kAccentDeep = Rgb(0x17, 0x79, 0x6F);

// The event list's pictures and the numbers its rows carry for them.
constexpr std::uint64_t kKeyPress = 4014, kKeyRelease = 4015, kButtonPress = 4021,
                        kButtonRelease = 4020, kNoIcon = controls::ListItemLayout::kBlankIcon;

// Pictures read from the program's Skins folder, plus a rectangle read from Buttons.xml.
struct Skins {
  platform::Bitmap lightingNormal, lightingDown, thumb, scrollBar, pressArrow, releaseArrow;
  Rect sliderPlace;  // the brightness slider's place on the lighting page
};

// The image chain stops at the first missing picture, which is reported on stderr with its name.
// The XML load result is not checked; sliderPlace takes whatever ParseControlLayout returns.
bool LoadSkins(const std::string& folder, Skins& skins) {
  const std::filesystem::path root(folder);
  const auto image = [&](const char* name, platform::Bitmap& into) {
    if (controls::LoadSkinImage((root / "Skins" / name).string(), into)) return true;
    std::fprintf(stderr, "pv37-showcase: no skin image %s in %s\n", name, folder.c_str());
    return false;
  };
  xml::CXmlDoc buttons;
  buttons.Load((root / "Buttons.xml").string());
  const xml::ControlLayout slider =
      xml::ParseControlLayout(xml::GetXmlValue(buttons, u"LIGHTING", u"SLIDER_BRIGHT"));
  skins.sliderPlace = Rect{slider.left, slider.top, slider.right, slider.bottom};
  return image("lighting_normal.bmp", skins.lightingNormal) &&
         image("lighting_down.bmp", skins.lightingDown) && image("Bar_point.png", skins.thumb) &&
         image("scrollbar.bmp", skins.scrollBar) && image("arrow_down2.png", skins.pressArrow) &&
         image("arrow_normal2.png", skins.releaseArrow);
}

// A page-sized picture holding the part of a page image at `from`, moved to `to`: what a
// slider placed at `to` cuts its track from.
platform::Bitmap Moved(const platform::Bitmap& page, const Rect& from, Point to) {
  // A kWidth×kHeight bitmap with only the `from` part of the page copied to `to`. A slider at
  // kSliders[0] (top-left 20,70) finds the lighting page's brightness area at 20,70 inside its own
  // rectangle. It is flushed before being returned.
  platform::Bitmap moved(kWidth, kHeight);
  platform::DeviceContext dc(moved);
  dc.Blit(to, page, from);
  moved.Flush();
  return moved;
}

// The lighting page has one thumb picture; the demonstration makes the hover thumb a lighter
// copy and the disabled one a grey copy, to show when each is drawn.
platform::Bitmap Lighter(const platform::Bitmap& picture) {
  // Each colour channel moves halfway toward the pixel's alpha, so alpha is kept. Example: alpha
  // 255 and channel 100 give 100 + 155/2 = 177.
  platform::Bitmap out = picture.Clone();
  controls::RecolourPixels(out, [](std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    std::uint32_t lit = pixel & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
      const std::uint32_t c = (pixel >> shift) & 0xFF;
      lit |= (c + (alpha - c) / 2) << shift;
    }
    return lit;
  });
  return out;
}

// The three channels are averaged, then scaled by 3/5, and alpha is kept. Example: 200, 100, 0
// average 100, giving grey 60.
platform::Bitmap Grey(const platform::Bitmap& picture) {
  platform::Bitmap out = picture.Clone();
  controls::RecolourPixels(out, [](std::uint32_t pixel) {
    const std::uint32_t grey =
        (((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF)) / 3 * 3 / 5;
    return (pixel & 0xFF000000u) | grey << 16 | grey << 8 | grey;
  });
  return out;
}

// An event line as the macro page writes it: "%-20s%20s".
std::u16string EventLine(std::u16string_view name, std::u16string_view value) {
  // The name is left-aligned in 20 characters and the value right-aligned in the next 20. "A" and
  // "35 ms" give "A", 34 spaces, then "35 ms", 40 characters in all. Text longer than 20 is kept
  // whole, with no padding.
  std::u16string line(name);
  line.resize(std::max<std::size_t>(line.size(), 20), u' ');
  line.append(std::max<std::size_t>(value.size(), 20) - value.size(), u' ');
  line.append(value);
  return line;
}

class ListsDemo : public ShowcaseWindow {
 public:
  ~ListsDemo() override { Destroy(); }

  // Sliders take ids 10001 to 10003, range 0 to 4 and positions 1 to 3. Each gets its own track
  // pictures cut from the lighting page at its own place. The third slider is disabled afterwards.
  bool Build(const Skins& skins) {
    for (int i = 0; i < 3; ++i) {
      controls::CPngHSliderBar& slider = m_sliders[i];
      if (!slider.Create(kSliders[i], 10001 + i, Handle())) return false;
      slider.SetTrackImages(Moved(skins.lightingNormal, skins.sliderPlace, kSliders[i].TopLeft()),
                            Moved(skins.lightingDown, skins.sliderPlace, kSliders[i].TopLeft()));
      slider.SetThumbImages({skins.thumb.Clone(), Grey(skins.thumb), Lighter(skins.thumb)});
      slider.SetRange(0, 4);
      slider.SetPos(i + 1);
    }
    m_sliders[2].SetEnabled(false);
    for (int i = 0; i < 4; ++i) {
      controls::CSkinScrollBar& bar = m_bars[i];
      const Rect place{kBarLefts[i], kBarTop, kBarLefts[i] + 12, kBarTop + kBarLength};
      if (!bar.Create(Handle(), 100 + i, place, platform::WS_VISIBLE | platform::SBS_VERT))
        return false;
      bar.SetBitmap(skins.scrollBar);
      // The last field grows by 20 from bar to bar, so the live bars differ.
      bar.SetScrollInfo(platform::ScrollInfo{0, 99, 30, 20 * i});
    }
    // The fourth bar is given different values and disabled.
    m_bars[3].SetScrollInfo(platform::ScrollInfo{0, 10, 20, 0});
    m_bars[3].SetEnabled(false);
    if (!m_horizontal.Create(Handle(), 110, kHorizontalBar,
                             platform::WS_VISIBLE | platform::SBS_HORZ))
      return false;
    m_horizontal.SetBitmap(skins.scrollBar);
    m_horizontal.SetScrollInfo(platform::ScrollInfo{0, 49, 10, 15});
    // Stops at the first part that fails.
    return BuildLists(skins) && BuildProfiles(skins) && BuildColourEdits();
  }
  // Both lists (ids 4113 and 4114) get the same colours, arrows and scroll bar skin. Both press
  // ids share the press arrow and both release ids share the release arrow.
  bool BuildLists(const Skins& skins) {
    const Rect places[] = {kSelectionList, kHoverList};
    for (int i = 0; i < 2; ++i) {
      controls::CListBoxEx& list = m_lists[i];
      if (!list.Create(Handle(), 4113 + i, places[i], platform::WS_VISIBLE)) return false;
      list.SetColors(
          {kWell, Rgb(0xC9, 0xD1, 0xDB), kAccentDeep, Rgb(255, 255, 255), Rgb(0x6E, 0x78, 0x86)});
      list.SetIcon(kKeyPress, skins.pressArrow.Clone());
      list.SetIcon(kButtonPress, skins.pressArrow.Clone());
      list.SetIcon(kKeyRelease, skins.releaseArrow.Clone());
      list.SetIcon(kButtonRelease, skins.releaseArrow.Clone());
      list.SetKeyboardInput(true);
      list.SetScrollBarSkin(skins.scrollBar);
    }
    m_lists[0].AddString(EventLine(u"Left Shift", u"50 ms"), kKeyPress);
    m_lists[0].AddString(EventLine(u"A", u"120 ms"), kKeyPress);
    m_lists[0].AddString(EventLine(u"A", u"35 ms"), kKeyRelease);
    m_lists[0].AddString(EventLine(u"Left Shift", u"10 ms"), kKeyRelease);
    // Mouse movement rows carry the blank icon, so no arrow is drawn.
    m_lists[0].AddString(EventLine(u"Relative X:12", u""), kNoIcon);
    m_lists[0].AddString(EventLine(u"Left Button", u"80 ms"), kButtonPress);
    m_lists[0].AddString(EventLine(u"Left Button", u""), kButtonRelease);
    m_lists[0].AddString(EventLine(u"Relative Y:-4", u""), kNoIcon);
    // Row 1 ("A" pressed) starts selected.
    m_lists[0].SetCurSel(1);
    m_lists[1].SetHoverMode(true);
    for (const char16_t* name : {u"Macro 1", u"Macro 2", u"Macro 10", u"Copy of Macro 2"})
      m_lists[1].AddString(name);
    return true;
  }
  bool BuildProfiles(const Skins& skins) {
    // The report list fills the frame from 0,0 and is created under the frame's Limit(), not under
    // the page. Attach comes last, after the rows exist.
    const Rect inside{0, 0, kProfileFrame.Width(), kProfileFrame.Height()};
    if (!m_profileFrame.Create(Handle(), 4120, kProfileFrame, platform::WS_VISIBLE) ||
        !m_profiles.Create(m_profileFrame.Limit(), 4120, inside, platform::WS_VISIBLE))
      return false;
    m_profiles.InsertColumn(0, u"Profile", 150);
    m_profiles.InsertColumn(1, u"Slot", 60);
    const char16_t* names[] = {u"Profile 1", u"Profile 2", u"Profile 3", u"Profile 4", u"Racing",
                               u"Shooter",   u"Office",    u"Night",     u"Streaming", u"Spare"};
    for (int i = 0; i < 10; ++i) {
      m_profiles.InsertItem(i, names[i]);
      // Only the first four profiles get a slot: u'1' + i gives "1" to "4".
      if (i < 4) m_profiles.SetItemText(i, 1, std::u16string(1, static_cast<char16_t>(u'1' + i)));
    }
    // Row 4 has its own colours, row 6 is disabled and row 1 is selected, so every state shows at
    // once.
    m_profiles.SetItemColors(4, Rgb(0x11, 0x13, 0x17), Rgb(0xE5, 0xA9, 0x3B));
    m_profiles.SetItemEnabled(6, false);
    m_profiles.SetItemState(1, platform::LVIS_SELECTED, platform::LVIS_SELECTED);
    return m_profileFrame.Attach(m_profiles, skins.scrollBar);
  }
  // Edits take ids 24593 to 24595, each limited to 20 characters. The second is black on white and
  // the third is disabled.
  bool BuildColourEdits() {
    const char16_t* values[] = {u"255", u"128", u"-40"};
    for (int i = 0; i < 3; ++i) {
      if (!m_edits[i].Create(Handle(), 24593 + i, kColourEdits[i], platform::WS_VISIBLE))
        return false;
      m_edits[i].SetLimitText(20);
      m_edits[i].SetText(values[i]);
    }
    m_edits[1].SetTextColor(Rgb(0, 0, 0));
    m_edits[1].SetBkColor(Rgb(255, 255, 255));
    m_edits[2].SetEnabled(false);
    return true;
  }
  controls::CListBoxEx& List(int i) { return m_lists[i]; }
  controls::CClrEdit& ColourEdit(int i) { return m_edits[i]; }
  controls::CPngHSliderBar& Slider(int i) { return m_sliders[i]; }
  controls::CSkinScrollBar& Bar(int i) { return m_bars[i]; }

 protected:
  // Headings and notes are placed from the same constants as the controls, so a control that moves
  // takes its note with it.
  void OnPaint() override {
    platform::PaintDC dc(*this);
    dc.FillRect(ClientRect(), kGround);
    platform::Font title{u"DejaVu Sans", 15, 700};
    platform::Font note{u"DejaVu Sans", 12, 400};
    const unsigned line = platform::kTextSingleLine | platform::kTextVCenter;
    dc.DrawText(u"Sliders, skinned scroll bars and lists · Esc closes",
                Rect{20, 12, kWidth - 20, 36}, title, kCaption, line);
    dc.DrawText(u"CPngHSliderBar (lighting skin, 0..4)", Rect{20, 44, 300, 62}, note, kNote, line);
    for (int i = 0; i < 3; ++i) {
      const Rect s = kSliders[i];
      dc.DrawText(kSliderNotes[i], Rect{s.right + 8, s.top, s.right + 80, s.bottom}, note, kCaption,
                  line);
    }
    dc.DrawText(u"CSkinScrollBar (scrollbar.bmp)", Rect{330, 44, 740, 62}, note, kNote, line);
    dc.DrawText(u"CListBoxEx, selection mode (icons, two columns)", Rect{20, 296, 420, 314}, note,
                kNote, line);
    dc.DrawText(u"CListBoxEx, hover mode", Rect{20, 450, 420, 468}, note, kNote, line);
    dc.DrawText(u"CSkinScrollWnd + CXListCtrlEx", Rect{432, 296, 660, 314}, note, kNote, line);
    dc.DrawText(u"CClrEdit", Rect{672, 296, 780, 314}, note, kNote, line);
    for (int i = 0; i < 3; ++i) {
      const Rect e = kColourEdits[i];
      dc.DrawText(kColourNotes[i], Rect{e.left, e.bottom + 2, kWidth - 4, e.bottom + 18}, note,
                  kCaption, line);
    }
    for (int i = 0; i < 4; ++i) {
      // Each note is 50 wide and starts 19 left of its bar, so its centre (left + 6) matches the
      // centre of the 12-wide bar.
      const int left = kBarLefts[i] - 19;
      dc.DrawText(kBarNotes[i],
                  Rect{left, kBarTop + kBarLength + 4, left + 50, kBarTop + kBarLength + 22}, note,
                  kCaption, line | platform::kTextCenter);
    }
  }
  // A slider notification carries the new position in wParam and the slider's id in lParam; the
  // demo writes the position back to the matching slider. Scroll messages carry the bar's handle
  // in lParam, the code in the low word and the thumb position in the high word.
  platform::LParam OnMessage(std::uint32_t message, platform::WParam wParam,
                             platform::LParam lParam) override {
    if (message == controls::CPngHSliderBar::kSliderNotification) {
      for (controls::CPngHSliderBar& slider : m_sliders) {
        if (slider.Id() == static_cast<std::uint32_t>(lParam))
          slider.SetPos(static_cast<int>(wParam));
      }
      return 1;
    }
    if (message == platform::WM_VSCROLL || message == platform::WM_HSCROLL) {
      Scroll(static_cast<platform::WindowHandle>(lParam), platform::LowWord(wParam),
             static_cast<int>(platform::HighWord(wParam)));
      return 1;
    }
    return Window::OnMessage(message, wParam, lParam);
  }

 private:
  // Moves the bar as a list would move its view.
  void Scroll(platform::WindowHandle from, std::uint32_t code, int thumb) {
    // Searches the four vertical bars, then the horizontal one; a handle that matches none is
    // ignored. ScrollTarget returns nothing for codes that do not move the bar.
    controls::CSkinScrollBar* bar = nullptr;
    for (controls::CSkinScrollBar& candidate : m_bars)
      if (candidate.Handle() == from) bar = &candidate;
    if (m_horizontal.Handle() == from) bar = &m_horizontal;
    if (bar == nullptr) return;
    if (const std::optional<int> target = platform::ScrollTarget(code, thumb, bar->GetScrollInfo()))
      bar->SetScrollPos(*target);
  }

  controls::CPngHSliderBar m_sliders[3];
  controls::CSkinScrollBar m_bars[4];
  controls::CSkinScrollBar m_horizontal;
  controls::CListBoxEx m_lists[2];
  controls::CSkinScrollWnd m_profileFrame;
  controls::CXListCtrlEx m_profiles;
  controls::CClrEdit m_edits[3];
};

// Pictures are named lists-0.png to lists-4.png.
bool Save(platform::Display& display, ListsDemo& demo, const std::string& folder, int index) {
  return SavePagePicture(display, demo.Handle(),
                         folder + "/lists-" + std::to_string(index) + ".png");
}

// Each picture shows the controls with the mouse somewhere else: at rest, on the hover
// slider's thumb and the hover bar's arrow, dragging the pressed bar's thumb, over the hover
// list.
int SavePictures(platform::Display& display, ListsDemo& demo, const std::string& folder) {
  // Stops at the first picture that fails and returns 1.
  platform::InputRouter& input = display.Input();
  const platform::WindowHandle top = demo.Handle();
  if (!Save(display, demo, folder, 0)) return 1;
  // ThumbRect is relative to the slider; the offset moves it into page coordinates, and the mouse
  // goes to its centre.
  const Rect thumb = demo.Slider(1).ThumbRect().Offset(kSliders[1].TopLeft());
  input.MouseMove(top, Point{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2});
  if (!Save(display, demo, folder, 1)) return 1;
  // x is the middle of the 12-wide bar and y is 4 below its top, inside the top arrow.
  input.MouseMove(top, Point{kBarLefts[1] + 6, kBarTop + 4});
  if (!Save(display, demo, folder, 2)) return 1;
  // Grabs the pressed bar inside its thumb, presses, lets the queue settle, then drags 30 down.
  // The picture is taken while the button is still held, and the release follows it.
  const Point grab{kBarLefts[2] + 6, kBarTop + demo.Bar(2).Geometry().thumb.top + 4};
  input.MouseMove(top, grab);
  input.MouseButtonEvent(top, grab, platform::MouseButton::kLeft, true);
  Settle();
  input.MouseMove(top, Point{grab.x, grab.y + 30});
  if (!Save(display, demo, folder, 3)) return 1;
  input.MouseButtonEvent(top, Point{grab.x, grab.y + 30}, platform::MouseButton::kLeft, false);
  Settle();
  // The hover list lights the row under the mouse; the first colour edit has the focus and
  // refused the "." typed into it.
  const Rect row = demo.List(1).GetItemRect(2).Offset(kHoverList.TopLeft());
  // GetItemRect is relative to the list, so it is offset by the list's top-left; the mouse rests
  // over row 2.
  input.MouseMove(top, Point{row.left + 60, (row.top + row.bottom) / 2});
  platform::SetFocus(demo.ColourEdit(0).Handle());
  input.Text(u".");
  if (!Save(display, demo, folder, 4)) return 1;
  return 0;
}

// Skins come from the program folder; a missing skin or a failed create returns 1.
int RunLists(const ShowcaseOptions& options, platform::Display& display) {
  Skins skins;
  if (!LoadSkins(options.programFolder, skins)) return 1;
  ListsDemo demo;
  if (!demo.Create(u"Sliders, scroll bars and lists",
                   CentredOnScreen(display.ScreenSize(), kWidth, kHeight), 0, 0,
                   platform::WS_CAPTION) ||
      !demo.Build(skins)) {
    std::fprintf(stderr, "pv37-showcase: the controls could not be created\n");
    return 1;
  }
  return ShowPage(demo, options, [&] { return SavePictures(display, demo, options.pngFolder); });
}

// Registers the page under "lists" with its run function.
const ShowcaseRegistration kLists({"lists",
                                   "sliders, skinned scroll bars, list boxes, report list, "
                                   "colour edits",
                                   RunLists});

}  // namespace
}  // namespace showcase
