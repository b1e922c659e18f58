// The standard controls in their states: push buttons, labels, edits, a list box and scroll
// bars, in English and in Chinese, usable with the mouse and the keyboard.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PageSteps.h"
#include "ShowcasePage.h"
#include "ShowcaseWindow.h"
#include "platform/InputFocus.h"
#include "platform/MessageParams.h"
#include "platform/Window.h"
#include "platform/controls/ControlTheme.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/ReportList.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/ScrollTarget.h"
#include "platform/controls/StaticText.h"
#include "platform/display/Display.h"
#include "platform/display/PaintDC.h"

namespace showcase {
namespace {

using platform::Point;
using platform::Rect;
namespace theme = platform::theme;

constexpr int kWidth = 880, kHeight = 664;

// Every text of the page in one language.
struct PageTexts {
  const char16_t* title;
  const char16_t* buttons;
  const char16_t* apply;
  const char16_t* cancel;
  const char16_t* disabled;
  const char16_t* custom;
  const char16_t* fields;
  const char16_t* name;
  const char16_t* nameValue;
  const char16_t* digits;
  const char16_t* centred;
  const char16_t* readOnly;
  const char16_t* readOnlyValue;
  const char16_t* rightAligned;
  const char16_t* disabledField;
  const char16_t* list;
  // List box lines in order; Build selects index 1.
  std::vector<const char16_t*> items;
  const char16_t* labels;
  const char16_t* left;
  const char16_t* centre;
  const char16_t* right;
  const char16_t* scrollBars;
  const char16_t* status;
  const char16_t* report;
  // At most five, because Build indexes its five-entry width and format tables by column.
  std::vector<const char16_t*> columns;
  // Each row's first text is the item label; the rest fill columns 1 onward.
  std::vector<std::vector<const char16_t*>> rows;
};

// Both text sets keep PageTexts' order and give five columns and five texts per row.
const PageTexts kEnglish{
    u"Standard controls",
    u"Push buttons",
    u"Apply",
    u"Cancel",
    u"Disabled",
    u"Owner drawn",
    u"Edits",
    u"Profile name",
    u"Gaming profile 1",
    u"Digits only",
    u"Centred",
    u"Read-only",
    u"Firmware 1.07",
    u"Right aligned",
    u"Disabled",
    u"List box",
    {u"Wave", u"Breathing", u"Reactive ripple", u"Spectrum cycle", u"Static colour", u"Starlight",
     u"Rain drops", u"Off"},
    u"Labels",
    u"Left aligned",
    u"Centred",
    u"Right aligned",
    u"Scroll bars",
    u"Tab moves the focus · Esc closes",
    u"Report list",
    {u"Profile", u"Lighting", u"Keys", u"Macros", u"Modified"},
    {{u"Gaming profile 1", u"Wave", u"61", u"4", u"Today 14:02"},
     {u"Office", u"Static colour", u"61", u"0", u"Yesterday"},
     {u"Streaming", u"Breathing", u"58", u"12", u"3 December"},
     {u"Arcade night", u"Spectrum cycle", u"61", u"7", u"28 November"},
     {u"Travel", u"Off", u"61", u"0", u"2 November"},
     {u"Typing practice", u"Reactive ripple", u"61", u"1", u"14 October"}},
};

const PageTexts kChinese{
    u"标准控件",
    u"按钮",
    u"应用",
    u"取消",
    u"已禁用",
    u"自绘按钮",
    u"编辑框",
    u"配置文件名称",
    u"游戏配置 1",
    u"仅数字",
    u"居中",
    u"只读",
    u"固件 1.07",
    u"右对齐",
    u"已禁用",
    u"列表框",
    {u"波浪", u"呼吸", u"涟漪反应", u"光谱循环", u"静态颜色", u"星光", u"雨滴", u"关闭"},
    u"标签",
    u"左对齐",
    u"居中",
    u"右对齐",
    u"滚动条",
    u"Tab 键切换焦点 · Esc 关闭",
    u"报表列表",
    {u"配置文件", u"灯光", u"按键", u"宏", u"修改时间"},
    {{u"游戏配置 1", u"波浪", u"61", u"4", u"今天 14:02"},
     {u"办公", u"静态颜色", u"61", u"0", u"昨天"},
     {u"直播", u"呼吸", u"58", u"12", u"12月3日"},
     {u"街机之夜", u"光谱循环", u"61", u"7", u"11月28日"},
     {u"旅行", u"关闭", u"61", u"0", u"11月2日"},
     {u"打字练习", u"涟漪反应", u"61", u"1", u"10月14日"}},
};

// An owner-drawn button that draws a rounded gradient pill, as a skinned button would
// draw its images.
class PillButton : public platform::PushButton {
 public:
  ~PillButton() override { Destroy(); }

