// Dialogs: tooltips over a row of buttons, each kind of message box, and the open and save
// dialogs, in English and Chinese.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PageSteps.h"
#include "ShowcasePage.h"
#include "ShowcaseWindow.h"
#include "platform/Clock.h"
#include "platform/InputFocus.h"
#include "platform/Text.h"
#include "platform/controls/ControlTheme.h"
#include "platform/controls/FileDialog.h"
#include "platform/controls/MessageBox.h"
#include "platform/controls/PlainFileDialog.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/StaticText.h"
#include "platform/controls/ToolTip.h"
#include "platform/display/Display.h"
#include "platform/display/PaintDC.h"
#include "platform/graphics/ImageFile.h"

namespace showcase {
namespace {

using platform::ColorRef;
using platform::Point;
using platform::Rect;
using platform::Rgb;

// Client size of the page; kHeight also parks the mouse near the bottom-left corner, away from
// every button, between tooltip pictures.
constexpr int kWidth = 720, kHeight = 330;
// Key usages that Press sends to the open dialog: Enter accepts it and Escape closes it.
constexpr std::uint8_t kUsageEnter = 0x28, kUsageEscape = 0x29;
constexpr int kMargin = 24;
// The band is 56 pixels high; OnPaint draws a one-pixel border on its last row, from y 55 to 56.
constexpr Rect kTitleBand{0, 0, kWidth, 56};
// Fills the screen picture around the windows that SaveScreen lays on top.
constexpr ColorRef kDesktop = Rgb(52, 61, 77);

// Child button ids. The tip buttons take kTipFirst + i (10 to 12) and the message buttons take
// kInformation + i (20 to 23). OnCommand subtracts kInformation to get a kind from 0 to 3, so the
// order must match kMessageTypes, kMessageNames and Texts::messages.
enum Command : std::uint32_t {
  kTipFirst = 10,
  kInformation = 20,
  kQuestion,
  kWarning,
  kError,
  kOpen = 30,
  kSave,
};

// One language's strings. Every array is indexed the way the buttons are, and suffix ends each
// picture's file name.
struct Texts {
  const char* suffix;
  std::u16string tipCaptions[3];
  std::u16string tips[3];
  std::u16string messages[4];  // information, question, warning, error
  std::u16string caption;
  // Name proposed by the save dialog. Each language's value names a file that SampleFolder writes
  // ("Night.ini", "夜间.ini"), so accepting it meets an existing file.
  std::u16string saveName;
};

const Texts kEnglish{
    "en",
    {u"Profile 1", u"Lighting", u"Macros"},
    {u"Switch to profile 1",
     u"Choose the lighting effect, its colour, brightness and speed for every key of the "
     u"keyboard",
     u"Record a macro:\npress the keys, then Stop"},
    {u"The profile was saved.", u"Apply the changes to the keyboard now?",
     u"The macro is longer than the keyboard can keep. Only the first 80 events will be "
     u"written.",
     u"The profile file cannot be read. It may be damaged or in use by another program."},
    u"Tolvane PV37",
    u"Night"};
const Texts kChinese{"cjk",
                     {u"配置文件 1", u"灯光", u"宏"},
                     {u"切换到配置文件 1", u"为键盘的每个按键选择灯光效果、颜色、亮度和速度",
                      u"录制宏：\n按下按键，然后点击停止"},
                     {u"配置文件已保存。", u"现在将更改应用到键盘吗？",
                      u"宏太长，键盘无法全部保存。只会写入前 80 个事件。",
                      u"无法读取配置文件。文件可能已损坏，或正被其他程序使用。"},
                     u"Tolvane PV37",
                     u"夜间"};

// Buttons and icon for each message kind, in the same order as Texts::messages.
const std::uint32_t kMessageTypes[4] = {
    platform::MB_OK | platform::MB_ICONINFORMATION, platform::MB_YESNO | platform::MB_ICONQUESTION,
    platform::MB_OKCANCEL | platform::MB_ICONWARNING, platform::MB_OK | platform::MB_ICONERROR};
const char* const kMessageNames[4] = {"information", "question", "warning", "error"};

// Turns a message box result into the word shown in the answer line; any other value gives "?".
const char* AnswerName(int answer) {
  switch (answer) {
    case platform::IDOK:
      return "OK";
    case platform::IDCANCEL:
      return "Cancel";
    case platform::IDYES:
      return "Yes";
    case platform::IDNO:
      return "No";
    default:
      return "?";
  }
}

// A push button that hands its input to the page's tooltip.
class TipButton final : public platform::PushButton {
 public:
  // Every message reaches the tooltip before normal handling, so the tooltip sees the mouse moving
  // over this button. tip stays null until DialogsWindow::Build sets it, and until then nothing is
  // relayed.
  platform::LParam WindowProc(std::uint32_t message, platform::WParam wParam,
                              platform::LParam lParam) override {
    if (tip != nullptr) tip->RelayEvent(Handle(), message, wParam, lParam);
    return PushButton::WindowProc(message, wParam, lParam);
  }
  platform::ToolTip* tip = nullptr;
};

class DialogsWindow final : public ShowcaseWindow {
 public:
  ~DialogsWindow() override { Destroy(); }

