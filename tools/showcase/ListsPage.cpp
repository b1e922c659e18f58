// Sliders, skinned scroll bars and lists, drawn from the staged skins: every state side by
// side, usable with the mouse.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

#include "ShowcasePage.h"
#include "controls/PngHSliderBar.h"
#include "controls/SkinImage.h"
#include "controls/SkinScrollBar.h"
#include "platform/MessageParams.h"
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

constexpr int kWidth = 760, kHeight = 300;
constexpr platform::ColorRef kGround = Rgb(0x11, 0x13, 0x17);
constexpr platform::ColorRef kCaption = Rgb(0xC9, 0xD1, 0xDB);
constexpr platform::ColorRef kNote = Rgb(0x6E, 0x78, 0x86);
constexpr std::uint32_t kEscape = 0x1B;

// Where the demonstration puts each control.
constexpr Rect kSliders[] = {{20, 70, 268, 98}, {20, 130, 268, 158}, {20, 190, 268, 218}};
constexpr const char16_t* kSliderNotes[] = {u"normal", u"hover", u"disabled"};
constexpr int kBarTop = 70, kBarLength = 150;
constexpr int kBarLefts[] = {340, 400, 460, 520};
constexpr const char16_t* kBarNotes[] = {u"normal", u"hover", u"pressed", u"disabled"};
constexpr Rect kHorizontalBar{330, 250, 560, 262};

struct Skins {
  platform::Bitmap lightingNormal, lightingDown, thumb, scrollBar;
  Rect sliderPlace;  // the brightness slider's place on the lighting page
};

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
         image("scrollbar.bmp", skins.scrollBar);
}

// A page-sized picture holding the part of a page image at `from`, moved to `to`: what a
// slider placed at `to` cuts its track from.
platform::Bitmap Moved(const platform::Bitmap& page, const Rect& from, Point to) {
  platform::Bitmap moved(kWidth, kHeight);
  platform::DeviceContext dc(moved);
  dc.Blit(to, page, from);
  moved.Flush();
  return moved;
}

// The lighting page has one thumb picture; the demonstration makes the hover thumb a lighter
// copy and the disabled one a grey copy, to show when each is drawn.
platform::Bitmap Lighter(const platform::Bitmap& picture) {
  platform::Bitmap out = picture.Clone();
  for (int y = 0; y < out.Height(); ++y) {
    for (std::uint32_t& pixel : std::span(out.Row(y), static_cast<std::size_t>(out.Width()))) {
      const std::uint32_t alpha = pixel >> 24;
      std::uint32_t lit = pixel & 0xFF000000u;
      for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t c = (pixel >> shift) & 0xFF;
        lit |= (c + (alpha - c) / 2) << shift;
      }
      pixel = lit;
    }
  }
  out.MarkDirty();
  return out;
}

platform::Bitmap Grey(const platform::Bitmap& picture) {
  platform::Bitmap out = picture.Clone();
  for (int y = 0; y < out.Height(); ++y) {
    for (std::uint32_t& pixel : std::span(out.Row(y), static_cast<std::size_t>(out.Width()))) {
      const std::uint32_t grey =
          (((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF)) / 3 * 3 / 5;
      pixel = (pixel & 0xFF000000u) | grey << 16 | grey << 8 | grey;
    }
  }
  out.MarkDirty();
  return out;
}

class ListsDemo : public platform::Window {
 public:
  ~ListsDemo() override { Destroy(); }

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
      bar.SetScrollInfo(platform::ScrollInfo{0, 99, 30, 20 * i});
    }
    m_bars[3].SetScrollInfo(platform::ScrollInfo{0, 10, 20, 0});
    m_bars[3].SetEnabled(false);
    if (!m_horizontal.Create(Handle(), 110, kHorizontalBar,
                             platform::WS_VISIBLE | platform::SBS_HORZ))
      return false;
    m_horizontal.SetBitmap(skins.scrollBar);
    m_horizontal.SetScrollInfo(platform::ScrollInfo{0, 49, 10, 15});
    return true;
  }
  controls::CPngHSliderBar& Slider(int i) { return m_sliders[i]; }
  controls::CSkinScrollBar& Bar(int i) { return m_bars[i]; }

 protected:
  void OnPaint() override {
    platform::PaintDC dc(*this);
    dc.FillRect(ClientRect(), kGround);
    platform::Font title{u"DejaVu Sans", 15, 700};
    platform::Font note{u"DejaVu Sans", 12, 400};
    const unsigned line = platform::kTextSingleLine | platform::kTextVCenter;
    dc.DrawText(u"Sliders, skinned scroll bars and lists · Esc closes", Rect{20, 12, 740, 36},
                title, kCaption, line);
    dc.DrawText(u"CPngHSliderBar (lighting skin, 0..4)", Rect{20, 44, 300, 62}, note, kNote, line);
    for (int i = 0; i < 3; ++i) {
      const Rect s = kSliders[i];
      dc.DrawText(kSliderNotes[i], Rect{s.right + 8, s.top, s.right + 80, s.bottom}, note, kCaption,
                  line);
    }
    dc.DrawText(u"CSkinScrollBar (scrollbar.bmp)", Rect{330, 44, 740, 62}, note, kNote, line);
    for (int i = 0; i < 4; ++i) {
      const int left = kBarLefts[i] - 19;
      dc.DrawText(kBarNotes[i],
                  Rect{left, kBarTop + kBarLength + 4, left + 50, kBarTop + kBarLength + 22}, note,
                  kCaption, line | platform::kTextCenter);
    }
  }
  void OnKeyDown(std::uint32_t virtualKey, std::uint32_t) override {
    if (virtualKey == kEscape) platform::PostToWindow(Handle(), platform::WM_CLOSE, 0, 0);
  }
  void OnDestroy() override { platform::QuitMessageLoop(0); }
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
    controls::CSkinScrollBar* bar = nullptr;
    for (controls::CSkinScrollBar& candidate : m_bars)
      if (candidate.Handle() == from) bar = &candidate;
    if (m_horizontal.Handle() == from) bar = &m_horizontal;
    if (bar == nullptr) return;
    const platform::ScrollInfo state = bar->GetScrollInfo();
    int position = state.position;
    switch (code) {
      case 0:
        position -= 1;
        break;
      case 1:
        position += 1;
        break;
      case 2:
        position -= state.page;
        break;
      case 3:
        position += state.page;
        break;
      case 4:
      case 5:
        position = thumb;
        break;
      default:
        return;
    }
    bar->SetScrollPos(position);
  }

  controls::CPngHSliderBar m_sliders[3];
  controls::CSkinScrollBar m_bars[4];
  controls::CSkinScrollBar m_horizontal;
};

