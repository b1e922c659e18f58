#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/FileDescriptor.h"
#include "platform/hid/HidBackend.h"
#include "platform/hid/VirtualKeyboard.h"
#include "platform/hid/VirtualLink.h"
#include "tools/virtual-keyboard/ServerSocket.h"

namespace virtual_keyboard {

// Serves a virtual keyboard over a socket: backends (programs using the library) see its
// interfaces and input reports and write to it; control clients run commands on it (see
// KeyboardCommand.h). The serving runs on the thread that calls Run; the keyboard's events may
// come from any thread. Nothing a client does holds the server: every send is non-blocking,
// a client that falls kClientOutputLimit behind is dropped, answers go out as the client takes
// them, and running out of descriptors pauses new connections instead of spinning.
class VirtualKeyboardServer : private tarnwick::HidBackendListener {
 public:
  explicit VirtualKeyboardServer(tarnwick::VirtualKeyboard& keyboard);
  ~VirtualKeyboardServer() override;

  // Claims the socket path (see ServerSocket::Listen); false, with the reason in `error`, when
  // the socket cannot be made or another server holds the path.
  bool Listen(const std::string& path, std::string& error);
  // Serves until Stop or a "quit" command.
  void Run();
  // Safe from any thread and from a signal handler.
  void Stop();

 private:
  struct Client;
  using Clock = std::chrono::steady_clock;

  bool Wants(const tarnwick::HidInterfaceInfo& info) override;
  void InterfaceOpened(const tarnwick::HidInterfaceInfo& info) override;
  void InterfaceClosed(std::uint32_t deviceId) override;
  void InputReport(std::uint32_t deviceId, std::span<const std::uint8_t> report) override;

  void SendToBackends(const tarnwick::LinkHeader& header, std::span<const std::uint8_t> payload);
  // With m_clientsMutex held.
  void Push(Client& client, std::vector<std::uint8_t> packet);
  void Drop(Client& client, const char* why);
  void Wake();

  int PollTimeoutMs() const;
  void Accept();
  void Serve(Client& client);
  void Answer(Client& client, std::span<const std::uint8_t> commandLine);
  void SendAnswer(Client& client);
  void RemoveDropped();
  void Farewell();

  tarnwick::VirtualKeyboard& m_keyboard;
  ServerSocket m_socket;
  platform::FileDescriptor m_wake;
  std::atomic<bool> m_stopRequested{false};
  std::vector<std::uint8_t> m_packet;  // the server thread's receive buffer

  // New connections wait while descriptors are short, until this time or a client leaves.
  bool m_acceptPaused = false;
  Clock::time_point m_acceptResume;
  std::chrono::milliseconds m_acceptPause{0};

  std::mutex m_clientsMutex;  // the list and each client's output; events come from any thread
  std::vector<std::unique_ptr<Client>> m_clients;
};

}  // namespace virtual_keyboard
