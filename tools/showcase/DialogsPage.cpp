// Dialogs: the tooltip over a row of tools, in English and Chinese.
#include <cstdio>
#include <string>
#include <vector>

#include "ShowcasePage.h"
#include "platform/Clock.h"
#include "platform/controls/RoundedShape.h"
#include "platform/controls/ToolTip.h"
#include "platform/display/Display.h"
#include "platform/display/PaintDC.h"
#include "platform/graphics/ImageFile.h"

namespace showcase {
namespace {

using platform::Point;
using platform::Rect;
using platform::Rgb;

constexpr std::uint32_t kEscape = 0x1B;
constexpr int kWidth = 720, kHeight = 320;

platform::Font PageFont(int height, int weight = 400) {
  platform::Font font;
  font.face = u"DejaVu Sans";
  font.height = height;
  font.weight = weight;
  return font;
}

// A chip that names what it does; its tooltip says more.
class Chip final : public platform::Window {
 public:
  explicit Chip(std::u16string caption) : m_caption(std::move(caption)) {}
  ~Chip() override { Destroy(); }
  platform::LParam WindowProc(std::uint32_t message, platform::WParam wParam,
                              platform::LParam lParam) override {
    if (tip != nullptr) tip->RelayEvent(Handle(), message, wParam, lParam);
    return Window::WindowProc(message, wParam, lParam);
  }
  void SetCaption(std::u16string caption) {
    m_caption = std::move(caption);
    Invalidate();
  }
  platform::ToolTip* tip = nullptr;

 protected:
  void OnPaint() override {
    platform::PaintDC dc(*this);
    const Rect all = ClientRect();
    dc.FillRect(all, Rgb(28, 31, 38));
    platform::FillRoundedRect(dc, all, 8, m_hot ? Rgb(70, 110, 190) : Rgb(52, 58, 70));
    dc.DrawText(m_caption, all, PageFont(14, 700), Rgb(240, 242, 246),
                platform::kTextCenter | platform::kTextVCenter | platform::kTextSingleLine);
  }
  void OnMouseMove(Point, std::uint32_t) override {
    if (m_hot) return;
    m_hot = true;
    Invalidate();
  }
  void OnMouseLeave() override {
    m_hot = false;
    Invalidate();
  }

 private:
  std::u16string m_caption;
  bool m_hot = false;
};

class DialogsWindow final : public platform::Window {
 public:
  ~DialogsWindow() override { Destroy(); }

