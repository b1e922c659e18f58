/*
 * Tests the window registry: how handles are formed, when creation fails, and the order of
 * destruction notices along parent, child and owner links. It also covers title lookup, the
 * per-process table of published windows, the flag setters and the top-level stacking order. Each
 * RecordingWindow records every message it gets, in its own `received` list or in a log shared at
 * construction, so expectations are exact message sequences. Posted messages are run by pumping
 * the queue until a condition holds.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "PlatformTestSupport.h"
#include "platform/MessageIds.h"
#include "platform/MessageParams.h"
#include "platform/ProcessLink.h"
#include "platform/PublishedWindows.h"
#include "platform/WindowTree.h"

namespace platform::test {
namespace {

class WindowTest : public RuntimeFolderTest {};

TEST_F(WindowTest, HandlesAreUniqueAndCarryTheProcess) {
  RecordingWindow a, b;
  ASSERT_TRUE(a.Create(u"A", Rect{1, 2, 3, 4}));
  ASSERT_TRUE(b.Create(u"", Rect{}));
  EXPECT_NE(a.Handle(), b.Handle());
  // The upper 32 bits of a handle carry the process id.
  EXPECT_EQ(a.Handle() >> 32, static_cast<std::uint64_t>(getpid()));
  EXPECT_NE(a.Handle(), kBroadcast);
  EXPECT_EQ(WindowFromHandle(a.Handle()), &a);
  EXPECT_EQ(a.WindowRect(), (Rect{1, 2, 3, 4}));
  // A second Create on a window that already has a handle fails.
  EXPECT_FALSE(a.Create(u"again", Rect{}));
  // WM_CREATE is the first message a new window records.
  EXPECT_EQ(a.received.front().message, WM_CREATE);
}

TEST_F(WindowTest, CreateFailsWhenTheProcedureRefusesOrTheParentIsNoWindow) {
  RecordingWindow refusing;
  // Answering -1 to WM_CREATE refuses creation: Create fails, the handle stays 0, and the title is
  // never findable.
  refusing.onMessage = [](std::uint32_t message, WParam, LParam) -> LParam {
    return message == WM_CREATE ? -1 : 0;
  };
  EXPECT_FALSE(refusing.Create(u"Refusing", Rect{}));
  EXPECT_EQ(refusing.Handle(), 0u);
  EXPECT_EQ(FindTopLevelWindow(u"Refusing"), 0u);

  RecordingWindow orphan;
  // A parent handle that names no window makes Create fail.
  EXPECT_FALSE(orphan.Create(u"", Rect{}, 0x1234500000001ull));
}

TEST_F(WindowTest, DestroyNotifiesParentThenChildrenAndOwnedWindows) {
  // One log shared by all four windows, so the order across them can be checked.
  std::vector<Received> log;
  RecordingWindow parent(&log), child(&log), grandchild(&log), owned(&log);
  ASSERT_TRUE(parent.Create(u"Parent", Rect{}));
  ASSERT_TRUE(child.Create(u"Child", Rect{}, parent.Handle()));
  ASSERT_TRUE(grandchild.Create(u"", Rect{}, child.Handle()));
  // Created with no parent but with the parent as owner, so it is not among the parent's Children.
  ASSERT_TRUE(owned.Create(u"Owned", Rect{}, 0, parent.Handle()));
  // Children lists direct children only; the grandchild belongs to `child`.
  EXPECT_EQ(parent.Children(), std::vector<WindowHandle>{child.Handle()});
  EXPECT_EQ(child.Parent(), parent.Handle());
  EXPECT_EQ(owned.Owner(), parent.Handle());
  const std::vector<Received> expected{{parent.Handle(), WM_DESTROY, 0, 0},
                                       {child.Handle(), WM_DESTROY, 0, 0},
                                       {grandchild.Handle(), WM_DESTROY, 0, 0},
                                       {owned.Handle(), WM_DESTROY, 0, 0}};
  log.clear();
  // WM_CLOSE is posted, so nothing happens until the queue is pumped. The pump stops once the
  // parent's handle has gone to 0.
  ASSERT_TRUE(PostToWindow(parent.Handle(), WM_CLOSE, 0, 0));
  ASSERT_TRUE(PumpUntil([&] { return parent.Handle() == 0; }));
  // Expected order: the close notice, then WM_DESTROY to the parent, its child and grandchild, and
  // the owned window last.
  std::vector<Received> closing{{expected[0].window, WM_CLOSE, 0, 0}};
  closing.insert(closing.end(), expected.begin(), expected.end());
  EXPECT_EQ(log, closing);
  EXPECT_EQ(child.Handle(), 0u);
  EXPECT_EQ(grandchild.Handle(), 0u);
  EXPECT_EQ(owned.Handle(), 0u);
  EXPECT_EQ(FindTopLevelWindow(u"Owned"), 0u);
}

TEST_F(WindowTest, TitlesAreFoundCaseInsensitivelyAndFollowChanges) {
  RecordingWindow top, child;
  ASSERT_TRUE(top.Create(u"Tolvane PV37", Rect{}));
  ASSERT_TRUE(child.Create(u"Tolvane PV37", Rect{}, top.Handle()));
  EXPECT_EQ(FindTopLevelWindow(u"tolvane pv37"), top.Handle());
  EXPECT_EQ(FindChildWindow(top.Handle(), u"Tolvane PV37"), child.Handle());
  // The search looks below the given window, not at the window itself, so the child's own title is
  // not found from it.
  EXPECT_EQ(FindChildWindow(child.Handle(), u"Tolvane PV37"), 0u);
  top.SetTitle(u"Renamed");
  EXPECT_EQ(top.Title(), u"Renamed");
  // Lookups follow SetTitle: the old title finds nothing.
  EXPECT_EQ(FindTopLevelWindow(u"Tolvane PV37"), 0u);
  EXPECT_EQ(FindTopLevelWindow(u"Renamed"), top.Handle());
  // An empty title matches no window.
  EXPECT_EQ(FindTopLevelWindow(u""), 0u);
}

// Writes a table named after this process id, holding a record for a handle in this process's
// range, as an earlier process with the same id would leave it. Creating a window must remove that
// file.
TEST_F(WindowTest, AnEarlierProcessWithOurIdLeavesNoTitlesBehind) {
  const std::string folder = TempRoot() + "/Tolvane PV37/";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const std::string table = folder + std::to_string(getpid()) + ".windows";
  const auto pid = static_cast<std::uint64_t>(getpid());
  std::ofstream(table, std::ios::binary)
      << EncodePublishedWindows({{pid << 32 | 0xFFFFFF, 0, u"Ghost"}});
  RecordingWindow window;
  ASSERT_TRUE(window.Create(u"", Rect{}));
  EXPECT_NE(access(table.c_str(), F_OK), 0);
}

// After fork, ProcessLink::ProcessId must report the child's own id, and the child's handles must
// carry it. The child reports through its exit status, and _exit skips the exit handlers it
// inherited from the parent's test run.
TEST_F(WindowTest, AForkedChildGetsHandlesOfItsOwn) {
  ASSERT_EQ(ProcessLink::ProcessId(), getpid());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    RecordingWindow window;
    const bool own = ProcessLink::ProcessId() == getpid() && window.Create(u"", Rect{}) &&
                     window.Handle() >> 32 == static_cast<std::uint64_t>(getpid());
    _exit(own ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(WindowTest, FlagsKeepTheirValuesAndTheSettersTellTheWindow) {
  RecordingWindow window;
  ASSERT_TRUE(window.Create(u"", Rect{}));
  // A new window starts hidden and enabled.
  EXPECT_FALSE(window.IsVisible());
  EXPECT_TRUE(window.IsEnabled());
  window.received.clear();
  window.SetVisible(true);
  window.SetEnabled(false);
  // From an empty rectangle this moves the window to 5,6 and makes it 20 by 40, so both WM_MOVE
  // and WM_SIZE follow.
  window.SetWindowRect(Rect{5, 6, 25, 46});
  // Only the right edge moves, so only WM_SIZE is sent, with 25 by 40.
  window.SetWindowRect(Rect{5, 6, 30, 46});
  // Same size at a new place: only WM_MOVE is sent.
  window.SetWindowRect(Rect{1, 2, 26, 42});
  // Minimizing reports SIZE_MINIMIZED with no size, and restoring reports the kept 25 by 40.
  // Neither sends WM_SHOWWINDOW, since the window stays visible.
  window.Show(SW_MINIMIZE);
  window.Show(SW_RESTORE);
  window.SetVisible(false);
  const WindowHandle h = window.Handle();
  const std::vector<Received> expected{
      {h, WM_SHOWWINDOW, 1, 0},
      {h, WM_ENABLE, 0, 0},
      {h, WM_MOVE, 0, PackPoint({5, 6})},
      {h, WM_SIZE, SIZE_RESTORED, static_cast<LParam>(PackWords(20, 40))},
      {h, WM_SIZE, SIZE_RESTORED, static_cast<LParam>(PackWords(25, 40))},
      {h, WM_MOVE, 0, PackPoint({1, 2})},
      {h, WM_SIZE, SIZE_MINIMIZED, 0},
      {h, WM_SIZE, SIZE_RESTORED, static_cast<LParam>(PackWords(25, 40))},
      {h, WM_SHOWWINDOW, 0, 0},
  };
  EXPECT_EQ(window.received, expected);
  EXPECT_FALSE(window.IsVisible());
  EXPECT_FALSE(window.IsEnabled());
  // Minimizing and restoring leave the stored rectangle unchanged.
  EXPECT_EQ(window.WindowRect(), (Rect{1, 2, 26, 42}));

  // Setting what is already set says nothing.
  window.received.clear();
  window.SetVisible(false);
  window.SetEnabled(false);
  window.SetWindowRect(Rect{1, 2, 26, 42});
  EXPECT_TRUE(window.received.empty());
}

TEST_F(WindowTest, TopLevelWindowsKeepTheTopMostBandAbove) {
  RecordingWindow a, b, topMost, c;
  ASSERT_TRUE(a.Create(u"", Rect{}));
  ASSERT_TRUE(topMost.Create(u"", Rect{}, 0, 0, 0, WS_EX_TOPMOST));
  ASSERT_TRUE(b.Create(u"", Rect{}));
  ASSERT_TRUE(c.Create(u"", Rect{}));
  // TopLevels lists windows from bottom to top, so the top-most band sits at the end.
  const auto order = [] { return WindowTree::Instance().TopLevels(); };
  EXPECT_EQ(order(),
            (std::vector<WindowHandle>{a.Handle(), b.Handle(), c.Handle(), topMost.Handle()}));
  // BringToTop lifts `a` to the top of the normal band, still below the band. A window leaving the
  // top-most band then lands at the top of the normal band, above `a`.
  a.BringToTop();
  topMost.SetTopMost(false);
  EXPECT_EQ(order(),
            (std::vector<WindowHandle>{b.Handle(), c.Handle(), a.Handle(), topMost.Handle()}));
  // b is now the only top-most window, so it goes to the end.
  b.SetTopMost(true);
  EXPECT_EQ(order(),
            (std::vector<WindowHandle>{c.Handle(), a.Handle(), topMost.Handle(), b.Handle()}));
}

}  // namespace
}  // namespace platform::test