  // Needs the window to exist already, because every child is created under Handle(). The tip
  // buttons are 150 wide at a 162 step from x 144 (144, 306, 468). The message buttons are 120
  // wide at a 128 step on the row at y 136. It returns false at the first Create that fails and
  // leaves earlier children in place.
  bool Build(const std::string& sampleFolder) {
    m_sampleFolder = sampleFolder;
    // The tooltip comes first because each tip button keeps a pointer to it from the moment it is
    // created.
    if (!m_tip.Create(Handle())) return false;
    const std::uint32_t style = platform::WS_VISIBLE | platform::WS_TABSTOP;
    int x = kMargin + 120;
    for (int i = 0; i < 3; ++i) {
      m_tipButtons[i].tip = &m_tip;
      if (!m_tipButtons[i].Create(Handle(), kTipFirst + i, Rect{x, 76, x + 150, 108}, style))
        return false;
      x += 162;
    }
    // The message and file buttons keep English captions in both languages; only the tip buttons
    // are relabelled by SetTexts.
    const char16_t* kinds[4] = {u"Information", u"Question", u"Warning", u"Error"};
    x = kMargin + 120;
    for (int i = 0; i < 4; ++i) {
      if (!m_messageButtons[i].Create(Handle(), kInformation + i, Rect{x, 136, x + 120, 168}, style,
                                      kinds[i]))
        return false;
      x += 128;
    }
    if (!m_open.Create(Handle(), kOpen, Rect{kMargin + 120, 196, kMargin + 240, 228}, style,
                       u"Open\u2026") ||
        !m_save.Create(Handle(), kSave, Rect{kMargin + 248, 196, kMargin + 368, 228}, style,
                       u"Save As\u2026") ||
        !m_answer.Create(Handle(), 0, Rect{kMargin, 262, kWidth - kMargin, 300},
                         platform::WS_VISIBLE | platform::SS_CENTERIMAGE)) {
      return false;
    }
    m_answer.SetTextColor(platform::theme::kTextMuted);
    // Gives the tip buttons their captions and tooltips; no other call sets them.
    SetTexts(kEnglish);
    return true;
  }

  // Switches language for the whole page. AskMessage and AskFile read m_texts later, so boxes
  // opened after this call use the new strings. AddTool is called again for the same three handles
  // on each switch.
  void SetTexts(const Texts& texts) {
    m_texts = &texts;
    for (int i = 0; i < 3; ++i) {
      m_tipButtons[i].SetText(texts.tipCaptions[i]);
      m_tip.AddTool(m_tipButtons[i].Handle(), texts.tips[i]);
    }
  }
  platform::ToolTip& Tip() { return m_tip; }
  TipButton& TipButtonAt(int i) { return m_tipButtons[i]; }