 protected:
  void OnPaint() override {
    platform::PaintDC dc(*this);
    const Rect all = ClientRect();
    dc.FillRect(all, Rgb(28, 31, 38));
    dc.DrawText(u"Rest the mouse on a chip for its tooltip · Esc closes",
                Rect{24, 16, all.right, 48}, PageFont(14), Rgb(170, 176, 190),
                platform::kTextVCenter | platform::kTextSingleLine);
  }
  void OnKeyDown(std::uint32_t virtualKey, std::uint32_t) override {
    if (virtualKey == kEscape) platform::PostToWindow(Handle(), platform::WM_CLOSE, 0, 0);
  }
  void OnDestroy() override { platform::QuitMessageLoop(0); }
};

struct Texts {
  const char* suffix;
  std::u16string chips[3];
  std::u16string tips[3];
};

const Texts kEnglish{"en",
                     {u"Profile 1", u"Lighting", u"Macros"},
                     {u"Switch to profile 1",
                      u"Choose the lighting effect, its colour, brightness and speed for every key "
                      u"of the keyboard",
                      u"Record a macro:\npress the keys, then Stop"}};
const Texts kChinese{"cjk",
                     {u"配置文件 1", u"灯光", u"宏"},
                     {u"切换到配置文件 1", u"为键盘的每个按键选择灯光效果、颜色、亮度和速度",
                      u"录制宏：\n按下按键，然后点击停止"}};

void Settle() {
  platform::Message message{};
  while (platform::PeekNextMessage(message, true)) platform::Dispatch(message);
}

// The page's picture with every shown popup of it laid over, as the screen shows them.
bool SaveComposite(platform::Display& display, const platform::Window& page,
                   const std::vector<const platform::Window*>& popups, const std::string& path) {
  if (!display.SavePng(page.Handle(), path)) return false;
  platform::Bitmap picture = display.Framebuffer(page.Handle())->Clone();
  platform::DeviceContext dc(picture);
  for (const platform::Window* popup : popups) {
    if (!popup->IsVisible()) continue;
    const platform::Bitmap* frame = display.Framebuffer(popup->Handle());
    if (frame == nullptr) continue;
    const Point at = popup->WindowRect().TopLeft() - page.WindowRect().TopLeft();
    platform::Region shape =
        popup->GetRegion() ? *popup->GetRegion() : platform::Region(frame->Bounds());
    shape.Translate(at.x, at.y);
    dc.SetClipRegion(shape);
    dc.Blit(at, *frame);
    dc.ResetClip();
  }
  picture.Flush();
  return platform::SavePngFile(picture, path);
}

int SavePictures(platform::Display& display, DialogsWindow& window, Chip (&chips)[3],
                 platform::ToolTip& tip, const std::string& folder) {
  platform::ManualClock clock;
  for (const Texts* texts : {&kEnglish, &kChinese}) {
    for (int i = 0; i < 3; ++i) {
      chips[i].SetCaption(texts->chips[i]);
      tip.AddTool(chips[i].Handle(), texts->tips[i]);
    }
    const struct {
      int chip;
      const char* name;
    } shots[] = {{0, "tooltip"}, {1, "tooltip-wrapped"}, {2, "tooltip-lines"}};
    for (const auto& shot : shots) {
      const Rect chip = chips[shot.chip].WindowRect();
      display.Input().MouseMove(window.Handle(), Point{chip.left + 16, chip.top + 20});
      Settle();
      clock.Advance(platform::ToolTip::kInitialDelayMs);
      Settle();
      const std::string path = folder + "/dialogs-" + shot.name + "-" + texts->suffix + ".png";
      if (!SaveComposite(display, window, {&tip}, path)) return 1;
      std::printf("%s\n", path.c_str());
      display.Input().MouseMove(window.Handle(), Point{10, kHeight - 10});
      Settle();
    }
  }
  return 0;
}

int RunDialogs(const ShowcaseOptions& options) {
  platform::Display& display =
      platform::Display::Open(options.pngFolder.empty() ? platform::DisplayKind::kAutomatic
                                                        : platform::DisplayKind::kHeadless);
  const platform::Size screen = display.ScreenSize();
  const Rect where{(screen.width - kWidth) / 2, (screen.height - kHeight) / 2,
                   (screen.width + kWidth) / 2, (screen.height + kHeight) / 2};
  DialogsWindow window;
  if (!window.Create(u"Dialogs", where)) return 1;
  platform::ToolTip tip;
  if (!tip.Create(window.Handle())) return 1;
  Chip chips[3] = {Chip(kEnglish.chips[0]), Chip(kEnglish.chips[1]), Chip(kEnglish.chips[2])};
  for (int i = 0; i < 3; ++i) {
    const Rect rect{24 + i * 176, 64, 24 + i * 176 + 160, 104};
    if (!chips[i].Create(u"", rect, window.Handle(), 0, platform::WS_VISIBLE)) return 1;
    chips[i].tip = &tip;
    tip.AddTool(chips[i].Handle(), kEnglish.tips[i]);
  }
  window.Show(platform::SW_SHOW);
  if (!options.pngFolder.empty()) {
    const int result = SavePictures(display, window, chips, tip, options.pngFolder);
    tip.Destroy();
    window.Destroy();
    return result;
  }
  if (display.Kind() != platform::DisplayKind::kSdl) {
    std::fprintf(stderr, "pv37-showcase: no display to show the window on; use --png <folder>\n");
    return 1;
  }
  return platform::RunMessageLoop();
}

const ShowcaseRegistration kDialogs({"dialogs",
                                     "tooltips, message boxes and file dialogs (Esc closes)",
                                     RunDialogs});

}  // namespace
}  // namespace showcase
