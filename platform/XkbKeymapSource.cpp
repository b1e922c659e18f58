/*
 * Picks and compiles an xkb keymap for typing. LoadSessionKeymap tries the X server's core
 * keyboard, then the system keyboard settings file, then xkbcommon's built-in defaults, and stops
 * at the first that compiles. LoadNamedKeymap compiles one from a layout name the user gives. Both
 * fill an XkbKeymapChoice through FromRuleNames or FromX11, and the caller owns the keymap.
 */
#include "platform/XkbKeymapSource.h"

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "platform/DebugOutput.h"

namespace platform {
namespace {

struct RuleNames {
  std::string model, layout, variant, options;
};

// Empty fields are passed as null so that xkbcommon uses its own default for that field. On a
// failed compile the keymap is null and layoutIndex stays 0.
XkbKeymapChoice FromRuleNames(xkb_context* context, const RuleNames& names,
                              std::string description) {
  xkb_rule_names rules{};
  rules.model = names.model.empty() ? nullptr : names.model.c_str();
  rules.layout = names.layout.empty() ? nullptr : names.layout.c_str();
  rules.variant = names.variant.empty() ? nullptr : names.variant.c_str();
  rules.options = names.options.empty() ? nullptr : names.options.c_str();
  XkbKeymapChoice choice;
  choice.keymap = xkb_keymap_new_from_names(context, &rules, XKB_KEYMAP_COMPILE_NO_FLAGS);
  choice.description = std::move(description);
  return choice;
}

// Only a matching pair of quotes is removed, so "fr" in double quotes gives fr, while mismatched
// quotes or a single quote character come back unchanged.
std::string Unquote(std::string value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Debian keeps the console and desktop default in /etc/default/keyboard as
// shell assignments (XKBLAYOUT="fr").
RuleNames SystemDefaultNames() {
  // A missing file yields no lines, so every field stays empty. Keys are taken up to the first '='
  // without trimming, and a later assignment of a key replaces an earlier one.
  std::map<std::string, std::string> values;
  std::ifstream file(kSystemKeyboardFile);
  std::string line;
  while (std::getline(file, line)) {
    const auto equals = line.find('=');
    if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
    values[line.substr(0, equals)] = Unquote(line.substr(equals + 1));
  }
  return {values["XKBMODEL"], values["XKBLAYOUT"], values["XKBVARIANT"], values["XKBOPTIONS"]};
}

XkbKeymapChoice FromX11(xkb_context* context) {
  XkbKeymapChoice choice;
  const char* display = std::getenv("DISPLAY");
  // With no DISPLAY value no connection is attempted, and the keymap stays null.
  if (display == nullptr || *display == '\0') return choice;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) == 0 &&
      xkb_x11_setup_xkb_extension(
          connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
          XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr) != 0) {
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    if (device >= 0) {
      choice.keymap =
          xkb_x11_keymap_new_from_device(context, connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS);
      if (choice.keymap != nullptr) {
        if (xkb_state* state = xkb_x11_state_new_from_device(choice.keymap, connection, device)) {
          // The effective group is the one in use now, so a session switched to its second layout
          // reports index 1.
          choice.layoutIndex = xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE);
          xkb_state_unref(state);
        }
        const char* name = xkb_keymap_layout_get_name(choice.keymap, choice.layoutIndex);
        choice.description = std::string("x11:") + (name != nullptr ? name : "?");
      }
    }
  }
  xcb_disconnect(connection);
  return choice;
}

}  // namespace

XkbKeymapChoice LoadSessionKeymap(xkb_context* context) {
  XkbKeymapChoice choice = FromX11(context);
  if (choice.keymap != nullptr) return choice;
  RuleNames names = SystemDefaultNames();
  // A list such as "us,de" configures several groups; the first is the one in use at start.
  names.layout = names.layout.substr(0, names.layout.find(','));
  // Variants are cut the same way so they match the first layout, but options are kept whole. For
  // example, XKBLAYOUT="us,de" with XKBVARIANT=",nodeadkeys" gives layout "us", an empty variant
  // and the description "system:us".
  names.variant = names.variant.substr(0, names.variant.find(','));
  choice =
      FromRuleNames(context, names, "system:" + (names.layout.empty() ? "default" : names.layout));
  if (choice.keymap == nullptr) choice = FromRuleNames(context, {}, "default");
  if (choice.keymap == nullptr) DebugTrace("keyboard layout: no xkb keymap could be compiled\n");
  return choice;
}

XkbKeymapChoice LoadNamedKeymap(xkb_context* context, const std::string& name) {
  RuleNames names;
  names.layout = name;
  // "us(intl)" gives layout "us" and variant "intl", with both brackets dropped. "fr:oss" gives
  // "fr" and "oss". Any other name is used whole as the layout.
  if (const auto open = name.find('('); open != std::string::npos && name.back() == ')') {
    names.layout = name.substr(0, open);
    names.variant = name.substr(open + 1, name.size() - open - 2);
  } else if (const auto colon = name.find(':'); colon != std::string::npos) {
    names.layout = name.substr(0, colon);
    names.variant = name.substr(colon + 1);
  }
  // An empty name, or one like "(intl)" with nothing before the bracket, gives a null keymap and
  // an empty description.
  if (names.layout.empty()) return {};
  return FromRuleNames(context, names, name);
}

}  // namespace platform
