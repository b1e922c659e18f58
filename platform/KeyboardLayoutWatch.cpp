#include "platform/KeyboardLayoutWatch.h"

#include <xcb/xcb.h>
// The XKB protocol header names a field "explicit", which C++ reserves.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>

#include <cstdlib>

#include "platform/DebugOutput.h"

namespace platform {
namespace {

// The same parts the keymap is read from: a new keyboard, any part of its
// keymap, and the group (the layout of a "us,de" list) in use.
bool SelectKeyboardEvents(xcb_connection_t* connection, int32_t device) {
  constexpr uint16_t kEvents = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY |
                               XCB_XKB_EVENT_TYPE_MAP_NOTIFY | XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
  constexpr uint16_t kMapParts =
      XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP |
      XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS | XCB_XKB_MAP_PART_KEY_ACTIONS |
      XCB_XKB_MAP_PART_VIRTUAL_MODS | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
  xcb_xkb_select_events_details_t details{};
  details.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
  details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
  details.affectState = XCB_XKB_STATE_PART_GROUP_STATE;
  details.stateDetails = XCB_XKB_STATE_PART_GROUP_STATE;
  const xcb_void_cookie_t cookie =
      xcb_xkb_select_events_aux_checked(connection, static_cast<xcb_xkb_device_spec_t>(device),
                                        kEvents, 0, 0, kMapParts, kMapParts, &details);
  xcb_generic_error_t* error = xcb_request_check(connection, cookie);
  const bool selected = error == nullptr;
  std::free(error);
  return selected;
}

}  // namespace

KeyboardLayoutWatch::KeyboardLayoutWatch(std::string systemKeyboardFile)
    : m_systemKeyboardFile(std::move(systemKeyboardFile)) {
  if (!ConnectToDisplay()) m_fileStamp = StampOfFile();
}

KeyboardLayoutWatch::~KeyboardLayoutWatch() {
  if (m_connection != nullptr) xcb_disconnect(m_connection);
}

bool KeyboardLayoutWatch::ConnectToDisplay() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return false;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0 ||
      xkb_x11_setup_xkb_extension(
          connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
          XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &m_xkbEventBase, nullptr) == 0) {
    xcb_disconnect(connection);
    return false;
  }
  const int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
  if (device < 0 || !SelectKeyboardEvents(connection, device)) {
    DebugTrace("keyboard layout: the X server does not report keyboard changes\n");
    xcb_disconnect(connection);
    return false;
  }
  m_connection = connection;
  return true;
}

bool KeyboardLayoutWatch::DisplayChanged() {
  // One round trip first: its reply comes after every event the server sent
  // before it, so a switch another program has finished is never missed.
  std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
  bool changed = false;
  while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
    // Every event this connection selected is a keyboard change.
    if ((event->response_type & 0x7F) == m_xkbEventBase) changed = true;
    std::free(event);
  }
  if (xcb_connection_has_error(m_connection) != 0) {
    // The display is gone: from now on the system's settings are the session's layout.
    DebugTrace("keyboard layout: the display went away\n");
    xcb_disconnect(m_connection);
    m_connection = nullptr;
    m_fileStamp = StampOfFile();
    return true;
  }
  return changed;
}

KeyboardLayoutWatch::FileStamp KeyboardLayoutWatch::StampOfFile() const {
  struct stat info {};
  FileStamp stamp;
  if (::stat(m_systemKeyboardFile.c_str(), &info) != 0) return stamp;
  stamp.exists = true;
  stamp.device = info.st_dev;
  stamp.inode = info.st_ino;
  stamp.size = info.st_size;
  stamp.modifiedNanoseconds =
      static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
  return stamp;
}

bool KeyboardLayoutWatch::Changed() {
  if (m_connection != nullptr) return DisplayChanged();
  const FileStamp now = StampOfFile();
  if (now == m_fileStamp) return false;
  m_fileStamp = now;
  return true;
}

}  // namespace platform
