#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileDescriptor.h"
#include "platform/hid/HidBackend.h"

namespace tarnwick {

// Reaches the virtual keyboard program over its socket. A thread of the backend reads the
// program's announcements and input reports; writes wait for the program's answer. When the
// program goes away its interfaces close, as on an unplug; the thread then tries to reach it
// again (at once when its socket appears, and with a growing pause between attempts), and
// when it is back its interfaces open again, as on a plug.
class RemoteVirtualBackend : public HidBackend {
 public:
  // Null when the program is not running.
  static std::unique_ptr<RemoteVirtualBackend> Connect(const std::string& socketPath = {});
  ~RemoteVirtualBackend() override;

  bool Start(HidBackendListener& listener) override;
  void Stop() override;
  WriteResult Write(std::uint32_t deviceId, std::span<const std::uint8_t> report) override;

 private:
  RemoteVirtualBackend(std::string socketPath, int socket);
  void Run();
  // Reads the link until it is lost (true) or the backend stops (false).
  bool ServeLink(int socket, std::vector<std::uint8_t>& packet);
  void LinkLost();
  // Waits until the program answers again (true) or the backend stops (false).
  bool AwaitProgram();
  // Reads the folder's events; true when the program's socket was among them.
  bool SocketAppeared(int folderWatch);

  const std::string m_path;
  platform::FileDescriptor m_wake;
  HidBackendListener* m_listener = nullptr;
  std::thread m_thread;

  std::mutex m_mutex;  // everything below
  std::condition_variable m_answered;
  platform::FileDescriptor m_socket;  // closed while the link is down
  std::uint64_t m_link = 0;           // counts connections, so a write sees its link go
  std::optional<WriteResult> m_answer;
  std::set<std::uint32_t> m_open;
  std::mutex m_writeMutex;  // one write in flight at a time
};

}  // namespace tarnwick
