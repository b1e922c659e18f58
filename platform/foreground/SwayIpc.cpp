/*
 * Frames and unframes sway's IPC messages and pulls window details out of their JSON payloads.
 * Each message is the six-byte magic, a 32-bit payload length and a 32-bit type in host byte
 * order, followed by the payload. TakeMessage removes one whole message from the front of a
 * receive buffer. Window events and GET_TREE replies are parsed without exceptions, and the tree
 * is searched depth-first for the node marked focused.
 */
#include "platform/foreground/SwayIpc.h"

#include <cstring>
#include <nlohmann/json.hpp>

namespace platform::sway {
namespace {

constexpr std::string_view kMagic = "i3-ipc";
// 14 bytes: 6 of magic, 4 of length, 4 of type.
constexpr size_t kHeaderSize = kMagic.size() + 8;
// Deeper nesting than any real layout; a tree nested further is refused rather than followed.
constexpr int kDepthLimit = 64;

std::string StringField(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

template <typename T>
T NumberField(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  // A missing or non-integer field yields zero, so a pid of 0 means sway named no process.
  return it != object.end() && it->is_number_integer() ? it->get<T>() : T{};
}

std::optional<Window> WindowOf(const nlohmann::json& node) {
  if (!node.is_object()) return std::nullopt;
  Window window;
  window.id = NumberField<std::int64_t>(node, "id");
  window.pid = NumberField<int>(node, "pid");
  window.appId = StringField(node, "app_id");
  const auto properties = node.find("window_properties");
  // The X11 class is used only when there is no app_id.
  if (window.appId.empty() && properties != node.end() && properties->is_object()) {
    window.appId = StringField(*properties, "class");
  }
  return window;
}

// A window has a process or an app id; containers and workspaces have neither.
bool IsWindow(const nlohmann::json& node) {
  return node.contains("pid") || node.contains("app_id") || node.contains("window_properties");
}

std::optional<Window> FocusedIn(const nlohmann::json& node, int depth) {
  if (!node.is_object() || depth > kDepthLimit) return std::nullopt;
  const auto focused = node.find("focused");
  if (focused != node.end() && focused->is_boolean() && focused->get<bool>()) {
    // A focused node that is not a window, such as an empty workspace, ends the search with
    // nothing instead of looking below it.
    return IsWindow(node) ? WindowOf(node) : std::nullopt;
  }
  for (const char* children : {"nodes", "floating_nodes"}) {
    const auto list = node.find(children);
    if (list == node.end() || !list->is_array()) continue;
    for (const auto& child : *list) {
      // Tiled children are searched before floating ones, and the first focused window found is
      // returned.
      if (auto window = FocusedIn(child, depth + 1)) return window;
    }
  }
  return std::nullopt;
}

nlohmann::json Parse(std::string_view payload) {
  // With exceptions off, malformed JSON comes back as a discarded value, which fails every
  // is_object check after it.
  return nlohmann::json::parse(payload, nullptr, false);
}

}  // namespace

std::string EncodeMessage(std::uint32_t type, std::string_view payload) {
  std::string bytes(kMagic);
  const auto length = static_cast<std::uint32_t>(payload.size());
  // Length and type are copied as raw host-order bytes, the same way TakeMessage reads them back.
  bytes.append(reinterpret_cast<const char*>(&length), 4);
  bytes.append(reinterpret_cast<const char*>(&type), 4);
  bytes.append(payload);
  return bytes;
}

Framing TakeMessage(std::string& buffer, Message& message) {
  if (buffer.size() < kHeaderSize) {
    // A short buffer counts as incomplete only while it is a prefix of the magic. For example,
    // "i3-" waits for more bytes, while "xx" is broken at once.
    return buffer.compare(0, buffer.size(), kMagic.substr(0, buffer.size())) == 0
               ? Framing::kIncomplete
               : Framing::kBroken;
  }
  if (buffer.compare(0, kMagic.size(), kMagic) != 0) return Framing::kBroken;
  std::uint32_t length = 0;
  std::memcpy(&length, buffer.data() + kMagic.size(), 4);
  // The length is checked before waiting for the payload, so a bogus length cannot make the caller
  // buffer up to 4 GiB.
  if (length > kPayloadLimit) return Framing::kBroken;
  if (buffer.size() < kHeaderSize + length) return Framing::kIncomplete;
  std::memcpy(&message.type, buffer.data() + kMagic.size() + 4, 4);
  message.payload.assign(buffer, kHeaderSize, length);
  // Only this message is removed; any bytes after it stay in the buffer for the next call.
  buffer.erase(0, kHeaderSize + length);
  return Framing::kMessage;
}

std::optional<WindowEvent> ParseWindowEvent(std::string_view payload) {
  const auto json = Parse(payload);
  if (!json.is_object()) return std::nullopt;
  const auto container = json.find("container");
  if (container == json.end()) return std::nullopt;
  auto window = WindowOf(*container);
  if (!window) return std::nullopt;
  return WindowEvent{StringField(json, "change"), std::move(*window)};
}

std::optional<Window> FocusedWindowInTree(std::string_view payload) {
  return FocusedIn(Parse(payload), 0);
}

}  // namespace platform::sway
