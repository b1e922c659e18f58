#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/desktop/RepeatDelay.h"

extern char** environ;

namespace {

TEST(RepeatDelayTest, LevelsRunFromTheShortestToTheLongestDelay) {
  EXPECT_EQ(platform::RepeatDelayLevelMs(0), 250);
  EXPECT_EQ(platform::RepeatDelayLevelMs(3), 1000);
  EXPECT_EQ(platform::RepeatDelayLevelMs(9), 1000);
  EXPECT_EQ(platform::RepeatDelayLevelMs(-1), 250);
}

TEST(RepeatDelayTest, WithoutADisplayTheRequestIsOnlyRecorded) {
  const char* display = std::getenv("DISPLAY");
  const std::string saved = display ? display : "";
  unsetenv("DISPLAY");
  EXPECT_FALSE(platform::SetKeyboardRepeatDelay(2));
  EXPECT_FALSE(platform::KeyboardRepeatDelayMs().has_value());
  if (display) setenv("DISPLAY", saved.c_str(), 1);
}

// On a private X server the delay is the one asked for.
TEST(RepeatDelayTest, X11DisplayTakesTheDelay) {
  int ready[2];
  ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char program[] = "Xvfb";
  char displayFd[] = "-displayfd";
  char three[] = "3";
  // A desktop always has clients; without them Xvfb would reset its settings between two.
  char noReset[] = "-noreset";
  char* argv[] = {program, displayFd, three, noReset, nullptr};
  pid_t server = -1;
  const int spawned = posix_spawnp(&server, "Xvfb", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(ready[1]);
  if (spawned != 0) {
    close(ready[0]);
    GTEST_SKIP() << "no Xvfb";
  }
  std::string number;
  pollfd entry{ready[0], POLLIN, 0};
  char chunk[16];
  while (number.find('\n') == std::string::npos && poll(&entry, 1, 10000) > 0) {
    const ssize_t n = read(ready[0], chunk, sizeof chunk);
    if (n <= 0) break;
    number.append(chunk, static_cast<std::size_t>(n));
  }
  close(ready[0]);
  ASSERT_NE(number.find('\n'), std::string::npos) << "Xvfb did not say its display";
  const char* display = std::getenv("DISPLAY");
  const std::string saved = display ? display : "";
  setenv("DISPLAY", (":" + number.substr(0, number.find('\n'))).c_str(), 1);
  EXPECT_TRUE(platform::SetKeyboardRepeatDelay(1));
  EXPECT_EQ(platform::KeyboardRepeatDelayMs(), 500);
  EXPECT_TRUE(platform::SetKeyboardRepeatDelay(3));
  EXPECT_EQ(platform::KeyboardRepeatDelayMs(), 1000);
  if (display) {
    setenv("DISPLAY", saved.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
}

}  // namespace
