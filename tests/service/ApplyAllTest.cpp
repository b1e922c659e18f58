/*
 * Posts the service's apply message with each part value and checks the device reports it sends:
 * how many, which head reports come first, the key-map header, and the pause after it. It also
 * checks the progress steps recorded for the loading window. Further tests check that a loading
 * dialog owned by another program receives the end message, and that an apply without a keyboard
 * sends nothing yet still runs all progress steps.
 */
#include <gtest/gtest.h>

#include "model/FixedText.h"
#include "platform/MessageIds.h"
#include "protocol/ServiceMessages.h"
#include "protocol/WindowTitles.h"
#include "tests/service/ServiceFixture.h"
#include "tests/support/Pump.h"

namespace service_test {
namespace {

constexpr int kMacroKey = 13;

class ApplyAllTest : public ServiceFixture {};

TEST_F(ApplyAllTest, EachPartSendsItsReportsInOrderWithTheLoadingWindow) {
  WriteProfile(0, [](store::ProfileBlock& block) {
    block.lightInfo.effect = 3;  // device code 8
    block.lightInfo.brightness = 2;
    block.lightInfo.speed = 1;
    block.lightInfo.colorOption = 5;
    block.buttonInfo[kMacroKey].code = 512;
    block.buttonInfo[kMacroKey].repeat = 1;
  });
  WriteSetting(u"Sleep", 2);
  StartService();
  const Report lighting{0x0A, 0x0A, 0x08, 0x02, 0x01, 0x05};
  const Report sleepOn{0x0A, 0x90, 0x01};
  const Report macroHeader{0x0A, 0x05, 0x01, kMacroKey + 1, 0x01};
  const Report keyMapHeader{0x0A, 0x04, 0x01};
  struct Case {
    int part;
    std::vector<Report> heads;  // reports before the data chunks
    std::size_t total;
  } cases[] = {
      {0, {kRefresh, sleepOn, lighting, macroHeader}, 4 + 41 + 1 + 20},
      {1, {kRefresh, macroHeader}, 2 + 41 + 1 + 20},
      {2, {kRefresh, lighting}, 2},
      {7, {kRefresh}, 1},
  };
  for (const Case& c : cases) {
    // Reports, progress steps and pauses are cleared per case, so each case sees only its own
    // apply.
    ClearReports();
    loadingSteps.clear();
    pacer.pauses.clear();
    // The part travels in wParam.
    platform::PostToWindow(service->Handle(), protocol::kMsgApply,
                           static_cast<platform::WParam>(c.part), 0);
    testsupport::PumpUntilIdle();
    const std::vector<Report> reports = Reports();
    ASSERT_EQ(reports.size(), c.total) << "part " << c.part;
    EXPECT_EQ(std::vector<Report>(reports.begin(), reports.begin() + c.heads.size()), c.heads)
        << "part " << c.part;
    const bool keys = c.part == 0 || c.part == 1;
    if (keys) {
      EXPECT_EQ(reports[reports.size() - 21], keyMapHeader);
      // The last pause the pacer recorded is the 200 that follows the key map.
      EXPECT_EQ(pacer.pauses.back(), 200u) << "the pause after the key map";
    }
    // Parts that send keys add the 90 step. Every sequence ends with −1.
    const std::vector<int> steps = keys ? std::vector<int>{0, 20, 30, 60, 80, 90, 100, -1}
                                        : std::vector<int>{0, 20, 30, 60, 80, 100, -1};
    EXPECT_EQ(loadingSteps, steps) << "part " << c.part;
  }
}

TEST_F(ApplyAllTest, LoadingDialogOfAnotherProgramHearsTheEnd) {
  StandInWindow loading(protocol::kLoadingDialogTitle);
  StartService();
  platform::PostToWindow(service->Handle(), protocol::kMsgApply, 2, 0);
  testsupport::PumpUntilIdle();
  // Of the messages at or above WM_USER, the window receives only kMsgApply with both parameters
  // zero.
  EXPECT_EQ(loading.DeliveriesFrom(platform::WM_USER),
            (std::vector<Delivery>{{protocol::kMsgApply, 0, 0}}));
}

TEST_F(ApplyAllTest, RunsWithoutAKeyboard) {
  keyboard.Unplug();
  StartService();
  platform::PostToWindow(service->Handle(), protocol::kMsgApply, 0, 0);
  testsupport::PumpUntilIdle();
  // Without a keyboard no report goes out, but the progress steps still match a part-0 apply.
  EXPECT_TRUE(Reports().empty());
  EXPECT_EQ(loadingSteps, (std::vector<int>{0, 20, 30, 60, 80, 90, 100, -1}));
}

}  // namespace
}  // namespace service_test
