/*
 * Checks that raw messages reach the typed handlers a derived window overrides, with every
 * parameter unpacked, and how creation and destruction work with those overrides. HandlerLog turns
 * each handler call into a line of text in `last`. The table test sends each raw message
 * synchronously, then compares that line and the value the send returns. The other tests cover a
 * create refused by OnCreate, the checked-build stop for a derived window that does not destroy
 * itself in its own destructor, and a plain Window destroyed by the base destructor.
 */
#include <gtest/gtest.h>

#include <string>

#include "PlatformTestSupport.h"
#include "platform/MessageIds.h"
#include "platform/MessageParams.h"

namespace platform::test {
namespace {

// Formats a point as "x,y", so a negative coordinate keeps its minus sign, as in "-3,700".
std::string Str(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

// Writes down which handler ran with which arguments.
class HandlerLog : public Window {
 public:
  // Destroys the window while the derived part still exists. Once ~Window runs, these overrides
  // can no longer be reached, and the death test below shows that checked builds stop a derived
  // window left to the base destructor.
  ~HandlerLog() override { Destroy(); }
  // The line written by the latest handler call. The test clears it before each message, so a
  // message that reaches no handler leaves it empty.
  std::string last;

 protected:
  void OnPaint() override { last = "Paint"; }
  void OnMouseMove(Point p, std::uint32_t keys) override { Log("MouseMove", p, keys); }
  void OnLButtonDown(Point p, std::uint32_t keys) override { Log("LButtonDown", p, keys); }
  void OnLButtonUp(Point p, std::uint32_t keys) override { Log("LButtonUp", p, keys); }
  void OnLButtonDblClk(Point p, std::uint32_t keys) override { Log("LButtonDblClk", p, keys); }
  void OnRButtonDown(Point p, std::uint32_t keys) override { Log("RButtonDown", p, keys); }
  void OnRButtonUp(Point p, std::uint32_t keys) override { Log("RButtonUp", p, keys); }
  // The wheel delta comes first, ahead of the point and the key state.
  void OnMouseWheel(int delta, Point p, std::uint32_t keys) override {
    last = "MouseWheel " + std::to_string(delta) + " " + Str(p) + " " + std::to_string(keys);
  }
  void OnMouseHover(Point p, std::uint32_t keys) override { Log("MouseHover", p, keys); }
  void OnMouseLeave() override { last = "MouseLeave"; }
  void OnKeyDown(std::uint32_t vk, std::uint32_t flags) override { Key("KeyDown", vk, flags); }
  void OnKeyUp(std::uint32_t vk, std::uint32_t flags) override { Key("KeyUp", vk, flags); }
  void OnSysKeyDown(std::uint32_t vk, std::uint32_t flags) override {
    Key("SysKeyDown", vk, flags);
  }
  void OnSysKeyUp(std::uint32_t vk, std::uint32_t flags) override { Key("SysKeyUp", vk, flags); }
  // The character is logged as its code point, so 0x4E2D in the table reads as 20013.
  void OnChar(char32_t c, std::uint32_t flags) override {
    Key("Char", static_cast<std::uint32_t>(c), flags);
  }
  // The full 64-bit id is printed, so the table's 0x1234567890 checks that its upper bits survive
  // dispatch.
  void OnTimer(std::uint64_t id) override { last = "Timer " + std::to_string(id); }
  void OnSize(std::uint32_t type, int w, int h) override {
    last = "Size " + std::to_string(type) + " " + std::to_string(w) + "x" + std::to_string(h);
  }
  void OnMove(Point p) override { last = "Move " + Str(p); }
  void OnShowWindow(bool shown) override { last = std::string("Show ") + (shown ? "1" : "0"); }
  void OnEnable(bool enabled) override { last = std::string("Enable ") + (enabled ? "1" : "0"); }
  void OnSetFocus(WindowHandle previous) override { last = "SetFocus " + std::to_string(previous); }
  void OnKillFocus(WindowHandle next) override { last = "KillFocus " + std::to_string(next); }
  void OnActivate(std::uint32_t state, WindowHandle other) override {
    last = "Activate " + std::to_string(state) + " " + std::to_string(other);
  }
  void OnCaptureChanged(WindowHandle next) override {
    last = "CaptureChanged " + std::to_string(next);
  }
  void OnClose() override { last = "Close"; }
  // Returns true, yet the table still expects the send of WM_COMMAND to return 0.
  bool OnCommand(std::uint32_t id, std::uint32_t code, WindowHandle control) override {
    last = "Command " + std::to_string(id) + " " + std::to_string(code) + " " +
           std::to_string(control);
    return true;
  }
  // The code returned here becomes the send's result, so the table expects HTCAPTION for
  // WM_NCHITTEST.
  std::uint32_t OnNcHitTest(Point p) override {
    last = "NcHitTest " + Str(p);
    return HTCAPTION;
  }
  void OnNcLButtonDown(std::uint32_t hit, Point p) override {
    last = "NcLButtonDown " + std::to_string(hit) + " " + Str(p);
  }
  // Receives messages that have no typed handler, here WM_USER + 5 and 0xC001. Its 77 becomes the
  // send's result, while every typed-handler case expects 0 (HTCAPTION for WM_NCHITTEST).
  LParam OnMessage(std::uint32_t message, WParam wParam, LParam lParam) override {
    last = "Message " + std::to_string(message) + " " + std::to_string(wParam) + " " +
           std::to_string(lParam);
    return 77;
  }

 private:
  void Log(const char* name, Point p, std::uint32_t keys) {
    last = std::string(name) + " " + Str(p) + " " + std::to_string(keys);
  }
  // Shared by the key and character handlers: the code and flags are printed in decimal.
  void Key(const char* name, std::uint32_t code, std::uint32_t flags) {
    last = std::string(name) + " " + std::to_string(code) + " " + std::to_string(flags);
  }
};

// One row of the dispatch table: the raw message and its two parameters, the line HandlerLog must
// write, and the value SendToWindow must return.
struct DispatchCase {
  std::uint32_t message;
  WParam wParam;
  LParam lParam;
  const char* handler;
  LParam result;
};

TEST(WindowDispatchTest, RawMessagesReachTheirTypedHandlers) {
  // A point with a negative x, used by most mouse cases to check that packing and unpacking keep
  // the sign.
  const LParam at = PackPoint(Point{-3, 700});
  // The key handlers see the whole value given to PackKeyData. So 331 is KF_EXTENDED added to the
  // scan code 0x4B (75), and KF_UP | 0x1E reads as 32798.
  const LParam extendedDown = PackKeyData(KF_EXTENDED | 0x4B, 1);
  // Expected lines spell packed values in decimal. MK_LBUTTON | MK_SHIFT reads as 5 and
  // PackWords(1001, BN_CLICKED) splits into id 1001 and code 0. The 32767,-32768 pair checks both
  // ends of the signed coordinate range.
  const DispatchCase cases[] = {
      {WM_PAINT, 1, 0, "Paint", 0},
      {WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, at, "MouseMove -3,700 5", 0},
      {WM_LBUTTONDOWN, MK_LBUTTON, PackPoint({0, 0}), "LButtonDown 0,0 1", 0},
      {WM_LBUTTONUP, 0, PackPoint({32767, -32768}), "LButtonUp 32767,-32768 0", 0},
      {WM_LBUTTONDBLCLK, MK_LBUTTON, at, "LButtonDblClk -3,700 1", 0},
      {WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, at, "RButtonDown -3,700 10", 0},
      {WM_RBUTTONUP, 0, at, "RButtonUp -3,700 0", 0},
      {WM_MOUSEWHEEL, PackWheel(-WHEEL_DELTA, MK_CONTROL), at, "MouseWheel -120 -3,700 8", 0},
      {WM_MOUSEWHEEL, PackWheel(2 * WHEEL_DELTA, 0), at, "MouseWheel 240 -3,700 0", 0},
      {WM_MOUSEHOVER, 0, at, "MouseHover -3,700 0", 0},
      {WM_MOUSELEAVE, 0, 0, "MouseLeave", 0},
      {WM_KEYDOWN, 0x25, extendedDown, "KeyDown 37 331", 0},
      {WM_KEYUP, 0x41, PackKeyData(KF_UP | 0x1E), "KeyUp 65 32798", 0},
      {WM_SYSKEYDOWN, 0x73, PackKeyData(KF_ALTDOWN | 0x3E), "SysKeyDown 115 8254", 0},
      {WM_SYSKEYUP, 0x12, PackKeyData(KF_UP | KF_REPEAT | 0x38), "SysKeyUp 18 49208", 0},
      {WM_CHAR, 0x4E2D, PackKeyData(0), "Char 20013 0", 0},
      {WM_TIMER, 0x1234567890ull, 0, "Timer 78187493520", 0},
      {WM_SIZE, SIZE_MINIMIZED, static_cast<LParam>(PackWords(1100, 700)), "Size 1 1100x700", 0},
      {WM_MOVE, 0, PackPoint({-20, 15}), "Move -20,15", 0},
      {WM_SHOWWINDOW, 1, 0, "Show 1", 0},
      {WM_ENABLE, 0, 0, "Enable 0", 0},
      {WM_SETFOCUS, 42, 0, "SetFocus 42", 0},
      {WM_KILLFOCUS, 43, 0, "KillFocus 43", 0},
      {WM_ACTIVATE, WA_CLICKACTIVE, 44, "Activate 2 44", 0},
      {WM_CAPTURECHANGED, 0, 45, "CaptureChanged 45", 0},
      {WM_CLOSE, 0, 0, "Close", 0},
      {WM_COMMAND, PackWords(1001, BN_CLICKED), 46, "Command 1001 0 46", 0},
      {WM_COMMAND, PackWords(7, EN_CHANGE), 0, "Command 7 768 0", 0},
      {WM_NCHITTEST, 0, at, "NcHitTest -3,700", HTCAPTION},
      {WM_NCLBUTTONDOWN, HTCAPTION, at, "NcLButtonDown 2 -3,700", 0},
      {WM_USER + 5, 9, -9, "Message 1029 9 -9", 77},
      {0xC001, 1, 2, "Message 49153 1 2", 77},
  };
  // One window takes every case, so all messages go to the same handle.
  HandlerLog window;
  ASSERT_TRUE(window.Create(u"", Rect{0, 0, 10, 10}));
  for (const DispatchCase& c : cases) {
    SCOPED_TRACE(c.handler);
    // Cleared so that a message that reaches no handler cannot pass on the previous case's line.
    window.last.clear();
    // The handler has run by the time SendToWindow returns, so `last` can be compared straight
    // after.
    EXPECT_EQ(SendToWindow(window.Handle(), c.message, c.wParam, c.lParam), c.result);
    EXPECT_EQ(window.last, c.handler);
  }
}

// When OnCreate returns false, Create must fail and the handle must stay 0.
TEST(WindowDispatchTest, CreateRefusedByTheHandlerLeavesNoWindow) {
  class Refusing : public Window {
   public:
    ~Refusing() override { Destroy(); }

   protected:
    bool OnCreate() override { return false; }
  } refusing;
  EXPECT_FALSE(refusing.Create(u"", Rect{}));
  EXPECT_EQ(refusing.Handle(), 0u);
}

#if !defined(NDEBUG) || defined(PV37_WINDOW_CHECKS)
// Forgetful overrides OnDestroy but has no destructor calling Destroy. Dropping it after Create
// must end the process with the message about Destroy; EXPECT_DEATH runs the block in a child
// process.
TEST(WindowDispatchDeathTest, ADerivedWindowLeftToTheBaseDestructorIsCaught) {
  class Forgetful : public Window {
   protected:
    void OnDestroy() override {}
  };
  EXPECT_DEATH(
      {
        Forgetful window;
        window.Create(u"", Rect{});
      },
      "call Destroy\\(\\) in its own destructor");
}
#endif

// A Window with no overrides may be left to ~Window. Once the lambda's scope ends, its old handle
// must map to no object.
TEST(WindowDispatchTest, APlainWindowMayBeLeftToItsDestructor) {
  const WindowHandle handle = [] {
    Window plain;
    EXPECT_TRUE(plain.Create(u"", Rect{}));
    return plain.Handle();
  }();
  EXPECT_EQ(WindowFromHandle(handle), nullptr);
}

}  // namespace
}  // namespace platform::test
