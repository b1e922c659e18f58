#include "platform/foreground/SwayForegroundSource.h"

namespace platform {
namespace {

constexpr int kReplyTimeoutMs = 2000;
// What may pile up between two ticks before sway's socket counts as flooding.
constexpr size_t kPendingLimit = 32 * 1024 * 1024;

}  // namespace

SwayForegroundSource::SwayForegroundSource(std::string socketPath, std::string procRoot)
    : m_socketPath(std::move(socketPath)), m_procRoot(std::move(procRoot)) {}

void SwayForegroundSource::Follow(bool on) {
  m_following = on;
  m_socket.Close();
  m_input.clear();
  m_focused.reset();
  if (on) Subscribe();
}

bool SwayForegroundSource::Subscribe() {
  m_input.clear();
  if (!m_socket.Connect(m_socketPath)) return false;
  // Subscribing before asking for the tree loses no focus change in between: events that
  // come first are overtaken by the tree, which comes after them.
  if (!m_socket.Send(sway::EncodeMessage(sway::kSubscribe, R"(["window"])"), kReplyTimeoutMs) ||
      !m_socket.Send(sway::EncodeMessage(sway::kGetTree, ""), kReplyTimeoutMs)) {
    return false;
  }
  sway::Message message;
  bool treeSeen = false;
  while (!treeSeen) {
    const auto framing = sway::TakeMessage(m_input, message);
    if (framing == sway::Framing::kBroken) break;
    if (framing == sway::Framing::kIncomplete) {
      if (!m_socket.ReadSome(m_input, kReplyTimeoutMs, kPendingLimit)) break;
      continue;
    }
    treeSeen = message.type == sway::kGetTree;
    Handle(message);
  }
  if (!treeSeen) m_socket.Close();
  return treeSeen;
}

void SwayForegroundSource::Handle(const sway::Message& message) {
  if (message.type == sway::kGetTree) {
    m_focused = sway::FocusedWindowInTree(message.payload);
  } else if (message.type == sway::kWindowEvent) {
    const auto event = sway::ParseWindowEvent(message.payload);
    if (!event) return;
    if (event->change == "focus") {
      m_focused = event->container;
    } else if (event->change == "close" && m_focused && m_focused->id == event->container.id) {
      m_focused.reset();
    }
  }
}

void SwayForegroundSource::ReadPending() {
  if (m_socket.IsOpen()) {
    const bool open = m_socket.ReadAvailable(m_input, kPendingLimit);
    sway::Message message;
    sway::Framing framing;
    while ((framing = sway::TakeMessage(m_input, message)) == sway::Framing::kMessage) {
      Handle(message);
    }
    if (!open || framing == sway::Framing::kBroken) m_socket.Close();
  }
  // A lost connection (sway restarted) is made again at once, and the tree tells the focus.
  if (!m_socket.IsOpen()) {
    m_focused.reset();
    Subscribe();
  }
}

std::optional<ForegroundProgram> SwayForegroundSource::Current() {
  if (!m_following) return std::nullopt;
  ReadPending();
  if (!m_focused) return std::nullopt;
  return ProgramOfWindow(m_focused->pid, m_focused->appId, m_entries, m_procRoot);
}

bool SwayForegroundSource::Usable(const std::string& socketPath, std::string* error) {
  SwayForegroundSource probe(socketPath);
  if (!probe.Subscribe()) {
    if (error) *error = "sway does not answer at " + socketPath;
    return false;
  }
  return true;
}

}  // namespace platform
