/*
 * Presents a separate virtual keyboard program, reached over a socket link, as a HID backend. One
 * reader thread alternates between ServeLink, which turns the program's opened, closed, input and
 * write-result packets into listener calls, and AwaitProgram, which reconnects after LinkLost has
 * announced every open interface closed. Write runs on the caller's thread, sends one packet and
 * blocks on m_answered until the reader stores the answer in m_answer. m_link counts connections,
 * so a waiting write can tell that its link went away, and the eventfd m_wake ends the thread's
 * polls on Stop.
 */
#include "platform/hid/internal/RemoteVirtualBackend.h"

#include <errno.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/DebugOutput.h"
#include "platform/hid/VirtualLink.h"

namespace tarnwick {
namespace {

// A keyboard answers a write at once; a program that does not is treated as unplugged.
constexpr std::chrono::seconds kAnswerTimeout{2};
// While the program is away it is tried again after these pauses, doubling from the first to
// the longest; its socket appearing in the folder cuts a pause short.
constexpr std::chrono::milliseconds kFirstRetry{100};
constexpr std::chrono::milliseconds kLongestRetry{5000};

// Folder holding the socket, for the inotify watch: "dir/kbd" gives "dir", "/kbd" gives "/", and a
// bare "kbd" gives ".".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// File-name part compared with inotify event names: "dir/kbd" gives "kbd".
std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// An empty path means the default from VirtualKeyboardSocketPath. Null when
// ConnectToVirtualKeyboard gives no descriptor. The path is kept so the thread reconnects to the
// same place.
std::unique_ptr<RemoteVirtualBackend> RemoteVirtualBackend::Connect(const std::string& socketPath) {
  std::string path = socketPath.empty() ? VirtualKeyboardSocketPath() : socketPath;
  const int fd = ConnectToVirtualKeyboard(path, LinkType::kHelloBackend);
  if (fd < 0) return nullptr;
  return std::unique_ptr<RemoteVirtualBackend>(new RemoteVirtualBackend(std::move(path), fd));
}

// The eventfd can fail here; Start then refuses to run.
RemoteVirtualBackend::RemoteVirtualBackend(std::string socketPath, int socket)
    : m_path(std::move(socketPath)),
      m_wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      m_socket(socket) {}

RemoteVirtualBackend::~RemoteVirtualBackend() { Stop(); }

bool RemoteVirtualBackend::Start(HidBackendListener& listener) {
  if (!m_wake.IsOpen()) return false;
  m_listener = &listener;
  m_thread = std::thread([this] { Run(); });
  return true;
}

// Does nothing unless a thread was started. The wake makes the thread's current poll return, in
// ServeLink or in AwaitProgram, so the thread exits. Afterwards the link is dropped and m_link
// bumped, so a Write still waiting returns kDeviceGone; open interfaces are not announced closed.
void RemoteVirtualBackend::Stop() {
  if (!m_thread.joinable()) return;
  const std::uint64_t one = 1;
  (void)!write(m_wake.Get(), &one, sizeof one);
  m_thread.join();
  {
    std::lock_guard lock(m_mutex);
    m_socket.Reset();
    ++m_link;
    m_open.clear();
  }
  m_answered.notify_all();
}

// Oversized reports fail without touching the link. m_writeMutex, taken before m_mutex, lets one
// write at a time own the single m_answer slot; wait_for releases m_mutex while waiting so the
// reader can store the answer.
WriteResult RemoteVirtualBackend::Write(std::uint32_t deviceId,
                                        std::span<const std::uint8_t> report) {
  if (report.size() > kMaxLinkPayload) return WriteResult::kFailed;
  std::lock_guard writeLock(m_writeMutex);
  std::unique_lock lock(m_mutex);
  if (!m_socket.IsOpen() || !m_open.count(deviceId)) return WriteResult::kDeviceGone;
  // Snapshot of the connection count. If LinkLost, Stop or a reconnect changes it during the wait,
  // the answer belongs to no live link and the write reports kDeviceGone.
  const std::uint64_t link = m_link;
  m_answer.reset();
  LinkHeader header{};
  header.type = static_cast<std::uint8_t>(LinkType::kWrite);
  header.deviceId = deviceId;
  const bool sent = SendLinkPacket(m_socket.Get(), header, report);
  // A failed send, or no answer within kAnswerTimeout, ends the link. The shutdown hits only the
  // socket this write used, never one reconnected meanwhile.
  if (!sent || !m_answered.wait_for(lock, kAnswerTimeout,
                                    [&] { return m_answer.has_value() || m_link != link; })) {
    // The reading thread sees the link end and announces the interfaces closed.
    if (m_link == link) shutdown(m_socket.Get(), SHUT_RDWR);
    return WriteResult::kDeviceGone;
  }
  return m_link == link ? m_answer.value_or(WriteResult::kDeviceGone) : WriteResult::kDeviceGone;
}

void RemoteVirtualBackend::Run() {
  std::vector<std::uint8_t> packet;
  for (;;) {
    int socket;
    {
      std::lock_guard lock(m_mutex);
      // Read under the lock and then used without it; only this thread, and Stop after join,
      // replace m_socket.
      socket = m_socket.Get();
    }
    // With no socket the thread goes straight to waiting for the program.
    if (socket >= 0) {
      if (!ServeLink(socket, packet)) return;
      LinkLost();
    }
    if (!AwaitProgram()) return;
  }
}

bool RemoteVirtualBackend::ServeLink(int socket, std::vector<std::uint8_t>& packet) {
  for (;;) {
    pollfd fds[2] = {{m_wake.Get(), POLLIN, 0}, {socket, POLLIN, 0}};
    // A poll error other than EINTR is treated like a lost link.
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return true;
    }
    // The wake is checked before the socket, so Stop wins even when packets are pending.
    if (fds[0].revents) return false;
    LinkHeader header;
    std::span<const std::uint8_t> payload;
    // A failed receive counts as the link lost.
    if (!ReceiveLinkPacket(socket, packet, header, payload)) return true;
    switch (static_cast<LinkType>(header.type)) {
      case LinkType::kOpened: {
        const HidInterfaceInfo info{header.deviceId,  header.vendorId, header.productId,
                                    header.usagePage, header.usage,    header.firmwareVersion};
        // Only interfaces the listener wants enter m_open, so only their closings are announced,
        // and writes to any other ID return kDeviceGone.
        if (!m_listener->Wants(info)) break;
        {
          std::lock_guard lock(m_mutex);
          m_open.insert(info.deviceId);
        }
        m_listener->InterfaceOpened(info);
        break;
      }
      case LinkType::kClosed: {
        // A closing for an unknown or unwanted ID is not announced.
        bool wasOpen;
        {
          std::lock_guard lock(m_mutex);
          wasOpen = m_open.erase(header.deviceId) > 0;
        }
        if (wasOpen) m_listener->InterfaceClosed(header.deviceId);
        break;
      }
      case LinkType::kInput:
        m_listener->InputReport(header.deviceId, payload);
        break;
      case LinkType::kWriteResult: {
        std::lock_guard lock(m_mutex);
        // A result byte above 2 is clamped to 2 before the cast, e.g. 9 becomes 2; the notify
        // wakes the waiting Write.
        m_answer = static_cast<WriteResult>(std::min<std::uint8_t>(header.result, 2));
        m_answered.notify_all();
        break;
      }
      // Unknown packet types are skipped and the link stays up.
      default:
        break;
    }
  }
}

// Empties m_open into a local set and bumps m_link under the lock, and wakes any waiting write so
// it returns kDeviceGone. Each interface is then announced closed outside the lock, so listener
// calls can reach Write.
void RemoteVirtualBackend::LinkLost() {
  std::set<std::uint32_t> open;
  {
    std::lock_guard lock(m_mutex);
    m_socket.Reset();
    ++m_link;
    open.swap(m_open);
  }
  m_answered.notify_all();
  platform::DebugTrace(
      "Tarnwick: the virtual keyboard program went away; waiting for it to come back\n");
  for (std::uint32_t id : open) m_listener->InterfaceClosed(id);
}

bool RemoteVirtualBackend::AwaitProgram() {
  // The folder is watched only while the program is away, from before the first attempt on,
  // so a return between the two is not missed. The watch only hurries the return; without one
  // (no inotify instance left) the retries still find the program.
  platform::FileDescriptor folderWatch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  if (folderWatch.IsOpen() &&
      inotify_add_watch(folderWatch.Get(), FolderOf(m_path).c_str(), IN_CREATE | IN_MOVED_TO) < 0) {
    folderWatch.Reset();
  }
  // The first attempt is made at once. Timeouts then give pauses of 100, 200, 400, 800, 1600 and
  // 3200 ms, then 5000 ms each, with an attempt after each pause.
  std::chrono::milliseconds pause = kFirstRetry;
  bool tryNow = true;
  for (;;) {
    if (tryNow) {
      const int fd = ConnectToVirtualKeyboard(m_path, LinkType::kHelloBackend);
      if (fd >= 0) {
        std::lock_guard lock(m_mutex);
        m_socket.Reset(fd);
        ++m_link;
        platform::DebugTrace("Tarnwick: the virtual keyboard program is back\n");
        return true;
      }
    }
    pollfd fds[2] = {{m_wake.Get(), POLLIN, 0}, {folderWatch.Get(), POLLIN, 0}};
    const int ready = poll(fds, 2, static_cast<int>(pause.count()));
    // Any poll error except EINTR, or a wake, ends the waiting with false.
    if (ready < 0 && errno != EINTR) return false;
    if (fds[0].revents) return false;
    // A timeout means no folder event arrived: try again and double the pause, up to
    // kLongestRetry.
    if (ready == 0) {
      tryNow = true;
      pause = std::min(pause * 2, kLongestRetry);
    } else {
      // A folder event brings an attempt at once only when it names the socket's file; otherwise
      // the next poll waits the full pause again. An event does not reset the pause.
      tryNow = (fds[1].revents & POLLIN) && SocketAppeared(folderWatch.Get());
    }
  }
}

// Drains every queued event on the non-blocking watch, so old events do not wake the next poll.
// Each record is a header followed by len name bytes, which is why offset steps by both. Events
// without a name never match.
bool RemoteVirtualBackend::SocketAppeared(int folderWatch) {
  const std::string name = NameOf(m_path);
  bool appeared = false;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t length = read(folderWatch, buffer, sizeof buffer);
    if (length <= 0) return appeared;
    for (ssize_t offset = 0; offset < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
      if (event->len > 0 && name == event->name) appeared = true;
      offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}

}  // namespace tarnwick
