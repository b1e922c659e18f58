/*
 * Parses the JSON reply to the active-window request, and classifies event lines by the name
 * before their ">>".
 */
#include "platform/foreground/HyprlandIpc.h"

#include <nlohmann/json.hpp>

namespace platform::hyprland {

std::optional<ActiveWindow> ParseActiveWindow(std::string_view reply) {
  // Parsing without exceptions: malformed text gives a discarded value, which is_object rejects.
  const auto json = nlohmann::json::parse(reply, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  ActiveWindow window;
  if (const auto pid = json.find("pid"); pid != json.end() && pid->is_number_integer()) {
    window.pid = pid->get<int>();
  }
  if (const auto cls = json.find("class"); cls != json.end() && cls->is_string()) {
    window.windowClass = cls->get<std::string>();
  }
  // The "{}" reply for no active window has neither field, so it gives nothing.
  if (window.pid <= 0 && window.windowClass.empty()) return std::nullopt;
  return window;
}

bool ChangesActiveWindow(std::string_view eventLine) {
  // Without ">>" the whole line is the name.
  const std::string_view name = eventLine.substr(0, eventLine.find(">>"));
  return name == "activewindow" || name == "activewindowv2" || name == "closewindow";
}

}  // namespace platform::hyprland
