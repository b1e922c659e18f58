// Windows on screen: a shaped window with shaped children that can be dragged, hovered,
// clicked and typed into.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "PageSteps.h"
#include "ShowcasePage.h"
#include "ShowcaseWindow.h"
#include "platform/InputFocus.h"
#include "platform/MessageIds.h"
#include "platform/MessageParams.h"
#include "platform/Window.h"
#include "platform/display/Display.h"
#include "platform/display/PaintDC.h"

namespace showcase {
namespace {

using platform::ColorRef;
using platform::Point;
using platform::Rect;
using platform::Region;
using platform::Rgb;

// Presses above this height hit the caption, which drags the whole window. The same band is
// painted lighter in OnPaint.
constexpr int kCaptionHeight = 36;
// OnChar deletes the last caption unit on this code instead of appending it.
constexpr std::uint32_t kBackspace = 0x08;

// A disc of the given diameter as a region of one rectangle per row.
std::shared_ptr<Region> Disc(int diameter) {
  std::vector<Rect> rows;
  // Each row's half-width comes from the circle at the row's centre line. For diameter 120 (radius
  // 60), row 0 has dy = -59.5 and sqrt(59.75) + 0.5 = 8.23, so it spans 52..68. Row 59 spans
  // 0..120.
  const double radius = diameter / 2.0;
  for (int y = 0; y < diameter; ++y) {
    const double dy = y + 0.5 - radius;
    const int half = static_cast<int>(std::sqrt(radius * radius - dy * dy) + 0.5);
    rows.push_back(
        Rect{static_cast<int>(radius) - half, y, static_cast<int>(radius) + half, y + 1});
  }
  return std::make_shared<Region>(Region::FromRects(rows));
}

// A rectangle with rounded corners of the given radius, one rectangle per row.
std::shared_ptr<Region> Rounded(int width, int height, int radius) {
  std::vector<Rect> rows;
  for (int y = 0; y < height; ++y) {
    // The distance to the nearer of the top and bottom edges, so the lower corners mirror the
    // upper ones.
    const int fromEdge = std::min(y, height - 1 - y);
    int inset = 0;
    if (fromEdge < radius) {
      const double dy = radius - fromEdge - 0.5;
      // The inset is the radius minus the circle's half-width at that row. With radius 18, row 0
      // has dy = 17.5 and sqrt(17.75) + 0.5 = 4.71, so the inset is 18 - 4 = 14. By row 17 the
      // inset is 0.
      inset = radius - static_cast<int>(std::sqrt(radius * radius - dy * dy) + 0.5);
    }
    rows.push_back(Rect{inset, y, width - inset, y + 1});
  }
  return std::make_shared<Region>(Region::FromRects(rows));
}

// A round tile: lights up under the mouse, takes the focus when clicked, shows what is
// typed while it has the focus, and can be dragged around its parent.
class Tile : public platform::Window {
 public:
  Tile(ColorRef color, std::u16string caption) : m_color(color), m_caption(std::move(caption)) {}
  ~Tile() override { Destroy(); }