bool Save(platform::Display& display, ListsDemo& demo, const std::string& folder, int index) {
  const std::string path = folder + "/lists-" + std::to_string(index) + ".png";
  if (!display.SavePng(demo.Handle(), path)) {
    std::fprintf(stderr, "pv37-showcase: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("%s\n", path.c_str());
  return true;
}

void Settle() {
  platform::Message message{};
  while (platform::PeekNextMessage(message, true)) platform::Dispatch(message);
}

// Each picture shows the controls with the mouse somewhere else: at rest, on the hover
// slider's thumb and the hover bar's arrow, dragging the pressed bar's thumb.
int SavePictures(platform::Display& display, ListsDemo& demo, const std::string& folder) {
  platform::InputRouter& input = display.Input();
  const platform::WindowHandle top = demo.Handle();
  Settle();
  if (!Save(display, demo, folder, 0)) return 1;
  const Rect thumb = demo.Slider(1).ThumbRect().Offset(kSliders[1].TopLeft());
  input.MouseMove(top, Point{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2});
  Settle();
  if (!Save(display, demo, folder, 1)) return 1;
  input.MouseMove(top, Point{kBarLefts[1] + 6, kBarTop + 4});
  Settle();
  if (!Save(display, demo, folder, 2)) return 1;
  const Point grab{kBarLefts[2] + 6, kBarTop + demo.Bar(2).Geometry().thumb.top + 4};
  input.MouseMove(top, grab);
  input.MouseButtonEvent(top, grab, platform::MouseButton::kLeft, true);
  Settle();
  input.MouseMove(top, Point{grab.x, grab.y + 30});
  Settle();
  if (!Save(display, demo, folder, 3)) return 1;
  input.MouseButtonEvent(top, Point{grab.x, grab.y + 30}, platform::MouseButton::kLeft, false);
  return 0;
}

int RunLists(const ShowcaseOptions& options) {
  const bool pictures = !options.pngFolder.empty();
  platform::Display& display = platform::Display::Open(
      pictures ? platform::DisplayKind::kHeadless : platform::DisplayKind::kAutomatic);
  if (!pictures && display.Kind() == platform::DisplayKind::kHeadless) {
    std::fprintf(stderr, "pv37-showcase: no display to show the window on; use --png <folder>\n");
    return 1;
  }
  Skins skins;
  if (!LoadSkins(options.programFolder, skins)) return 1;
  const platform::Size screen = display.ScreenSize();
  const Rect where{(screen.width - kWidth) / 2, (screen.height - kHeight) / 2,
                   (screen.width + kWidth) / 2, (screen.height + kHeight) / 2};
  ListsDemo demo;
  if (!demo.Create(u"Sliders, scroll bars and lists", where, 0, 0, platform::WS_CAPTION) ||
      !demo.Build(skins)) {
    std::fprintf(stderr, "pv37-showcase: the controls could not be created\n");
    return 1;
  }
  demo.Show(platform::SW_SHOW);
  if (pictures) {
    const int result = SavePictures(display, demo, options.pngFolder);
    demo.Destroy();
    return result;
  }
  return platform::RunMessageLoop();
}

const ShowcaseRegistration kLists({"lists",
                                   "sliders, skinned scroll bars, list boxes, report list, "
                                   "colour edits",
                                   RunLists});

}  // namespace
}  // namespace showcase
