#include "platform/ProcessLink.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/DebugOutput.h"
#include "platform/DecimalText.h"
#include "platform/FileIo.h"
#include "platform/RuntimeFolder.h"
#include "platform/Window.h"
#include "platform/WindowTree.h"

namespace platform {

namespace {

constexpr int kDatagramsPerCall = 16;
constexpr int kPresencePatienceMs = 500;

std::string PidFile(const std::string& folder, pid_t pid, const char* suffix) {
  return folder + std::to_string(pid) + suffix;
}

void RemoveLeftovers(const std::string& folder, pid_t pid) {
  unlink(PidFile(folder, pid, ".windows").c_str());
  unlink(PidFile(folder, pid, ".sock").c_str());
}

bool FillAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

bool SameFile(int fd, const std::string& path) {
  struct stat opened {
  }, named{};
  return fstat(fd, &opened) == 0 && lstat(path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// The presence lock may be removed by a reader that took it for a dead process's
// leftover (same pid, earlier life) between our open and our flock; lock until the
// file we hold is the one under the name. A holder that keeps it (a process with our
// number in another pid namespace sharing the folder, or one stopped while it checked
// us) is waited for only briefly: this process then stays unreachable rather than hung.
int TakePresenceLock(const std::string& path) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    FileDescriptor fd(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd.IsOpen()) return -1;
    if (const int error = LockWithin(fd.Get(), kPresencePatienceMs)) {
      std::fprintf(stderr, "pv37: another process holds \"%s\" (%s); this one cannot be reached\n",
                   path.c_str(), std::strerror(error));
      return -1;
    }
    if (SameFile(fd.Get(), path)) return fd.Release();
  }
  return -1;
}

void DetachAtExit() { ProcessLink::Instance().Detach(); }

std::atomic<pid_t> g_processId{0};

void ForgetProcessId() { g_processId.store(0, std::memory_order_relaxed); }

}  // namespace

pid_t ProcessLink::ProcessId() {
  pid_t pid = g_processId.load(std::memory_order_relaxed);
  if (pid == 0) {
    static const bool forgetInChild = pthread_atfork(nullptr, nullptr, ForgetProcessId) == 0;
    pid = getpid();
    if (forgetInChild) g_processId.store(pid, std::memory_order_relaxed);
  }
  return pid;
}

ProcessLink& ProcessLink::Instance() {
  // Never freed: threads may still post while the process exits. Its files are removed
  // at exit so other processes stop finding its windows at once.
  static ProcessLink* const instance = [] {
    auto* link = new ProcessLink();
    std::atexit(DetachAtExit);
    // A thread may be attaching again (the folder was removed) when another forks; the
    // child must not inherit the mutex locked by a thread it does not have.
    pthread_atfork([] { Instance().m_mutex.lock(); }, [] { Instance().m_mutex.unlock(); },
                   [] { Instance().m_mutex.unlock(); });
    return link;
  }();
  return *instance;
}

void ProcessLink::Detach() {
  std::lock_guard lock(m_mutex);
  DetachLocked();
}

std::string ProcessLink::Folder() {
  const char* value = std::getenv("XDG_RUNTIME_DIR");
  // A value no environment variable can hold marks "unset", so unsetting is a change.
  const std::string key = value != nullptr ? value : std::string(1, '\0');
  std::lock_guard lock(m_mutex);
  if (!m_folderResolved || key != m_folderKey) {
    m_folder = RuntimeFolder();
    m_folderKey = key;
    m_folderResolved = true;
  }
  return m_folder;
}

bool ProcessLink::Attach() {
  const std::string folder = Folder();
  std::lock_guard lock(m_mutex);
  const pid_t pid = ProcessId();
  if (!folder.empty() && folder == m_attachedFolder && pid == m_attachedPid) return true;
  DetachLocked();
  if (folder.empty()) return false;

  const int lockFd = TakePresenceLock(PidFile(folder, pid, ".lock"));
  if (lockFd < 0) return false;
  const std::string socketPath = PidFile(folder, pid, ".sock");
  sockaddr_un address;
  const int socketFd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  const int on = 1;
  // An earlier process with our id may have left its table and socket behind.
  RemoveLeftovers(folder, pid);
  if (socketFd < 0 || !FillAddress(socketPath, address) ||
      setsockopt(socketFd, SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0 ||
      bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    DebugTrace("platform: cannot bind %s: %s\n", socketPath.c_str(), std::strerror(errno));
    if (socketFd >= 0) close(socketFd);
    unlink(PidFile(folder, pid, ".lock").c_str());
    close(lockFd);
    return false;
  }
  m_userId = getuid();
  if (!StartReader(socketFd, folder, pid)) {
    DebugTrace("platform: cannot start reading %s: %s\n", socketPath.c_str(), std::strerror(errno));
    close(socketFd);
    unlink(socketPath.c_str());
    unlink(PidFile(folder, pid, ".lock").c_str());
    close(lockFd);
    return false;
  }
  m_lockFd = lockFd;
  m_socketFd = socketFd;
  m_attachedFolder = folder;
  m_attachedPid = pid;
  return true;
}

bool ProcessLink::StartReader(int socketFd, const std::string& folder, pid_t pid) {
  FileDescriptor stop(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  // The folder is watched so that a process whose folder was removed comes back in a new
  // one instead of silently receiving nothing.
  FileDescriptor watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  if (!stop.IsOpen() || !watch.IsOpen() ||
      inotify_add_watch(watch.Get(), folder.c_str(), IN_DELETE_SELF | IN_MOVE_SELF | IN_DELETE) < 0)
    return false;
  // Marked running before the thread starts: a thread that ends at once (its folder already
  // gone) clears the mark itself, and StopReader must never wait for a mark set after that.
  {
    std::lock_guard lock(m_readerMutex);
    m_readerRunning = true;
    m_readerPid = ProcessId();
  }
  try {
    std::thread([this, socketFd, stopFd = stop.Get(), watchFd = watch.Get(),
                 socketName = DecimalTextUtf8(pid) + ".sock"] {
      ReadUntilStopped(socketFd, stopFd, FileDescriptor(watchFd), socketName);
    }).detach();
    watch.Release();
  } catch (const std::system_error& error) {
    std::lock_guard lock(m_readerMutex);
    m_readerRunning = false;
    errno = error.code().value();
    return false;
  }
  // Detached, not joined: a forked child has a copy of this object but not the thread.
  m_stopFd = stop.Release();
  return true;
}

void ProcessLink::StopReader() {
  if (m_stopFd < 0) return;
  if (m_readerPid == ProcessId()) {
    const std::uint64_t one = 1;
    while (write(m_stopFd, &one, sizeof one) < 0 && errno == EINTR) {
    }
    std::unique_lock lock(m_readerMutex);
    m_readerEnded.wait(lock, [&] { return !m_readerRunning; });
  }
  close(m_stopFd);
  m_stopFd = -1;
  m_readerRunning = false;
}

void ProcessLink::ReadUntilStopped(int socketFd, int stopFd, FileDescriptor watch,
                                   const std::string& socketName) {
  pollfd fds[3] = {{socketFd, POLLIN, 0}, {stopFd, POLLIN, 0}, {watch.Get(), POLLIN, 0}};
  bool lost = false;
  while (!lost) {
    if (poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[1].revents != 0) break;
    if (fds[0].revents != 0) Receive(socketFd);
    if (fds[2].revents != 0) lost = FolderLost(watch.Get(), socketName);
  }
  {
    std::lock_guard lock(m_readerMutex);
    m_readerRunning = false;
    m_readerEnded.notify_all();
  }
  // Attaching again waits for this thread to end, so it runs on a thread of its own.
  if (lost) std::thread([this] { Restore(); }).detach();
}

bool ProcessLink::FolderLost(int watch, const std::string& socketName) {
  alignas(inotify_event) char buffer[4096];
  bool lost = false;
  for (;;) {
    const ssize_t n = read(watch, buffer, sizeof buffer);
    if (n <= 0) return lost;
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if ((event->mask & (IN_DELETE_SELF | IN_MOVE_SELF)) != 0 ||
          (event->len > 0 && socketName == event->name))
        lost = true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}

void ProcessLink::Restore() {
  {
    std::lock_guard lock(m_mutex);
    m_folderResolved = false;
    DetachLocked();
  }
  std::fprintf(stderr, "pv37: the runtime folder was removed; making it again\n");
  if (Attach()) WindowTree::Instance().Publish();
}

void ProcessLink::DetachLocked() {
  StopReader();
  if (m_socketFd >= 0) close(m_socketFd);
  m_socketFd = -1;
  if (m_lockFd >= 0) {
    // A forked child shares the parent's lock and files; only their owner removes them.
    if (m_attachedPid == ProcessId()) {
      RemoveLeftovers(m_attachedFolder, m_attachedPid);
      unlink(PidFile(m_attachedFolder, m_attachedPid, ".lock").c_str());
    }
    close(m_lockFd);
    m_lockFd = -1;
  }
  m_attachedFolder.clear();
  m_attachedPid = 0;
}

int ProcessLink::SenderSocket() {
  int fd = m_senderFd.load();
  if (fd >= 0) return fd;
  const int created = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (created < 0) return -1;
  if (m_senderFd.compare_exchange_strong(fd, created)) return created;
  close(created);
  return fd;
}

bool ProcessLink::SendTo(pid_t pid, const WireMessage& message) {
  const std::string folder = Folder();
  sockaddr_un address;
  if (folder.empty() || !FillAddress(PidFile(folder, pid, ".sock"), address)) return false;
  const int fd = SenderSocket();
  if (fd < 0) return false;
  ssize_t sent;
  do {
    sent = sendto(fd, &message, sizeof message, MSG_NOSIGNAL | MSG_DONTWAIT,
                  reinterpret_cast<const sockaddr*>(&address), sizeof address);
  } while (sent < 0 && errno == EINTR);
  if (sent < 0 && errno == EAGAIN) return WaitToSend(pid, address, message);
  if (sent == static_cast<ssize_t>(sizeof message)) {
    std::lock_guard lock(m_stalledMutex);
    m_stalled.erase(pid);
  }
  return sent == static_cast<ssize_t>(sizeof message);
}

// The receiver's socket is full: its reading thread is behind (a burst) or not running
// (the process is stopped). Only a connected socket can wait for room, so one is made
// for the wait; a receiver that stayed full before gets no wait at all.
bool ProcessLink::WaitToSend(pid_t pid, const sockaddr_un& address, const WireMessage& message) {
  {
    std::lock_guard lock(m_stalledMutex);
    if (m_stalled.contains(pid)) return false;
  }
  FileDescriptor connected(socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!connected.IsOpen() ||
      connect(connected.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    return false;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kSendPatienceMs);
  for (;;) {
    if (send(connected.Get(), &message, sizeof message, MSG_NOSIGNAL | MSG_DONTWAIT) ==
        static_cast<ssize_t>(sizeof message))
      return true;
    if (errno != EAGAIN && errno != EINTR) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd room{connected.Get(), POLLOUT, 0};
    if (left.count() <= 0 || poll(&room, 1, static_cast<int>(left.count())) == 0) break;
  }
  DebugTrace("platform: process %d takes no messages; dropped until it does\n", pid);
  std::lock_guard lock(m_stalledMutex);
  m_stalled.insert(pid);
  return false;
}

void ProcessLink::Receive(int fd) {
  const uid_t userId = m_userId.load();
  const std::uint64_t ownPid = static_cast<std::uint64_t>(ProcessId());
  // One call takes a whole burst, and a lone datagram costs no extra call to find the
  // socket empty.
  struct Slot {
    alignas(WireMessage) char buffer[sizeof(WireMessage) * 2];
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
    iovec part;
  };
  Slot slots[kDatagramsPerCall];
  mmsghdr headers[kDatagramsPerCall];
  for (;;) {
    for (int i = 0; i < kDatagramsPerCall; ++i) {
      slots[i].part = iovec{slots[i].buffer, sizeof slots[i].buffer};
      headers[i] = mmsghdr{};
      headers[i].msg_hdr.msg_iov = &slots[i].part;
      headers[i].msg_hdr.msg_iovlen = 1;
      headers[i].msg_hdr.msg_control = slots[i].control;
      headers[i].msg_hdr.msg_controllen = sizeof slots[i].control;
    }
    const int count = recvmmsg(fd, headers, kDatagramsPerCall,
                               MSG_DONTWAIT | MSG_TRUNC | MSG_CMSG_CLOEXEC, nullptr);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    for (int i = 0; i < count; ++i) {
      msghdr& header = headers[i].msg_hdr;
      const ucred* sender = nullptr;
      for (cmsghdr* c = CMSG_FIRSTHDR(&header); c != nullptr; c = CMSG_NXTHDR(&header, c)) {
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_CREDENTIALS &&
            c->cmsg_len == CMSG_LEN(sizeof(ucred))) {
          sender = reinterpret_cast<const ucred*>(CMSG_DATA(c));
        }
      }
      if (sender == nullptr || sender->uid != userId) {
        DebugTrace("platform: dropped a datagram from another user\n");
        continue;
      }
      // With MSG_TRUNC the length is the datagram's own, so an oversized one is refused.
      const std::optional<WireMessage> message = DecodeWireMessage(
          slots[i].buffer,
          (header.msg_flags & MSG_TRUNC) != 0 ? sizeof slots[i].buffer + 1 : headers[i].msg_len);
      if (!message || (message->window != kBroadcast && message->window >> 32 != ownPid)) {
        DebugTrace("platform: dropped a malformed datagram\n");
        continue;
      }
      WindowTree::Instance().DeliverFromOtherProcess(*message);
    }
    if (count < kDatagramsPerCall) return;
  }
}

bool ProcessLink::Publish(const std::string& tableBytes) {
  std::lock_guard lock(m_mutex);
  if (m_attachedFolder.empty() || m_attachedPid != ProcessId()) return false;
  return ReplaceFile(PidFile(m_attachedFolder, m_attachedPid, ".windows"), tableBytes, nullptr,
                     0600) == 0;
}

bool ProcessLink::IsAlive(pid_t pid) {
  const std::string folder = Folder();
  if (folder.empty()) return false;
  const std::string lockPath = PidFile(folder, pid, ".lock");
  const int fd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    if (errno == ENOENT) RemoveLeftovers(folder, pid);
    return false;
  }
  if (flock(fd, LOCK_SH | LOCK_NB) != 0) {
    close(fd);
    return true;
  }
  // Nobody holds it: the process is gone. Remove its files while holding the lock, so a
  // new process with the same id cannot be mistaken for it.
  if (SameFile(fd, lockPath)) {
    RemoveLeftovers(folder, pid);
    unlink(lockPath.c_str());
  }
  close(fd);
  return false;
}

std::vector<pid_t> ProcessLink::OtherLiveProcesses() {
  std::vector<pid_t> processes;
  const std::string folder = Folder();
  if (folder.empty()) return processes;
  DIR* directory = opendir(folder.c_str());
  if (directory == nullptr) return processes;
  const pid_t ownPid = ProcessId();
  std::vector<pid_t> candidates;
  while (const dirent* entry = readdir(directory)) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(entry->d_name, &end, 10);
    if (errno == 0 && end != entry->d_name && std::strcmp(end, ".lock") == 0 && value > 0 &&
        value <= 0x7FFFFFFF && value != ownPid && entry->d_name[0] != '+' &&
        entry->d_name[0] != '-' && entry->d_name[0] != ' ') {
      candidates.push_back(static_cast<pid_t>(value));
    }
  }
  closedir(directory);
  for (const pid_t pid : candidates) {
    if (IsAlive(pid)) processes.push_back(pid);
  }
  return processes;
}

}  // namespace platform