 protected:
  bool OnCreate() override {
    // The disc is sized from the width alone, so it is round only because each tile below is 120 x
    // 120.
    SetRegion(Disc(ClientRect().Width()));
    SetCursor(platform::Cursor::kHand);
    return true;
  }
  void OnPaint() override {
    // The whole client rectangle is filled; the disc region set in OnCreate gives the round shape.
    platform::PaintDC dc(*this);
    const Rect all = ClientRect();
    dc.FillRect(all, m_hot ? Lighter(m_color) : m_color);
    if (platform::FocusWindow() == Handle()) {
      // While focused, a light band 32 px high runs across the middle. The caption turns dark so
      // it stays readable on the band.
      dc.FillRect(Rect{all.left, all.bottom / 2 - 16, all.right, all.bottom / 2 + 16},
                  Rgb(250, 250, 250));
    }
    platform::Font font;
    font.face = u"DejaVu Sans";
    font.height = 15;
    font.weight = 700;
    dc.DrawText(m_caption, all, font,
                platform::FocusWindow() == Handle() ? Rgb(30, 30, 30) : Rgb(255, 255, 255),
                platform::kTextCenter | platform::kTextVCenter | platform::kTextSingleLine |
                    platform::kTextEndEllipsis);
  }
  void OnMouseMove(Point point, std::uint32_t) override {
    // Only the first move after entering sets m_hot and repaints; OnMouseLeave clears it again.
    if (!m_hot) {
      m_hot = true;
      Invalidate();
    }
    if (platform::CaptureWindow() != Handle()) return;
    const Rect rect = WindowRect();
    // The tile moves by the pointer's offset from where it was pressed, so the grab point stays
    // under the pointer. A press at 50,50 followed by a move to 60,45 shifts the tile by 10,-5.
    SetWindowRect(rect.Offset(point - m_grab));
  }
  void OnMouseLeave() override {
    m_hot = false;
    Invalidate();
  }
  void OnLButtonDown(Point point, std::uint32_t) override {
    // The old focus is kept so the tile repaints when the focus has just moved to it.
    const platform::WindowHandle before = platform::FocusWindow();
    platform::SetFocus(Handle());
    platform::SetCapture(Handle());
    // Raising the tile keeps a dragged tile drawn above its siblings.
    BringToTop();
    m_grab = point;
    if (before != Handle()) Invalidate();
  }
  // Releasing the capture ends the drag, because OnMouseMove only moves the tile while it holds
  // the capture.
  void OnLButtonUp(Point, std::uint32_t) override { platform::ReleaseCapture(); }
  void OnSetFocus(platform::WindowHandle) override { Invalidate(); }
  // Keys a tile does not use are the window's (Escape closes it).
  void OnKeyDown(std::uint32_t virtualKey, std::uint32_t keyFlags) override {
    platform::SendToWindow(Parent(), platform::WM_KEYDOWN, virtualKey,
                           platform::PackKeyData(keyFlags));
  }
  void OnKillFocus(platform::WindowHandle) override { Invalidate(); }
  void OnChar(char32_t character, std::uint32_t) override {
    // pop_back removes one UTF-16 unit. Control characters are ignored, and characters beyond the
    // 16-bit range are dropped because one char16_t cannot hold them.
    if (character == kBackspace) {
      if (!m_caption.empty()) m_caption.pop_back();
    } else if (character >= 0x20 && character < 0x10000) {
      m_caption.push_back(static_cast<char16_t>(character));
    }
    Invalidate();
  }

 private:
  static ColorRef Lighter(ColorRef color) {
    const auto up = [](int channel) {
      // Each channel moves a third of the way to 255: 214 becomes 214 + 41 / 3 = 227, and 84
      // becomes 141.
      return static_cast<std::uint8_t>(channel + (255 - channel) / 3);
    };
    return Rgb(up(platform::RedOf(color)), up(platform::GreenOf(color)),
               up(platform::BlueOf(color)));
  }

  ColorRef m_color;
  std::u16string m_caption;
  bool m_hot = false;
  // The press point in the tile's own coordinates, which OnMouseMove uses while dragging.
  Point m_grab;
};

// The frameless, rounded top-level window: dragged by its caption band, closed by Escape.
class DemoWindow : public ShowcaseWindow {
 public:
  ~DemoWindow() override { Destroy(); }

