#pragma once

#include <sys/types.h>
#include <sys/un.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/FileDescriptor.h"
#include "platform/WireMessage.h"

namespace platform {

// This process's presence in the runtime folder, shared with the user's other processes:
//   "<pid>.lock"    held with flock while the process lives (readers test it to tell a
//                   live process from the leftovers of a dead one),
//   "<pid>.sock"    the datagram socket that receives posts to this process's windows;
//                   a thread of its own drains it into the windows' queues at once, so a
//                   sender never waits on a window thread busy in a long handler,
//   "<pid>.windows" the published table of titled windows, replaced with rename.
class ProcessLink {
 public:
  static ProcessLink& Instance();
  // getpid without a system call on every message; a forked child sees its own id.
  static pid_t ProcessId();

  // Makes this process reachable in the current runtime folder (again after the folder
  // changed). False when the folder is unusable.
  bool Attach();
  // Removes this process's files; it can no longer be found or reached.
  void Detach();

  // Sends one datagram to another process's socket without ever waiting long: a receiver
  // whose socket stays full (stopped, hung) for kSendPatienceMs loses the message, and
  // later ones are dropped at once until it takes one again. False when not delivered.
  bool SendTo(pid_t pid, const WireMessage& message);
  // Long enough for a busy machine's scheduler to run a live receiver's reading thread (a
  // socket holds only ten datagrams, so a burst needs it often); a stopped receiver costs
  // this once, then nothing.
  static constexpr int kSendPatienceMs = 20;

  // Replaces this process's published table; false when not attached.
  bool Publish(const std::string& tableBytes);
  // The current runtime folder, or empty when unusable; checked again only when
  // XDG_RUNTIME_DIR changes.
  std::string Folder();
  // True when `pid` holds its presence lock; leftovers of a dead process are removed.
  bool IsAlive(pid_t pid);
  // Every other live process with a presence in the runtime folder.
  std::vector<pid_t> OtherLiveProcesses();

 private:
  ProcessLink() = default;
  void DetachLocked();
  int SenderSocket();
  bool StartReader(int socketFd, const std::string& folder, pid_t pid);
  void StopReader();
  void ReadUntilStopped(int socketFd, int stopFd, FileDescriptor watch,
                        const std::string& socketName);
  // True when the watched folder or this process's socket in it is gone.
  static bool FolderLost(int watch, const std::string& socketName);
  // Attaches again in a folder made anew, and publishes the windows there.
  void Restore();
  // Passes each well-formed datagram waiting on `fd` that came from this user and is
  // addressed to this process (or to everyone) to the windows' queues.
  void Receive(int fd);
  bool WaitToSend(pid_t pid, const sockaddr_un& address, const WireMessage& message);

  std::mutex m_mutex;
  bool m_folderResolved = false;
  std::string m_folderKey;       // the XDG_RUNTIME_DIR value the folder was resolved for
  std::string m_folder;          // resolved runtime folder
  std::string m_attachedFolder;  // where this process's files live, empty when detached
  pid_t m_attachedPid = 0;
  std::atomic<uid_t> m_userId{0};  // whose datagrams the socket accepts
  int m_lockFd = -1;
  int m_socketFd = -1;
  int m_stopFd = -1;         // tells the reading thread to end
  pid_t m_readerPid = 0;     // the process whose reading thread runs; a forked child has none
  std::mutex m_readerMutex;  // guards m_readerRunning
  std::condition_variable m_readerEnded;
  bool m_readerRunning = false;
  std::atomic<int> m_senderFd{-1};
  std::mutex m_stalledMutex;
  std::unordered_set<pid_t> m_stalled;  // receivers whose socket stayed full
};

}  // namespace platform
