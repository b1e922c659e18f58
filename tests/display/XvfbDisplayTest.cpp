#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DisplayTestWindows.h"
#include "platform/MessageParams.h"
#include "platform/display/SdlBackend.h"
#include "tests/support/PrivateXServer.h"
#include "tests/support/ScopedEnvironment.h"

// Last: Xlib's macros (None, Status, ...) would break the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace platform::test {
namespace {

using testsupport::ChildProcess;
using testsupport::PrivateXServer;
using testsupport::RunProgram;

// A session's X server may end under a running program (a logout, a crash); the program must
// end too, not keep a core busy inside Xlib.
TEST(XvfbDisplayTest, AProgramWhoseXServerEndsEndsToo) {
  std::optional<PrivateXServer> server(std::in_place);
  ASSERT_FALSE(server->Name().empty()) << "Xvfb did not start";
  testsupport::ScopedEnvironment environment;
  environment.Set("DISPLAY", server->Name());
  ChildProcess program({testsupport::StagedProgram("pv37-showcase"), "standard"},
                       {"DISPLAY=" + server->Name(), "PV37_DISPLAY=sdl"});
  ASSERT_TRUE(program.Started());
  ASSERT_EQ(RunProgram({"xdotool", "search", "--sync", "--onlyvisible", "--name", "."}), 0);

  server.reset();
  EXPECT_EQ(program.Wait(), 1) << "still running after its X server ended";
}

// The SDL display on a private X server, and a top-level window that logs what it receives.
class SdlOnXvfbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start";
    environment.Set("DISPLAY", server.Name());
    display = &Display::Open();
    ASSERT_EQ(display->Kind(), DisplayKind::kSdl);
  }
  void TearDown() override {
    top.Destroy();
    if (display != nullptr) Display::Close();
  }

  PrivateXServer server;
  testsupport::ScopedEnvironment environment;
  Display* display = nullptr;
  std::vector<Received> log;
  Probe top{&log};
};

TEST_F(SdlOnXvfbTest, AShapedWindowTakesClicksWhereItsChildrenAre) {
  Probe left(&log), right(&log);
  ASSERT_TRUE(top.Create(u"Shaped", Rect{100, 100, 300, 250}));
  // Corners of 20 pixels cut away.
  const Rect shape[] = {{20, 0, 180, 150}, {0, 20, 200, 130}};
  top.SetRegion(std::make_shared<Region>(Region::FromRects(shape)));
  ASSERT_TRUE(left.Create(u"", Rect{0, 0, 100, 150}, top.Handle(), 0, WS_VISIBLE));
  ASSERT_TRUE(right.Create(u"", Rect{100, 0, 200, 150}, top.Handle(), 0, WS_VISIBLE));
  left.color = Rgb(200, 40, 40);
  right.color = Rgb(40, 40, 200);
  top.Show(SW_SHOW);
  ASSERT_TRUE(PumpUntil([&] { return left.paints > 0 && right.paints > 0; }));

  const auto& backend = static_cast<const SdlBackend&>(display->Backend());
  const auto native = static_cast<::Window>(backend.NativeWindow(top.Handle()));
  ASSERT_NE(native, 0u);
  ::Display* x = XOpenDisplay(server.Name().c_str());
  ASSERT_NE(x, nullptr);
  XWindowAttributes attributes{};
  ASSERT_NE(XGetWindowAttributes(x, native, &attributes), 0);
  EXPECT_EQ(attributes.width, 200);
  EXPECT_EQ(attributes.height, 150);
  EXPECT_EQ(attributes.map_state, IsViewable);
  int count = 0, ordering = 0;
  XRectangle* rectangles = XShapeGetRectangles(x, native, ShapeBounding, &count, &ordering);
  Region onScreen;
  for (int i = 0; i < count; ++i) {
    onScreen.Union(Rect{rectangles[i].x, rectangles[i].y, rectangles[i].x + rectangles[i].width,
                        rectangles[i].y + rectangles[i].height});
  }
  XFree(rectangles);
  XCloseDisplay(x);
  EXPECT_EQ(onScreen.Rects(), Region::FromRects(shape).Rects());

  // Through the X server: the right child, a cut corner (nothing), then the left child.
  ASSERT_EQ(RunProgram({"xdotool", "mousemove", "260", "150", "click", "1"}), 0);
  ASSERT_TRUE(PumpUntil([&] { return !Only(log, {WM_LBUTTONUP}).empty(); }));
  ASSERT_EQ(RunProgram({"xdotool", "mousemove", "102", "102", "click", "1"}), 0);
  ASSERT_EQ(RunProgram({"xdotool", "mousemove", "150", "200", "click", "1"}), 0);
  ASSERT_TRUE(PumpUntil([&] { return Only(log, {WM_LBUTTONUP}).size() == 2; }));
  const std::vector<Received> expected{
      {right.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PackPoint({60, 50})},
      {right.Handle(), WM_LBUTTONUP, 0, PackPoint({60, 50})},
      {left.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PackPoint({50, 100})},
      {left.Handle(), WM_LBUTTONUP, 0, PackPoint({50, 100})},
  };
  EXPECT_EQ(Only(log, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}), expected);
}

// A drag on a real X server: every move while the button is held reaches the window that
// took the mouse, at the point where the mouse is.
TEST_F(SdlOnXvfbTest, MovesWhileTheButtonIsHeldFollowTheMouse) {
  Probe grabber(&log);
  ASSERT_TRUE(top.Create(u"Drag", Rect{100, 100, 400, 250}));
  ASSERT_TRUE(grabber.Create(u"", Rect{0, 0, 100, 150}, top.Handle(), 0, WS_VISIBLE));
  grabber.capturesMouse = true;
  top.Show(SW_SHOW);
  ASSERT_TRUE(PumpUntil([&] { return grabber.paints > 0; }));

  ASSERT_EQ(RunProgram({"xdotool", "mousemove", "150", "150", "mousedown", "1"}), 0);
  ASSERT_TRUE(PumpUntil([&] { return !Only(log, {WM_LBUTTONDOWN}).empty(); }));
  ASSERT_EQ(RunProgram({"xdotool", "mousemove", "170", "150"}), 0);
  ASSERT_TRUE(PumpUntil([&] {
    const std::vector<Received> moves = Only(log, {WM_MOUSEMOVE});
    return !moves.empty() && moves.back().lParam == PackPoint({70, 50});
  }));
  ASSERT_EQ(RunProgram({"xdotool", "mousemove", "320", "210", "mouseup", "1"}), 0);
  ASSERT_TRUE(PumpUntil([&] { return !Only(log, {WM_LBUTTONUP}).empty(); }));
  const std::vector<Received> moves = Only(log, {WM_MOUSEMOVE});
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back(),
            (Received{grabber.Handle(), WM_MOUSEMOVE, MK_LBUTTON, PackPoint({220, 110})}));
  EXPECT_EQ(Only(log, {WM_LBUTTONUP}).back().lParam, PackPoint({220, 110}));
}

}  // namespace
}  // namespace platform::test
