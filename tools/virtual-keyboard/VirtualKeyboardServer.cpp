#include "tools/virtual-keyboard/VirtualKeyboardServer.h"

#include <errno.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "tools/virtual-keyboard/AnswerStream.h"
#include "tools/virtual-keyboard/ClientOutput.h"
#include "tools/virtual-keyboard/KeyboardCommand.h"

namespace virtual_keyboard {
namespace {

using tarnwick::LinkHeader;
using tarnwick::LinkType;

// A client's answer goes out this many packets per turn of the loop, so one long log never
// keeps the others waiting.
constexpr int kAnswerPartsPerTurn = 16;
constexpr int kAcceptsPerTurn = 16;
// Out of descriptors, new connections wait this long at first, then twice as long each time
// up to the longest, or until a client leaves and frees one.
constexpr std::chrono::milliseconds kFirstAcceptPause{50};
constexpr std::chrono::milliseconds kLongestAcceptPause{1000};

}  // namespace

struct VirtualKeyboardServer::Client {
  enum class Role { kNew, kBackend, kControl };

  explicit Client(int descriptor) : fd(descriptor) {}

  platform::FileDescriptor fd;  // closed by the server thread only, once the client is removed
  Role role = Role::kNew;       // with m_clientsMutex held
  ClientOutput output;          // with m_clientsMutex held
  bool dropped = false;         // with m_clientsMutex held
  AnswerStream answer;          // the server thread's
};

VirtualKeyboardServer::VirtualKeyboardServer(tarnwick::VirtualKeyboard& keyboard)
    : m_keyboard(keyboard),
      m_wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      m_packet(tarnwick::kMaxLinkPacket) {
  m_keyboard.Attach(this);
}

VirtualKeyboardServer::~VirtualKeyboardServer() { m_keyboard.Attach(nullptr); }

bool VirtualKeyboardServer::Listen(const std::string& path, std::string& error) {
  if (!m_wake.IsOpen()) {
    error = std::string("cannot make an event descriptor: ") + std::strerror(errno);
    return false;
  }
  return m_socket.Listen(path, error);
}

void VirtualKeyboardServer::Stop() {
  m_stopRequested.store(true);
  Wake();
}

void VirtualKeyboardServer::Wake() {
  const std::uint64_t one = 1;
  (void)!write(m_wake.Get(), &one, sizeof one);
}

void VirtualKeyboardServer::Run() {
  std::vector<pollfd> fds;
  std::vector<Client*> polled;
  while (!m_stopRequested.load()) {
    if (m_acceptPaused && Clock::now() >= m_acceptResume) m_acceptPaused = false;
    fds.clear();
    polled.clear();
    fds.push_back({m_wake.Get(), POLLIN, 0});
    // A negative descriptor is left out by poll: that is how new connections wait.
    fds.push_back({m_acceptPaused ? -1 : m_socket.Fd(), POLLIN, 0});
    {
      std::lock_guard lock(m_clientsMutex);
      for (const std::unique_ptr<Client>& client : m_clients) {
        short events = 0;
        // A control client's next command waits until its answer has gone out.
        if (!client->answer.Active()) events |= POLLIN;
        if (!client->output.Empty() || client->answer.Active()) events |= POLLOUT;
        fds.push_back({client->fd.Get(), events, 0});
        polled.push_back(client.get());
      }
    }
    const int ready = poll(fds.data(), fds.size(), PollTimeoutMs());
    if (ready < 0) {
      if (errno == EINTR) continue;
      std::fprintf(stderr, "pv37-virtual-keyboard: cannot wait for clients: %s\n",
                   std::strerror(errno));
      break;
    }
    if (fds[0].revents & POLLIN) {
      std::uint64_t count;
      (void)!read(m_wake.Get(), &count, sizeof count);
    }
    for (std::size_t i = 0; i < polled.size(); ++i) {
      Client& client = *polled[i];
      const short revents = fds[i + 2].revents;
      if (revents == 0) continue;
      if (revents & POLLOUT) {
        std::lock_guard lock(m_clientsMutex);
        if (!client.dropped && client.output.Flush(client.fd.Get()) != ClientOutput::Result::kDone)
          Drop(client, nullptr);
      }
      if (revents & POLLIN) {
        Serve(client);
      } else if (revents & (POLLHUP | POLLERR)) {
        std::lock_guard lock(m_clientsMutex);
        Drop(client, nullptr);
      }
      if (client.answer.Active()) SendAnswer(client);
    }
    if (fds[1].revents & POLLIN) Accept();
    RemoveDropped();
  }
  Farewell();
}

int VirtualKeyboardServer::PollTimeoutMs() const {
  if (!m_acceptPaused) return -1;
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(m_acceptResume - Clock::now()).count();
  return static_cast<int>(std::max<std::int64_t>(left, 0));
}

void VirtualKeyboardServer::Accept() {
  for (int i = 0; i < kAcceptsPerTurn; ++i) {
    const int fd = accept4(m_socket.Fd(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd >= 0) {
      m_acceptPause = std::chrono::milliseconds(0);
      std::lock_guard lock(m_clientsMutex);
      m_clients.push_back(std::make_unique<Client>(fd));
      continue;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) return;
    if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
      // The connection stays in the backlog; trying again at once would only spin.
      if (m_acceptPause.count() == 0) {
        std::fputs("pv37-virtual-keyboard: out of descriptors; new connections wait\n", stderr);
      }
      m_acceptPause = std::clamp(m_acceptPause * 2, kFirstAcceptPause, kLongestAcceptPause);
      m_acceptPaused = true;
      m_acceptResume = Clock::now() + m_acceptPause;
      return;
    }
    // Anything else (a connection aborted before it was taken) concerns that one alone.
  }
}

void VirtualKeyboardServer::Serve(Client& client) {
  const ssize_t received = recv(client.fd.Get(), m_packet.data(), m_packet.size(), MSG_DONTWAIT);
  if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
  if (received <= 0) {
    std::lock_guard lock(m_clientsMutex);
    Drop(client, nullptr);
    return;
  }
  LinkHeader header;
  std::span<const std::uint8_t> payload;
  if (!tarnwick::DecodeLinkPacket(
          std::span<const std::uint8_t>(m_packet.data(), static_cast<std::size_t>(received)),
          header, payload)) {
    return;
  }
  switch (static_cast<LinkType>(header.type)) {
    case LinkType::kHelloBackend: {
      std::lock_guard lock(m_clientsMutex);
      client.role = Client::Role::kBackend;
      // Under the lock, so an unplug on another thread is announced after these, not before.
      if (m_keyboard.IsPlugged()) {
        for (const tarnwick::HidInterfaceInfo& info : tarnwick::VirtualKeyboard::Interfaces()) {
          Push(client, tarnwick::EncodeLinkPacket(tarnwick::OpenedPacket(info), {}));
        }
      }
      break;
    }
    case LinkType::kHelloControl: {
      std::lock_guard lock(m_clientsMutex);
      client.role = Client::Role::kControl;
      break;
    }
    case LinkType::kWrite: {
      LinkHeader answer{};
      answer.type = static_cast<std::uint8_t>(LinkType::kWriteResult);
      answer.deviceId = header.deviceId;
      answer.result = static_cast<std::uint8_t>(m_keyboard.Receive(header.deviceId, payload));
      std::lock_guard lock(m_clientsMutex);
      Push(client, tarnwick::EncodeLinkPacket(answer, {}));
      break;
    }
    case LinkType::kCommand:
      Answer(client, payload);
      break;
    default:
      break;
  }
}

void VirtualKeyboardServer::Answer(Client& client, std::span<const std::uint8_t> commandLine) {
  const std::string_view line(reinterpret_cast<const char*>(commandLine.data()),
                              commandLine.size());
  KeyboardCommand command;
  std::string error;
  if (!ParseCommand(line, command, error)) {
    client.answer.StartText(false, std::move(error));
  } else if (command.kind == KeyboardCommand::Kind::kLog) {
    client.answer.StartLog(m_keyboard);
  } else {
    CommandAnswer answer = RunCommand(m_keyboard, command);
    client.answer.StartText(answer.ok, std::move(answer.text));
    if (command.kind == KeyboardCommand::Kind::kQuit) m_stopRequested.store(true);
  }
  SendAnswer(client);
}

void VirtualKeyboardServer::SendAnswer(Client& client) {
  for (int part = 0; part < kAnswerPartsPerTurn && client.answer.Active(); ++part) {
    {
      // Only what the socket takes at once is made: the rest waits in the keyboard's log.
      std::lock_guard lock(m_clientsMutex);
      if (client.dropped || !client.output.Empty()) return;
    }
    std::vector<std::uint8_t> packet = client.answer.Next(m_keyboard);
    std::lock_guard lock(m_clientsMutex);
    Push(client, std::move(packet));
  }
}

void VirtualKeyboardServer::Push(Client& client, std::vector<std::uint8_t> packet) {
  if (client.dropped) return;
  switch (client.output.Push(client.fd.Get(), std::move(packet))) {
    case ClientOutput::Result::kDone:
      // What waits is sent when the socket takes it, which only the server's loop watches.
      if (!client.output.Empty()) Wake();
      break;
    case ClientOutput::Result::kOverflow:
      Drop(client, "a program stopped reading the keyboard's events and was let go");
      break;
    case ClientOutput::Result::kPeerGone:
      Drop(client, nullptr);
      break;
  }
}

void VirtualKeyboardServer::Drop(Client& client, const char* why) {
  if (client.dropped) return;
  client.dropped = true;
  client.output.Clear();
  if (why) std::fprintf(stderr, "pv37-virtual-keyboard: %s\n", why);
  // The peer learns at once; the descriptor itself is closed by the server's loop.
  shutdown(client.fd.Get(), SHUT_RDWR);
  Wake();
}

void VirtualKeyboardServer::RemoveDropped() {
  std::lock_guard lock(m_clientsMutex);
  const auto removed = std::erase_if(
      m_clients, [](const std::unique_ptr<Client>& client) { return client->dropped; });
  // A descriptor came free: connections waiting for one need not wait out the pause.
  if (removed > 0 && m_acceptPaused) m_acceptResume = Clock::now();
}

void VirtualKeyboardServer::Farewell() {
  // Connected programs must see the keyboard go with the server; what is already waiting
  // (the answer to "quit") goes out if the socket takes it now.
  std::lock_guard lock(m_clientsMutex);
  for (const std::unique_ptr<Client>& client : m_clients) {
    if (!client->dropped) client->output.Flush(client->fd.Get());
  }
  m_clients.clear();
}

bool VirtualKeyboardServer::Wants(const tarnwick::HidInterfaceInfo&) { return true; }

void VirtualKeyboardServer::SendToBackends(const LinkHeader& header,
                                           std::span<const std::uint8_t> payload) {
  const std::vector<std::uint8_t> packet = tarnwick::EncodeLinkPacket(header, payload);
  if (packet.empty()) return;
  std::lock_guard lock(m_clientsMutex);
  for (const std::unique_ptr<Client>& client : m_clients) {
    if (client->role == Client::Role::kBackend) Push(*client, packet);
  }
}

void VirtualKeyboardServer::InterfaceOpened(const tarnwick::HidInterfaceInfo& info) {
  SendToBackends(tarnwick::OpenedPacket(info), {});
}

void VirtualKeyboardServer::InterfaceClosed(std::uint32_t deviceId) {
  LinkHeader header{};
  header.type = static_cast<std::uint8_t>(LinkType::kClosed);
  header.deviceId = deviceId;
  SendToBackends(header, {});
}

void VirtualKeyboardServer::InputReport(std::uint32_t deviceId,
                                        std::span<const std::uint8_t> report) {
  LinkHeader header{};
  header.type = static_cast<std::uint8_t>(LinkType::kInput);
  header.deviceId = deviceId;
  SendToBackends(header, report);
}

}  // namespace virtual_keyboard
