/*
 * Runs a Unix stream socket server on a background thread for tests. The constructor binds and
 * listens at the path, then starts Run. Run polls a wake pipe, the listener and every client, adds
 * each client's bytes to that client's buffer, and sends back whatever the answer callback
 * returns. m_clients and m_received are index-parallel and guarded by m_mutex. Push and
 * DropConnections are called from the test thread; DropConnections uses the wake pipe to make Run
 * rebuild its poll set, and the destructor uses it to stop the thread.
 */
#include "FakeUnixServer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace foreground_test {

FakeUnixServer::FakeUnixServer(std::string path, Answer answer)
    : m_path(std::move(path)), m_answer(std::move(answer)) {
  // Removes a socket file left at the same path, so that bind can take the path again.
  unlink(m_path.c_str());
  m_listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copies at most one byte short of the field; the zeroed address keeps the path terminated even
  // when it is cut.
  std::strncpy(address.sun_path, m_path.c_str(), sizeof address.sun_path - 1);
  bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(m_listener, 8);
  // Wake pipe protocol: a 0 byte stops Run, a 1 byte makes it poll again with the current clients.
  pipe2(m_wake, O_CLOEXEC);
  m_thread = std::thread([this] { Run(); });
}

FakeUnixServer::~FakeUnixServer() {
  // The stop byte is written and the thread joined, so the thread has exited before its
  // descriptors are closed below.
  const char stop = 0;
  (void)!write(m_wake[1], &stop, 1);
  m_thread.join();
  DropConnections();
  close(m_listener);
  close(m_wake[0]);
  close(m_wake[1]);
  unlink(m_path.c_str());
}

void FakeUnixServer::Push(const std::string& bytes) {
  std::unique_lock lock(m_mutex);
  // Waits up to 10 seconds for at least one client; wait_for releases the mutex meanwhile so that
  // Run can accept. If nobody connects, nothing is sent.
  m_connected.wait_for(lock, std::chrono::seconds(10), [this] { return !m_clients.empty(); });
  // MSG_NOSIGNAL turns a write to a closed peer into an ignored error instead of SIGPIPE.
  for (const int client : m_clients) (void)!send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void FakeUnixServer::DropConnections() {
  std::lock_guard lock(m_mutex);
  for (const int client : m_clients) {
    // shutdown before close, so the peer sees the end of the stream.
    shutdown(client, SHUT_RDWR);
    close(client);
  }
  m_clients.clear();
  // Cleared together with m_clients so the two lists stay index-parallel.
  m_received.clear();
  // Byte 1 wakes Run so it stops polling the closed descriptors.
  const char refresh = 1;
  (void)!write(m_wake[1], &refresh, 1);
}

int FakeUnixServer::Connections() {
  std::lock_guard lock(m_mutex);
  return static_cast<int>(m_clients.size());
}

void FakeUnixServer::Run() {
  for (;;) {
    // The poll set is rebuilt on each pass: index 0 is the wake pipe, index 1 the listener, and
    // clients follow from index 2.
    std::vector<pollfd> fds{{m_wake[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
    {
      std::lock_guard lock(m_mutex);
      for (const int client : m_clients) fds.push_back({client, POLLIN, 0});
    }
    // A failed poll, such as one interrupted by a signal, is simply retried.
    if (poll(fds.data(), fds.size(), -1) < 0) continue;
    if (fds[0].revents) {
      char command = 0;
      // A failed read or a 0 byte ends the thread.
      if (read(m_wake[0], &command, 1) != 1 || command == 0) return;
      continue;  // the test changed the connections; poll the new set
    }
    // The mutex is held for the accept and all reads, so the test thread never sees the two lists
    // out of step.
    std::lock_guard lock(m_mutex);
    if (fds[1].revents & POLLIN) {
      const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (client >= 0) {
        m_clients.push_back(client);
        m_received.emplace_back();
        m_connected.notify_all();
      }
    }
    for (size_t i = 2; i < fds.size(); ++i) {
      if (!fds[i].revents) continue;
      // A client dropped since the poll set was built is no longer listed and is skipped.
      const auto it = std::find(m_clients.begin(), m_clients.end(), fds[i].fd);
      if (it == m_clients.end()) continue;
      const size_t index = static_cast<size_t>(it - m_clients.begin());
      char buffer[4096];
      // MSG_DONTWAIT keeps a readiness without data from blocking the thread while it holds the
      // mutex.
      const ssize_t n = recv(fds[i].fd, buffer, sizeof buffer, MSG_DONTWAIT);
      // n of zero or less means the peer closed or the read failed, so the connection closes; the
      // answer callback may also request a close.
      bool closeAfter = n <= 0;
      if (n > 0) {
        m_received[index].append(buffer, static_cast<size_t>(n));
        // The callback sees the whole accumulated buffer and clears what it handled. A request
        // that arrives in two pieces is therefore seen whole once the second piece has been
        // appended, if the callback left the first piece in place.
        const std::string reply = m_answer(m_received[index], closeAfter);
        (void)!send(fds[i].fd, reply.data(), reply.size(), MSG_NOSIGNAL);
      }
      if (closeAfter) {
        close(fds[i].fd);
        // Removes the client from both lists at the same index, keeping them parallel.
        m_clients.erase(it);
        m_received.erase(m_received.begin() + static_cast<std::ptrdiff_t>(index));
      }
    }
  }
}

}  // namespace foreground_test