  // kind must be 0 to 3; it indexes the messages and kMessageTypes without a check. The call
  // blocks until the box closes, then writes the answer to the label in English whichever language
  // is set.
  int AskMessage(int kind) {
    const int answer = platform::MessageBox(Handle(), m_texts->messages[kind], m_texts->caption,
                                            kMessageTypes[kind]);
    m_answer.SetText(platform::Utf8ToUtf16(std::string("The answer was ") + AnswerName(answer)));
    return answer;
  }
  // save asks for a name, prefilled with the language's saveName. ownDialog picks the page's
  // PlainFileDialog over platform::ShowFileDialog: button clicks use the platform dialog and the
  // pictures use the plain one. An empty result means the dialog was cancelled and is shown as
  // such.
  std::optional<std::string> AskFile(bool save, bool ownDialog) {
    platform::FileDialogRequest request;
    request.owner = Handle();
    request.save = save;
    request.filters = {
        {u"Profiles (*.ini)", {"ini"}}, {u"Macros (*.macro)", {"macro"}}, {u"All files", {}}};
    request.folder = m_sampleFolder;
    if (save) request.fileName = m_texts->saveName;
    std::optional<std::string> chosen;
    if (ownDialog) {
      platform::PlainFileDialog dialog(request);
      chosen = dialog.Run();
    } else {
      chosen = platform::ShowFileDialog(request);
    }
    m_answer.SetText(chosen ? u"Chosen: " + platform::Utf8ToUtf16(*chosen) : u"Cancelled");
    return chosen;
  }

 protected:
  // The row labels share their tops (76, 136, 196) with the button rows and are 116 wide, ending
  // just left of the buttons at kMargin + 120.
  void OnPaint() override {
    platform::PaintDC dc(*this);
    const Rect all = ClientRect();
    dc.FillRect(all, platform::theme::kWindow);
    dc.FillRect(kTitleBand, platform::theme::kSurface);
    dc.FillRect(Rect{0, kTitleBand.bottom - 1, kWidth, kTitleBand.bottom},
                platform::theme::kBorder);
    platform::Font title = platform::theme::ControlFont();
    title.height = 16;
    title.weight = 700;
    dc.DrawText(u"Tooltips, message boxes and file dialogs", Rect{kMargin, 0, kWidth, 56}, title,
                platform::theme::kText, platform::kTextVCenter | platform::kTextSingleLine);
    const platform::Font label = platform::theme::ControlFont();
    const struct {
      int top;
      const char16_t* text;
    } rows[] = {{76, u"Tooltips"}, {136, u"Message boxes"}, {196, u"Files"}};
    for (const auto& row : rows) {
      dc.DrawText(row.text, Rect{kMargin, row.top, kMargin + 116, row.top + 32}, label,
                  platform::theme::kTextMuted, platform::kTextVCenter | platform::kTextSingleLine);
    }
  }
  bool OnCommand(std::uint32_t id, std::uint32_t code, platform::WindowHandle) override {
    // Only clicks count. The tip buttons (10 to 12) fall through to false, like any other id.
    if (code != platform::BN_CLICKED) return false;
    if (id >= kInformation && id <= kError) {
      AskMessage(static_cast<int>(id - kInformation));
      return true;
    }
    if (id == kOpen || id == kSave) {
      AskFile(id == kSave, false);
      return true;
    }
    return false;
  }

 private:
  // Starts as English so AskMessage and AskFile have texts even before Build calls SetTexts.
  const Texts* m_texts = &kEnglish;
  std::string m_sampleFolder;
  platform::ToolTip m_tip;
  TipButton m_tipButtons[3];
  platform::PushButton m_messageButtons[4];
  platform::PushButton m_open, m_save;
  platform::StaticText m_answer;
};

// Runs the steps one by one while a modal dialog's loop runs, each once the queue has handled
// what the one before caused.
class Steps final : public platform::Window {
 public:
  // Timer 1 at 1 ms. If Create fails no timer starts and the steps never run. Timer ticks arrive
  // through the message queue, so they are also handled inside a modal dialog's own loop; each
  // tick runs one step.
  explicit Steps(std::vector<std::function<void()>> steps) : m_steps(std::move(steps)) {
    if (Create(u"", Rect{})) platform::StartTimer(Handle(), 1, 1);
  }
  ~Steps() override { Destroy(); }