 protected:
  // Fills the whole client area first so the corners outside the pill show the window colour. The
  // colour is chosen disabled first, then pressed, then hovered; a radius of half the height, 16
  // for the 32 px tall button Build makes, rounds both ends fully.
  void DrawItem(platform::DeviceContext& dc, const platform::ButtonDrawState& state) override {
    const Rect all = ClientRect();
    dc.FillRect(all, theme::kWindow);
    const platform::ColorRef fill = state.disabled  ? theme::kSurfaceDisabled
                                    : state.pressed ? platform::Rgb(124, 58, 237)
                                    : state.hovered ? platform::Rgb(147, 92, 246)
                                                    : platform::Rgb(139, 92, 246);
    theme::FillRoundRect(dc, all, all.Height() / 2.0, fill);
    if (state.focused) theme::FocusRing(dc, all, all.Height() / 2.0);
    dc.DrawText(Text(), all, GetFont(), platform::Rgb(255, 255, 255),
                platform::kTextCenter | platform::kTextVCenter | platform::kTextSingleLine);
  }
};

// The page's window: section titles drawn on it, the controls as its children, and the
// last thing a control reported in the status line.
class StandardWindow : public ShowcaseWindow {
 public:
  // Only a reference is kept, so the texts must outlive the window, as the namespace constants do.
  explicit StandardWindow(const PageTexts& texts) : m_texts(texts) {}
  ~StandardWindow() override { Destroy(); }

  bool Build();
  platform::Edit& NameEdit() { return m_name; }
  platform::ListBox& List() { return m_list; }
  platform::PushButton& Apply() { return m_apply; }
  platform::PushButton& Cancel() { return m_cancel; }
  platform::ReportList& Report() { return m_report; }
  // Tab and Shift+Tab: the next or previous enabled control that is a tab stop.
  void MoveFocus(bool backwards);

 protected:
  void OnPaint() override;
  bool OnCommand(std::uint32_t id, std::uint32_t code, platform::WindowHandle control) override;
  platform::LParam OnMessage(std::uint32_t message, platform::WParam wParam,
                             platform::LParam lParam) override;

 private:
  void Section(platform::DeviceContext& dc, const char16_t* title, int x, int y);
  // Each call replaces the status line, so only the latest report shows.
  void Tell(const std::u16string& text) { m_status.SetText(text); }