 protected:
  void OnPaint() override {
    platform::PaintDC dc(*this);
    const Rect all = ClientRect();
    dc.FillRect(all, Rgb(36, 40, 48));
    dc.FillRect(Rect{0, 0, all.right, kCaptionHeight}, Rgb(58, 64, 78));
    platform::Font font;
    font.face = u"DejaVu Sans";
    font.height = 14;
    dc.DrawText(u"Drag me here · hover, click, drag and type on the tiles · Esc closes",
                Rect{14, 0, all.right - 14, kCaptionHeight}, font, Rgb(220, 224, 232),
                platform::kTextVCenter | platform::kTextSingleLine | platform::kTextEndEllipsis);
  }
  std::uint32_t OnNcHitTest(Point screen) override {
    // Only the band above kCaptionHeight reports caption. The rest of the window reports client.
    return ScreenToClient(screen).y < kCaptionHeight ? platform::HTCAPTION : platform::HTCLIENT;
  }
};

// Drives the window as a user would and saves a picture before and after.
int SavePictures(platform::Display& display, DemoWindow& window, const std::string& folder) {
  const platform::WindowHandle top = window.Handle();
  platform::InputRouter& input = display.Input();
  if (!SavePagePicture(display, top, folder + "/windows-0.png")) return 1;
  // The press at 100,140 lies inside the first tile (40..160 by 80..200), which gives it the
  // focus, so the text is appended to its caption.
  input.MouseButtonEvent(top, Point{100, 140}, platform::MouseButton::kLeft, true);  // tile 1
  input.MouseButtonEvent(top, Point{100, 140}, platform::MouseButton::kLeft, false);
  input.Text(u"Hi 中文");
  // The third tile spans 320..440, so this press followed by the move to 340,200 drags it by
  // -40,+50.
  input.MouseButtonEvent(top, Point{380, 150}, platform::MouseButton::kLeft, true);  // tile 3
  input.MouseMove(top, Point{340, 200});
  input.MouseButtonEvent(top, Point{340, 200}, platform::MouseButton::kLeft, false);
  Settle();
  input.MouseMove(top, Point{240, 140});                                            // hover tile 2
  // y = 10 is inside the caption band, so this press starts a drag of the whole window.
  input.MouseButtonEvent(top, Point{100, 10}, platform::MouseButton::kLeft, true);  // caption
  Settle();
  input.MouseMove(top, Point{100, 10}, Point{260, 210});
  input.MouseButtonEvent(top, Point{100, 10}, platform::MouseButton::kLeft, false);
  if (!SavePagePicture(display, top, folder + "/windows-1.png")) return 1;
  const Rect moved = window.WindowRect();
  // The final position is printed only after both pictures are saved. A failed save returns 1 at
  // once.
  std::printf("window moved to %d,%d\n", moved.left, moved.top);
  return 0;
}

int RunWindows(const ShowcaseOptions& options, platform::Display& display) {
  constexpr int kWidth = 480, kHeight = 300;
  DemoWindow window;
  // The tiles are declared after the window, so they are destroyed before it, children before
  // their parent.
  Tile first(Rgb(214, 84, 72), u"Click"), second(Rgb(72, 150, 214), u"Hover"),
      third(Rgb(92, 178, 110), u"Drag");
  if (!window.Create(u"Windows on screen", CentredOnScreen(display.ScreenSize(), kWidth, kHeight)))
    return 1;
  // The region matches kWidth and kHeight, with corners of radius 18.
  window.SetRegion(Rounded(kWidth, kHeight, 18));
  // The tiles are 120 x 120 in the window's client coordinates, 20 px apart, all below the caption
  // band.
  if (!first.Create(u"", Rect{40, 80, 160, 200}, window.Handle(), 0, platform::WS_VISIBLE) ||
      !second.Create(u"", Rect{180, 80, 300, 200}, window.Handle(), 0, platform::WS_VISIBLE) ||
      !third.Create(u"", Rect{320, 80, 440, 200}, window.Handle(), 0, platform::WS_VISIBLE)) {
    return 1;
  }
  return ShowPage(window, options,
                  [&] { return SavePictures(display, window, options.pngFolder); });
}

// This static object adds the page to the list under the name "windows".
const ShowcaseRegistration kWindows({"windows",
                                     "shaped windows: drag, hover, click and type (Esc closes)",
                                     RunWindows});

}  // namespace
}  // namespace showcase
