#include <gtest/gtest.h>

#include <optional>

#include "platform/desktop/RepeatDelay.h"
#include "tests/support/PrivateXServer.h"
#include "tests/support/ScopedEnvironment.h"

namespace {

TEST(RepeatDelayTest, LevelsRunFromTheShortestToTheLongestDelay) {
  EXPECT_EQ(platform::RepeatDelayLevelMs(0), 250);
  EXPECT_EQ(platform::RepeatDelayLevelMs(3), 1000);
  EXPECT_EQ(platform::RepeatDelayLevelMs(9), 1000);
  EXPECT_EQ(platform::RepeatDelayLevelMs(-1), 250);
}

TEST(RepeatDelayTest, WithoutADisplayTheRequestIsOnlyRecorded) {
  testsupport::ScopedEnvironment environment;
  environment.Set("DISPLAY", std::nullopt);
  EXPECT_FALSE(platform::SetKeyboardRepeatDelay(2));
  EXPECT_FALSE(platform::KeyboardRepeatDelayMs().has_value());
}

// On a private X server the delay is the one asked for.
TEST(RepeatDelayTest, X11DisplayTakesTheDelay) {
  // A desktop always has clients; without them Xvfb would reset its settings between two.
  const testsupport::PrivateXServer server({"-noreset"});
  if (server.Name().empty()) GTEST_SKIP() << "no Xvfb";
  testsupport::ScopedEnvironment environment;
  environment.Set("DISPLAY", server.Name());
  EXPECT_TRUE(platform::SetKeyboardRepeatDelay(1));
  EXPECT_EQ(platform::KeyboardRepeatDelayMs(), 500);
  EXPECT_TRUE(platform::SetKeyboardRepeatDelay(3));
  EXPECT_EQ(platform::KeyboardRepeatDelayMs(), 1000);
}

}  // namespace