 protected:
  void OnTimer(std::uint64_t) override {
    // After the last step the timer stops and later ticks do nothing.
    if (m_next == m_steps.size()) {
      platform::StopTimer(Handle(), 1);
      return;
    }
    m_steps[m_next++]();
  }

 private:
  std::vector<std::function<void()>> m_steps;
  std::size_t m_next = 0;
};

// What the screen shows around the page: every shown window of the program laid over a plain
// desktop, in their order.
bool SaveScreen(platform::Display& display, const std::string& path) {
  // Collects the top-level windows that are shown, have a non-empty rectangle and have a
  // framebuffer after painting, and grows around to cover them all. Painting first makes the
  // framebuffer match the window's current state.
  platform::WindowTree& tree = platform::WindowTree::Instance();
  std::vector<platform::WindowHandle> shown;
  Rect around;
  for (const platform::WindowHandle top : tree.TopLevels()) {
    const std::optional<platform::WindowState> state = tree.Get(top);
    if (!state || !tree.IsShown(top) || state->rect.IsEmpty()) continue;
    display.Paint(top);
    if (display.Framebuffer(top) == nullptr) continue;
    shown.push_back(top);
    around = around.Union(state->rect);
  }
  // A 28-pixel desktop margin on each side: a single 720×330 window gives a 776×386 picture.
  constexpr int kBorder = 28;
  platform::Bitmap picture(around.Width() + 2 * kBorder, around.Height() + 2 * kBorder);
  if (picture.IsEmpty()) return false;
  platform::DeviceContext dc(picture);
  dc.FillRect(picture.Bounds(), kDesktop);
  for (const platform::WindowHandle top : shown) {
    const Rect rect = tree.Get(top)->rect;
    const platform::Bitmap& frame = *display.Framebuffer(top);
    // Moves screen coordinates into the picture: the leftmost window edge (around.left) lands at x
    // 28. Windows are blended in the order TopLevels gave, so later ones cover earlier ones.
    dc.AlphaBlend(rect.Offset(Point{kBorder - around.left, kBorder - around.top}), frame,
                  frame.Bounds());
  }
  // Flushes the drawing into the bitmap before it is written out.
  picture.Flush();
  if (!platform::SavePngFile(picture, path)) return false;
  // The path of each picture written goes to standard output.
  std::printf("%s\n", path.c_str());
  return true;
}

// A key press followed by its release, both with the same second flag.
void Press(platform::Display& display, std::uint8_t usage) {
  display.Input().Key(usage, true, false);
  display.Input().Key(usage, false, false);
}

// A folder of sample profiles and macros for the file dialogs, removed at the end.
class SampleFolder {
 public:
  // mkdtemp fills in the XXXXXX in place. If it fails, m_path stays empty, no files are written
  // and the dialogs open on an empty folder path.
  SampleFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pv37-dialogs-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    m_path = pattern;
    for (const char* folder : {"Backups", "Shared profiles"})
      std::filesystem::create_directory(m_path + "/" + folder);
    const struct {
      const char* name;
      std::size_t bytes;
    } files[] = {{"Game 1.ini", 6144}, {"Night.ini", 5120},   {"Office.ini", 4608},
                 {"夜间.ini", 5120},   {"Combo.macro", 1536}, {"Sniper.macro", 900},
                 {"notes.txt", 300}};
    for (const auto& file : files) {
      std::ofstream out(m_path + "/" + file.name, std::ios::binary);
      // Each file is filled with spaces up to its listed size, so the dialogs show different
      // sizes.
      out << std::string(file.bytes, ' ');
    }
  }
  // Uses the error_code overload so a failed removal cannot throw from the destructor.
  ~SampleFolder() {
    std::error_code error;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, error);
  }
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

// For each language it captures, in order, three tooltips, four message boxes, the open dialog,
// the save dialog with its replace question, and the page. It returns 1 if any picture failed.
int SavePictures(platform::Display& display, DialogsWindow& window, const std::string& folder) {
  platform::SetActiveWindow(window.Handle());
  bool ok = true;
  const auto shot = [&](const std::string& name, const Texts& texts) {
    // SaveScreen runs before && ok, so every later picture is still attempted after one fails.
    ok = SaveScreen(display, folder + "/dialogs-" + name + "-" + texts.suffix + ".png") && ok;
  };
  for (const Texts* texts : {&kEnglish, &kChinese}) {
    window.SetTexts(*texts);
    {
      // Within this block the tooltip's initial delay is passed by advancing the clock, not by
      // waiting.
      platform::ManualClock clock;
      const char* names[3] = {"tooltip", "tooltip-wrapped", "tooltip-lines"};
      for (int i = 0; i < 3; ++i) {
        const Rect button = window.TipButtonAt(i).WindowRect();
        display.Input().MouseMove(window.Handle(), Point{button.left + 20, button.top + 20});
        Settle();
        clock.Advance(platform::ToolTip::kInitialDelayMs);
        Settle();
        shot(names[i], *texts);
        // Moves the mouse off every button so that tooltip hides before the next button is
        // hovered.
        display.Input().MouseMove(window.Handle(), Point{8, kHeight - 8});
        Settle();
      }
    }
    for (int kind = 0; kind < 4; ++kind) {
      // Steps is built before the blocking call so its timer fires inside the message box's loop.
      // The first tick takes the picture and Escape closes the box; AskMessage then returns and
      // steps is destroyed at the end of the iteration. kind is captured by value.
      Steps steps({[&, kind] {
        shot(std::string("message-") + kMessageNames[kind], *texts);
        Press(display, kUsageEscape);
      }});
      window.AskMessage(kind);
    }
    {
      Steps steps({[&] {
        shot("open", *texts);
        Press(display, kUsageEscape);
      }});
      // The plain open dialog; its single step takes the picture and Escape cancels it.
      window.AskFile(false, true);
    }
    {
      // Saving over "Night.ini" asks first.
      Steps steps({[&] { shot("save", *texts); }, [&] { Press(display, kUsageEnter); },
                   [&] {
                     // Enter on the proposed name has raised the replace question; Escape closes
                     // that question, and the last step's Escape cancels the save dialog itself.
                     shot("save-replace", *texts);
                     Press(display, kUsageEscape);
                   },
                   [&] { Press(display, kUsageEscape); }});
      window.AskFile(true, true);
    }
    // Lets the answer line repaint after the last dialog before the page picture is taken.
    Settle();
    shot("page", *texts);
  }
  return ok ? 0 : 1;
}

int RunDialogs(const ShowcaseOptions& options, platform::Display& display) {
  // Centred on the screen, then raised by 60 pixels.
  const Rect where = CentredOnScreen(display.ScreenSize(), kWidth, kHeight).Offset(Point{0, -60});
  // Declared before the window, so the window is destroyed first and the folder is removed after
  // it.
  SampleFolder samples;
  DialogsWindow window;
  if (!window.Create(u"Dialogs", where) || !window.Build(samples.Path())) return 1;
  return ShowPage(window, options,
                  [&] { return SavePictures(display, window, options.pngFolder); });
}

// Registers the page under "dialogs" with its run function.
const ShowcaseRegistration kDialogs({"dialogs",
                                     "tooltips, message boxes, open and save dialogs (Esc closes)",
                                     RunDialogs});

}  // namespace
}  // namespace showcase
