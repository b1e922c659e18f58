#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileDescriptor.h"
#include "platform/RuntimeFolder.h"
#include "platform/hid/VirtualLink.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "tests/virtual-keyboard/ServedKeyboard.h"
#include "tools/virtual-keyboard/VirtualKeyboardControl.h"

namespace virtual_keyboard {
namespace {

// A socket bound at `path` that does not listen: what a program leaves behind when it dies,
// and what a starting program has made before it listens.
platform::FileDescriptor BoundSocket(const std::string& path) {
  platform::FileDescriptor fd(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  EXPECT_EQ(bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  return fd;
}

ino_t InodeAt(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class SocketClaimTest : public ::testing::Test {
 protected:
  testsupport::TempFolder folder;
  const std::string path = folder.Join("virtual-keyboard");
};

// The race a second "run" used to win: the first has claimed the path and bound its socket but
// does not listen yet, and the second must not take the path from it.
TEST_F(SocketClaimTest, SecondServerIsRefusedWhileTheFirstIsStarting) {
  platform::FileDescriptor lock(open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  ASSERT_EQ(flock(lock.Get(), LOCK_EX | LOCK_NB), 0);
  const platform::FileDescriptor starting = BoundSocket(path);
  const ino_t before = InodeAt(path);

  tarnwick::VirtualKeyboard keyboard;
  VirtualKeyboardServer second(keyboard);
  std::string error;
  EXPECT_FALSE(second.Listen(path, error));
  EXPECT_NE(error.find("already running at " + path), std::string::npos) << error;
  EXPECT_EQ(InodeAt(path), before) << "the first program's socket is left where it was";
}

TEST_F(SocketClaimTest, SecondServerNamesTheRunningOne) {
  ServedKeyboard first(path);
  ASSERT_TRUE(first.Listening()) << first.Error();
  tarnwick::VirtualKeyboard keyboard;
  VirtualKeyboardServer second(keyboard);
  std::string error;
  EXPECT_FALSE(second.Listen(path, error));
  EXPECT_EQ(error, "another virtual keyboard (process " + std::to_string(getpid()) +
                       ") is already running at " + path);
  EXPECT_TRUE(SendVirtualKeyboardCommand(path, "state").ok) << "the first still serves";
}

TEST_F(SocketClaimTest, SocketOfAProgramThatIsGoneIsReplaced) {
  { const platform::FileDescriptor left = BoundSocket(path); }
  ServedKeyboard server(path);
  ASSERT_TRUE(server.Listening()) << server.Error();
  EXPECT_TRUE(SendVirtualKeyboardCommand(path, "state").ok);
}

TEST_F(SocketClaimTest, AnythingButASocketAtThePathIsLeftAlone) {
  testsupport::WriteBytes(path, "notes");
  ServedKeyboard server(path);
  EXPECT_FALSE(server.Listening());
  EXPECT_NE(server.Error().find("is not a socket"), std::string::npos) << server.Error();
  EXPECT_EQ(testsupport::ReadBytes(path), "notes");
}

TEST_F(SocketClaimTest, PathTooLongForASocketIsRefusedWithTheReason) {
  const std::string longPath = folder.Join(std::string(120, 'k'));
  ServedKeyboard server(longPath);
  EXPECT_FALSE(server.Listening());
  EXPECT_NE(server.Error().find("too long"), std::string::npos) << server.Error();
}

// The runtime folder keeps room for every name the server binds, the temporary one included.
TEST_F(SocketClaimTest, ServesFromTheLongestRuntimeFolderAccepted) {
  testsupport::ScopedEnvironment environment;
  std::string runtime;
  for (std::size_t length = sizeof(sockaddr_un::sun_path); length > folder.Path().size() + 1;
       --length) {
    runtime = folder.Path() + "/" + std::string(length - folder.Path().size() - 1, 'r');
    ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
    environment.Set("XDG_RUNTIME_DIR", runtime);
    if (!platform::CheckRuntimeFolder(getuid()).path.empty()) break;
  }
  const std::string socketPath = tarnwick::VirtualKeyboardSocketPath();
  ASSERT_FALSE(socketPath.empty());
  ServedKeyboard served(socketPath);
  EXPECT_TRUE(served.Listening()) << served.Error();
}

// Servers started together: one wins, and it is the one that answers at the path.
TEST_F(SocketClaimTest, RacingServersLeaveOneReachableWinner) {
  constexpr int kRounds = 10;
  constexpr int kServers = 6;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    const std::string roundPath = folder.Join("race-" + std::to_string(round));
    std::vector<std::unique_ptr<tarnwick::VirtualKeyboard>> keyboards;
    std::vector<std::unique_ptr<VirtualKeyboardServer>> servers;
    for (int i = 0; i < kServers; ++i) {
      keyboards.push_back(std::make_unique<tarnwick::VirtualKeyboard>());
      servers.push_back(std::make_unique<VirtualKeyboardServer>(*keyboards.back()));
    }
    std::atomic<bool> go{false};
    std::vector<char> won(kServers, 0);
    std::vector<std::thread> starters;
    for (int i = 0; i < kServers; ++i) {
      starters.emplace_back([&, i] {
        while (!go.load()) std::this_thread::yield();
        std::string error;
        won[i] = servers[i]->Listen(roundPath, error);
      });
    }
    go.store(true);
    for (std::thread& starter : starters) starter.join();
    ASSERT_EQ(std::count(won.begin(), won.end(), 1), 1);
    const int winner = static_cast<int>(std::find(won.begin(), won.end(), 1) - won.begin());
    std::thread serving([&] { servers[winner]->Run(); });
    keyboards[winner]->Plug();
    const ControlAnswer answer = SendVirtualKeyboardCommand(roundPath, "state");
    EXPECT_NE(answer.text.find("plugged: yes"), std::string::npos) << "the winner answers";
    servers[winner]->Stop();
    serving.join();
  }
}

}  // namespace
}  // namespace virtual_keyboard