  const PageTexts& m_texts;
  platform::PushButton m_apply, m_cancel, m_disabled;
  PillButton m_custom;
  platform::StaticText m_nameLabel, m_digitsLabel, m_centredLabel, m_rightLabel, m_readOnlyLabel,
      m_disabledLabel;
  platform::Edit m_name, m_digits, m_centred, m_rightField, m_readOnly, m_disabledField;
  platform::ReportList m_report;
  platform::ListBox m_list;
  platform::StaticText m_left, m_centre, m_right, m_status;
  platform::ScrollBar m_vertical, m_horizontal;
};

// Creates every child at a fixed place with a fixed id: buttons 1–4, label and edit pairs 10–21,
// list 30, scroll bars 31–32, labels 33–35, report 40, status 41. OnCommand relies on ids 1–4, 11
// and 30, and MoveFocus relies on WS_TABSTOP. Returns false if any creation fails.
bool StandardWindow::Build() {
  using namespace platform;
  const WindowHandle self = Handle();
  // Labels, the status line and the scroll bars are created without WS_TABSTOP, so Tab passes them
  // by.
  const std::uint32_t shown = WS_VISIBLE | WS_TABSTOP;
  bool ok =
      m_apply.Create(self, 1, Rect{24, 88, 134, 120}, shown | BS_DEFPUSHBUTTON, m_texts.apply) &&
      m_cancel.Create(self, 2, Rect{146, 88, 256, 120}, shown, m_texts.cancel) &&
      m_disabled.Create(self, 3, Rect{268, 88, 378, 120}, shown | WS_DISABLED, m_texts.disabled) &&
      m_custom.Create(self, 4, Rect{390, 88, 520, 120}, shown | BS_OWNERDRAW, m_texts.custom);
  // Each entry pairs a caption label with its edit; both take consecutive ids, so the name edit
  // gets 11 and the disabled edit 21.
  const struct {
    StaticText& label;
    Edit& edit;
    const char16_t* caption;
    std::uint32_t style;
    const char16_t* text;
  } fields[] = {
      {m_nameLabel, m_name, m_texts.name, ES_LEFT, m_texts.nameValue},
      {m_digitsLabel, m_digits, m_texts.digits, ES_NUMBER, u"2026"},
      {m_centredLabel, m_centred, m_texts.centred, ES_CENTER, u"RGB 255 128 0"},
      {m_rightLabel, m_rightField, m_texts.rightAligned, ES_RIGHT, u"100 %"},
      {m_readOnlyLabel, m_readOnly, m_texts.readOnly, ES_READONLY, m_texts.readOnlyValue},
      {m_disabledLabel, m_disabledField, m_texts.disabledField, WS_DISABLED, u"—"},
  };
  // Rows start 42 px apart and are 32 px tall: 168, 210, … 378 for the sixth.
  int y = 168;
  std::uint32_t id = 10;
  for (const auto& field : fields) {
    ok = ok &&
         field.label.Create(self, id++, Rect{24, y, 140, y + 32}, WS_VISIBLE | SS_CENTERIMAGE,
                            field.caption) &&
         field.edit.Create(self, id++, Rect{148, y, 400, y + 32}, shown | field.style, field.text);
    y += 42;
  }
  ok = ok && m_list.Create(self, 30, Rect{432, 168, 632, 362}, shown | LBS_NOTIFY);
  for (const char16_t* item : m_texts.items) m_list.AddString(item);
  // Starts with the second effect selected.
  m_list.SetCurSel(1);
  ok = ok && m_vertical.Create(self, 31, Rect{664, 168, 678, 362}, WS_VISIBLE | SBS_VERT) &&
       m_horizontal.Create(self, 32, Rect{704, 168, 856, 182}, WS_VISIBLE | SBS_HORZ);
  m_vertical.SetScrollInfo(ScrollInfo{0, 99, 20, 30});
  m_horizontal.SetScrollInfo(ScrollInfo{0, 99, 40, 10});
  ok =
      ok && m_left.Create(self, 33, Rect{704, 250, 856, 272}, WS_VISIBLE | SS_LEFT, m_texts.left) &&
      m_centre.Create(self, 34, Rect{704, 276, 856, 298}, WS_VISIBLE | SS_CENTER, m_texts.centre) &&
      m_right.Create(self, 35, Rect{704, 302, 856, 324}, WS_VISIBLE | SS_RIGHT, m_texts.right) &&
      m_report.Create(self, 40, Rect{24, 452, 856, 612}, shown) &&
      m_status.Create(self, 41, Rect{24, kHeight - 40, kWidth - 24, kHeight - 14},
                      WS_VISIBLE | SS_CENTERIMAGE, m_texts.status);
  // Indexed by column; the two count columns are right aligned like numbers.
  const int widths[] = {220, 180, 90, 90, 200};
  const int formats[] = {LVCFMT_LEFT, LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_LEFT};
  for (std::size_t c = 0; c < m_texts.columns.size(); ++c)
    m_report.InsertColumn(static_cast<int>(c), m_texts.columns[c], widths[c], formats[c]);
  for (std::size_t r = 0; r < m_texts.rows.size(); ++r) {
    // The index InsertItem returns, not r, addresses the row's other cells.
    const int item = m_report.InsertItem(static_cast<int>(r), m_texts.rows[r][0]);
    for (std::size_t c = 1; c < m_texts.rows[r].size(); ++c)
      m_report.SetItemText(item, static_cast<int>(c), m_texts.rows[r][c]);
  }
  // The first report row starts selected and focused.
  m_report.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_centre.SetTextColor(theme::kAccent);
  m_status.SetTextColor(theme::kTextMuted);
  m_status.SetText(m_texts.status);
  return ok;
}

// A bold 13 px heading in the muted colour, drawn in a 300×20 box at (x, y).
void StandardWindow::Section(platform::DeviceContext& dc, const char16_t* title, int x, int y) {
  platform::Font font = theme::ControlFont();
  font.weight = 700;
  font.height = 13;
  dc.DrawText(title, Rect{x, y, x + 300, y + 20}, font, theme::kTextMuted,
              platform::kTextSingleLine);
}

// Repaints the background, the 20 px bold title, a 1 px rule at y 52 and one heading 24 px above
// each group Build places, such as the buttons heading at 64 over buttons at 88.
void StandardWindow::OnPaint() {
  platform::PaintDC dc(*this);
  const Rect all = ClientRect();
  dc.FillRect(all, theme::kWindow);
  platform::Font title = theme::ControlFont();
  title.height = 20;
  title.weight = 700;
  dc.DrawText(m_texts.title, Rect{24, 16, all.right - 24, 48}, title, theme::kText,
              platform::kTextSingleLine | platform::kTextVCenter);
  dc.FillRect(Rect{24, 52, all.right - 24, 53}, theme::kBorder);
  Section(dc, m_texts.buttons, 24, 64);
  Section(dc, m_texts.fields, 24, 144);
  Section(dc, m_texts.list, 432, 144);
  Section(dc, m_texts.scrollBars, 664, 144);
  Section(dc, m_texts.labels, 704, 226);
  Section(dc, m_texts.report, 24, 428);
}

// Id 3 is created disabled, so clicks come from 1, 2 and 4, and any id other than 1 or 2 is named
// as the owner-drawn button. Id 11 is the name edit. Unhandled commands return false.
bool StandardWindow::OnCommand(std::uint32_t id, std::uint32_t code, platform::WindowHandle) {
  if (code == platform::BN_CLICKED && id >= 1 && id <= 4) {
    Tell(u"BN_CLICKED · " + std::u16string(id == 1   ? m_texts.apply
                                           : id == 2 ? m_texts.cancel
                                                     : m_texts.custom));
    return true;
  }
  if (code == platform::LBN_SELCHANGE && id == 30) {
    Tell(u"LBN_SELCHANGE · " + m_list.GetText(m_list.GetCurSel()));
    return true;
  }
  if (code == platform::EN_CHANGE && id == 11) {
    Tell(u"EN_CHANGE · " + m_name.Text());
    return true;
  }
  return false;
}

platform::LParam StandardWindow::OnMessage(std::uint32_t message, platform::WParam wParam,
                                           platform::LParam lParam) {
  // A scroll bar's lParam is its own handle. ScrollTarget maps wParam's low and high words and the
  // bar's current info to a new position; an empty result leaves the bar as it was.
  if (message == platform::WM_VSCROLL || message == platform::WM_HSCROLL) {
    auto* bar = static_cast<platform::ScrollBar*>(
        platform::WindowFromHandle(static_cast<platform::WindowHandle>(lParam)));
    if (bar == nullptr) return 0;
    const std::optional<int> target =
        platform::ScrollTarget(platform::LowWord(wParam),
                               static_cast<int>(platform::HighWord(wParam)), bar->GetScrollInfo());
    if (target) bar->SetScrollPos(*target);
    return 0;
  }
  // Only notifications from the report are handled. A double-click needs a row (item ≥ 0), and an
  // item change is told only when the selected bit is newly set: old SELECTED, new
  // SELECTED|FOCUSED gives zero; old 0, new SELECTED gives the bit.
  if (message == platform::WM_NOTIFY && lParam != 0) {
    const auto* notify = reinterpret_cast<const platform::ListViewNotify*>(lParam);
    if (notify->hdr.from != m_report.Handle()) return 0;
    if (notify->hdr.code == platform::LVN_COLUMNCLICK)
      Tell(u"LVN_COLUMNCLICK · " + std::u16string(m_texts.columns[notify->subItem]));
    else if (notify->hdr.code == platform::NM_DBLCLK && notify->item >= 0)
      Tell(u"NM_DBLCLK · " + m_report.GetItemText(notify->item, 0));
    else if (notify->hdr.code == platform::LVN_ITEMCHANGED &&
             (notify->newState & ~notify->oldState & platform::LVIS_SELECTED) != 0)
      Tell(u"LVN_ITEMCHANGED · " + m_report.GetItemText(notify->item, 0));
    return 0;
  }
  // Everything else takes the base window's handling.
  return Window::OnMessage(message, wParam, lParam);
}

void StandardWindow::MoveFocus(bool backwards) {
  std::vector<platform::WindowHandle> stops;
  for (const platform::WindowHandle child : Children()) {
    const platform::Window* window = platform::WindowFromHandle(child);
    if (window != nullptr && window->IsEnabled() && window->IsVisible() &&
        (window->Style() & platform::WS_TABSTOP) != 0)
      stops.push_back(child);
  }
  if (stops.empty()) return;
  // Starting at the last index means that, when the focus is on none of the stops, Tab lands on
  // the first and, with two or more stops, Shift+Tab lands on the one before the last.
  std::size_t at = stops.size() - 1;
  for (std::size_t i = 0; i < stops.size(); ++i)
    if (stops[i] == platform::FocusWindow()) at = i;
  // Wraps around both ways; adding size − 1 rather than subtracting 1 keeps the unsigned index
  // from going below zero. With 4 stops, Tab from index 3 gives 0 and Shift+Tab from 0 gives 3.
  at = backwards ? (at + stops.size() - 1) % stops.size() : (at + 1) % stops.size();
  platform::SetFocus(stops[at]);
}

// Tab and Escape mean the same wherever the focus is: a filter in front of dispatch, as a
// dialog's navigation would be.
int RunLoop(StandardWindow& window) {
  platform::Message message{};
  while (platform::NextMessage(message)) {
    // Tab is taken before dispatch, so the focused control never receives it; Shift is read from
    // the current display's key state, and with no display the move goes forward.
    if (message.message == platform::WM_KEYDOWN && message.wParam == platform::VK_TAB) {
      platform::Display* display = platform::Display::Current();
      window.MoveFocus(display != nullptr &&
                       (display->Input().KeyState() & platform::MK_SHIFT) != 0);
      continue;
    }
    // Destroying the window runs ShowcaseWindow::OnDestroy, which asks the loop to quit.
    if (message.message == platform::WM_KEYDOWN && message.wParam == platform::VK_ESCAPE) {
      window.Destroy();
      continue;
    }
    platform::Dispatch(message);
  }
  return 0;
}

// Integer midpoint, used as the pointer position.
Point Centre(const Rect& rect) {
  return Point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Puts the controls in the states worth seeing and saves the picture. The pointer scene has
// the name field focused with a selection and the mouse over a button; the keyboard scene
// has the focus ring on a button (reached with Tab) and a report row under the mouse.
enum class Scene { kPointer, kKeyboard };

// Builds a new window for each picture so no state carries over between scenes; the window is
// destroyed when it goes out of scope.
bool SavePicture(platform::Display& display, const PageTexts& texts, Scene scene,
                 const std::string& path) {
  StandardWindow window(texts);
  if (!window.Create(texts.title, CentredOnScreen(display.ScreenSize(), kWidth, kHeight), 0, 0,
                     platform::WS_VISIBLE) ||
      !window.Build())
    return false;
  // Creation messages are dispatched first, so the focus and pointer changes below come last.
  Settle();
  platform::InputRouter& input = display.Input();
  if (scene == Scene::kPointer) {
    platform::SetFocus(window.NameEdit().Handle());
    // Selects up to the first space: index 6 in "Gaming profile 1" selects "Gaming", and index 4
    // in "游戏配置 1" selects "游戏配置".
    window.NameEdit().SetSel(0, window.NameEdit().Text().find(u' '));
    input.MouseMove(window.Handle(), Centre(window.Cancel().WindowRect()));
  } else {
    platform::SetFocus(window.Apply().Handle());
    // One Tab step on from Apply, as the keyboard would take it.
    window.MoveFocus(false);
    // The third row's rectangle, shifted by the report's top-left corner, gives the point handed
    // to MouseMove with the page window.
    const Rect row = window.Report().GetItemRect(2);
    const Rect place = window.Report().WindowRect();
    input.MouseMove(window.Handle(), Centre(row.Offset(place.TopLeft())));
  }
  return SavePagePicture(display, window.Handle(), path);
}

int RunStandard(const ShowcaseOptions& options, platform::Display& display) {
  if (!options.pngFolder.empty()) {
    const std::string& folder = options.pngFolder;
    // The && chain stops at the first failed picture, and any failure makes the exit code 1.
    const bool saved =
        SavePicture(display, kEnglish, Scene::kPointer, folder + "/standard-en.png") &&
        SavePicture(display, kEnglish, Scene::kKeyboard, folder + "/standard-en-keyboard.png") &&
        SavePicture(display, kChinese, Scene::kPointer, folder + "/standard-zh.png");
    return saved ? 0 : 1;
  }
  const char* language = std::getenv("LANG");
  // A LANG such as zh_CN.UTF-8 picks Chinese; an unset LANG or any other value picks English.
  const bool chinese = language != nullptr && std::string_view(language).starts_with("zh");
  StandardWindow window(chinese ? kChinese : kEnglish);
  const PageTexts& texts = chinese ? kChinese : kEnglish;
  if (!window.Create(texts.title, CentredOnScreen(display.ScreenSize(), kWidth, kHeight), 0, 0,
                     platform::WS_VISIBLE) ||
      !window.Build())
    return 1;
  // The name edit holds the focus from the start, so typing goes there before any Tab.
  platform::SetFocus(window.NameEdit().Handle());
  return RunLoop(window);
}

// Registered under "standard" during static initialisation.
const ShowcaseRegistration kStandard({"standard",
                                      "the standard controls in their states (LANG=zh_CN: Chinese)",
                                      RunStandard});

}  // namespace
}  // namespace showcase
