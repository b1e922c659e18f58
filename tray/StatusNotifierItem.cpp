/*
 * Publishes a tray icon on the user's session bus. One object at /StatusNotifierItem answers item
 * properties and activation, and another at /MenuBar serves a fixed four-id dbusmenu tree whose
 * first line mirrors the owner's status text. Start opens the bus, registers both vtables and a
 * NameOwnerChanged match with this object as userdata, claims a per-process name and announces the
 * item; every callback reaches the instance through Self. SetStatusText bumps the menu revision
 * and signals the change. Process drains queued messages, and UpdateWatch re-arms the platform
 * loop's watch on the bus descriptor, so calls are handled inside that loop.
 */
#include "tray/StatusNotifierItem.h"

#include <poll.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

#include "platform/DebugOutput.h"
#include "platform/EventLoop.h"

namespace tray {
namespace {

constexpr char kItemPath[] = "/StatusNotifierItem";
constexpr char kItemInterface[] = "org.kde.StatusNotifierItem";
constexpr char kMenuPath[] = "/MenuBar";
constexpr char kMenuInterface[] = "com.canonical.dbusmenu";
constexpr char kWatcherName[] = "org.kde.StatusNotifierWatcher";
constexpr char kWatcherPath[] = "/StatusNotifierWatcher";
constexpr char kIconName[] = "input-keyboard";
constexpr char kTitle[] = "Tolvane PV37";

// Ids shared by GetLayout, GetGroupProperties and Event: kRoot is the parent, and the other three
// are its children in this order. GetLayout maps ids outside kRoot..kQuit to the root, and
// GetGroupProperties skips them.
enum MenuItem : std::int32_t { kRoot = 0, kStatusLine = 1, kOpenSettings = 2, kQuit = 3 };

// Every vtable and match callback is registered with `this` as userdata, so this cast holds only
// while the object lives; the destructor releases the slots before the bus.
StatusNotifierItem& Self(void* userdata) { return *static_cast<StatusNotifierItem*>(userdata); }

int AppendString(sd_bus_message* reply, const char* text) {
  return sd_bus_message_append(reply, "s", text);
}

// Shared getter for all item properties: the vtable passes the property name, which is compared
// against each known name in turn. Unknown names return -ENOENT, which sd-bus reports to the
// caller as an error.
int GetItemProperty(sd_bus*, const char*, const char*, const char* property, sd_bus_message* reply,
                    void* userdata, sd_bus_error*) {
  const std::string_view name = property;
  if (name == "Category") return AppendString(reply, "Hardware");
  if (name == "Id") return AppendString(reply, "pv37-notchlet");
  if (name == "Title") return AppendString(reply, kTitle);
  if (name == "Status") return AppendString(reply, "Active");
  if (name == "IconName") return AppendString(reply, kIconName);
  if (name == "ItemIsMenu") return sd_bus_message_append(reply, "b", 0);
  if (name == "Menu") return sd_bus_message_append(reply, "o", kMenuPath);
  if (name == "WindowId") return sd_bus_message_append(reply, "i", 0);
  if (name == "ToolTip") {
    int r = sd_bus_message_open_container(reply, 'r', "sa(iiay)ss");
    if (r >= 0) r = sd_bus_message_append(reply, "s", kIconName);
    // The pixmap array is opened and closed at once, so the tooltip carries an empty a(iiay) and
    // the icon comes only from its name.
    if (r >= 0) r = sd_bus_message_open_container(reply, 'a', "(iiay)");
    if (r >= 0) r = sd_bus_message_close_container(reply);
    if (r >= 0) r = sd_bus_message_append(reply, "ss", kTitle, Self(userdata).StatusText().c_str());
    if (r >= 0) r = sd_bus_message_close_container(reply);
    return r;
  }
  return -ENOENT;
}

// A primary click opens settings when that action is set; the empty reply is sent in both cases.
int Activate(sd_bus_message* message, void* userdata, sd_bus_error*) {
  if (const auto& open = Self(userdata).GetActions().openSettings) open();
  return sd_bus_reply_method_return(message, "");
}

// SecondaryActivate, ContextMenu and Scroll get an empty reply and do nothing else.
int IgnoreCall(sd_bus_message* message, void*, sd_bus_error*) {
  return sd_bus_reply_method_return(message, "");
}

// ToolTip has no const flag because its text follows m_statusText; hosts are told to read it again
// through NewToolTip.
const sd_bus_vtable kItemVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("Category", "s", GetItemProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Id", "s", GetItemProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Title", "s", GetItemProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Status", "s", GetItemProperty, 0, 0),
    SD_BUS_PROPERTY("IconName", "s", GetItemProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("ToolTip", "(sa(iiay)ss)", GetItemProperty, 0, 0),
    SD_BUS_PROPERTY("ItemIsMenu", "b", GetItemProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Menu", "o", GetItemProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("WindowId", "i", GetItemProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_METHOD("Activate", "ii", "", Activate, 0),
    SD_BUS_METHOD("SecondaryActivate", "ii", "", IgnoreCall, 0),
    SD_BUS_METHOD("ContextMenu", "ii", "", IgnoreCall, 0),
    SD_BUS_METHOD("Scroll", "is", "", IgnoreCall, 0),
    SD_BUS_SIGNAL("NewToolTip", "", 0),
    SD_BUS_SIGNAL("NewStatus", "s", 0),
    SD_BUS_VTABLE_END};

// One a{sv} entry with a string or boolean value.
int AppendEntry(sd_bus_message* m, const char* key, const char* text) {
  int r = sd_bus_message_open_container(m, 'e', "sv");
  if (r >= 0) r = sd_bus_message_append(m, "s", key);
  if (r >= 0) r = sd_bus_message_append(m, "v", "s", text);
  if (r >= 0) r = sd_bus_message_close_container(m);
  return r;
}
// Boolean overload: D-Bus booleans are appended as the int 0 or 1.
int AppendEntry(sd_bus_message* m, const char* key, bool value) {
  int r = sd_bus_message_open_container(m, 'e', "sv");
  if (r >= 0) r = sd_bus_message_append(m, "s", key);
  if (r >= 0) r = sd_bus_message_append(m, "v", "b", value ? 1 : 0);
  if (r >= 0) r = sd_bus_message_close_container(m);
  return r;
}

// Writes the a{sv} dictionary of one id. The root only says its children show as a submenu; the
// status line is a disabled label with the current text; the settings entry is enabled only when
// an openSettings action exists; Quit gets only a label. Any other id gets an empty dictionary. If
// opening the array fails, the r >= 0 checks skip every later step and the error is returned.
int AppendItemProperties(sd_bus_message* m, const StatusNotifierItem& item, std::int32_t id) {
  int r = sd_bus_message_open_container(m, 'a', "{sv}");
  switch (id) {
    case kRoot:
      if (r >= 0) r = AppendEntry(m, "children-display", "submenu");
      break;
    case kStatusLine:
      if (r >= 0) r = AppendEntry(m, "label", item.StatusText().c_str());
      if (r >= 0) r = AppendEntry(m, "enabled", false);
      break;
    case kOpenSettings:
      if (r >= 0) r = AppendEntry(m, "label", "Open settings");
      if (r >= 0) r = AppendEntry(m, "enabled", static_cast<bool>(item.GetActions().openSettings));
      break;
    case kQuit:
      if (r >= 0) r = AppendEntry(m, "label", "Quit");
      break;
    default:
      break;
  }
  if (r >= 0) r = sd_bus_message_close_container(m);
  return r;
}

// (ia{sv}av): an item, and for the root its three entries.
int AppendLayout(sd_bus_message* m, const StatusNotifierItem& item, std::int32_t id) {
  int r = sd_bus_message_open_container(m, 'r', "ia{sv}av");
  if (r >= 0) r = sd_bus_message_append(m, "i", id);
  if (r >= 0) r = AppendItemProperties(m, item, id);
  if (r >= 0) r = sd_bus_message_open_container(m, 'a', "v");
  // Only kRoot recurses, so the tree is exactly two levels deep: each child is wrapped in a
  // variant holding its own (ia{sv}av) with an empty child array.
  if (id == kRoot) {
    for (std::int32_t child : {kStatusLine, kOpenSettings, kQuit}) {
      if (r >= 0) r = sd_bus_message_open_container(m, 'v', "(ia{sv}av)");
      if (r >= 0) r = AppendLayout(m, item, child);
      if (r >= 0) r = sd_bus_message_close_container(m);
    }
  }
  // The first close ends the child array, the second the struct opened at the top.
  if (r >= 0) r = sd_bus_message_close_container(m);
  if (r >= 0) r = sd_bus_message_close_container(m);
  return r;
}

// Replies with the current revision and the subtree under the requested parent. Depth is read but
// not used, and the property-name list is never read, so the full subtree with every property
// always comes back. A parent outside 0..3 falls back to the root, e.g. parent 7 returns the whole
// menu.
int GetLayout(sd_bus_message* message, void* userdata, sd_bus_error*) {
  std::int32_t parent = 0;
  std::int32_t depth = 0;
  int r = sd_bus_message_read(message, "ii", &parent, &depth);
  if (r < 0) return r;
  sd_bus_message* reply = nullptr;
  r = sd_bus_message_new_method_return(message, &reply);
  if (r >= 0) r = sd_bus_message_append(reply, "u", Self(userdata).MenuRevision());
  if (r >= 0)
    r = AppendLayout(reply, Self(userdata), parent >= kRoot && parent <= kQuit ? parent : kRoot);
  // sd_bus_send with a null bus sends on the bus the reply belongs to; the unref below frees the
  // reply on every path, including when it was never created.
  if (r >= 0) r = sd_bus_send(nullptr, reply, nullptr);
  sd_bus_message_unref(reply);
  return r;
}

// Returns property dictionaries for a list of ids and skips ids outside 0..3, e.g. [2, 9, 3]
// yields entries for 2 and 3 only. The loop stops once reading an id no longer returns a positive
// value; the trailing property-name list is never read, so every property is returned.
int GetGroupProperties(sd_bus_message* message, void* userdata, sd_bus_error*) {
  int r = sd_bus_message_enter_container(message, 'a', "i");
  if (r < 0) return r;
  sd_bus_message* reply = nullptr;
  r = sd_bus_message_new_method_return(message, &reply);
  if (r >= 0) r = sd_bus_message_open_container(reply, 'a', "(ia{sv})");
  std::int32_t id = 0;
  while (r >= 0 && sd_bus_message_read(message, "i", &id) > 0) {
    if (id < kRoot || id > kQuit) continue;
    r = sd_bus_message_open_container(reply, 'r', "ia{sv}");
    if (r >= 0) r = sd_bus_message_append(reply, "i", id);
    if (r >= 0) r = AppendItemProperties(reply, Self(userdata), id);
    if (r >= 0) r = sd_bus_message_close_container(reply);
  }
  if (r >= 0) r = sd_bus_message_close_container(reply);
  if (r >= 0) r = sd_bus_send(nullptr, reply, nullptr);
  sd_bus_message_unref(reply);
  return r;
}

// The reply is queued before any action runs. Only "clicked" acts, and only on the settings and
// Quit ids; other events, and clicks on the root or status line, are acknowledged and ignored. The
// variant and timestamp arguments stay unread.
int MenuEvent(sd_bus_message* message, void* userdata, sd_bus_error*) {
  std::int32_t id = 0;
  const char* eventId = nullptr;
  int r = sd_bus_message_read(message, "is", &id, &eventId);
  if (r < 0) return r;
  r = sd_bus_reply_method_return(message, "");
  if (eventId && std::strcmp(eventId, "clicked") == 0) {
    const StatusNotifierItem::Actions& actions = Self(userdata).GetActions();
    if (id == kOpenSettings && actions.openSettings) actions.openSettings();
    if (id == kQuit && actions.quit) actions.quit();
  }
  return r;
}

// Always answers false, since layout changes are pushed through LayoutUpdated.
int AboutToShow(sd_bus_message* message, void*, sd_bus_error*) {
  return sd_bus_reply_method_return(message, "b", 0);
}

// Menu object properties: version 3, left-to-right text, normal status and an empty icon theme
// path array (count 0).
int GetMenuProperty(sd_bus*, const char*, const char*, const char* property, sd_bus_message* reply,
                    void*, sd_bus_error*) {
  const std::string_view name = property;
  if (name == "Version") return sd_bus_message_append(reply, "u", 3u);
  if (name == "TextDirection") return AppendString(reply, "ltr");
  if (name == "Status") return AppendString(reply, "normal");
  if (name == "IconThemePath") return sd_bus_message_append(reply, "as", 0);
  return -ENOENT;
}

const sd_bus_vtable kMenuVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("Version", "u", GetMenuProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("TextDirection", "s", GetMenuProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Status", "s", GetMenuProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("IconThemePath", "as", GetMenuProperty, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_METHOD("GetLayout", "iias", "u(ia{sv}av)", GetLayout, 0),
    SD_BUS_METHOD("GetGroupProperties", "aias", "a(ia{sv})", GetGroupProperties, 0),
    SD_BUS_METHOD("Event", "isvu", "", MenuEvent, 0),
    SD_BUS_METHOD("AboutToShow", "i", "b", AboutToShow, 0),
    SD_BUS_SIGNAL("LayoutUpdated", "ui", 0),
    SD_BUS_VTABLE_END};

// Runs for each NameOwnerChanged of the watcher name. A non-empty new owner means a watcher has
// just appeared, so the item registers again; a vanished owner (empty new name) and read failures
// are ignored.
int WatcherAppeared(sd_bus_message* message, void* userdata, sd_bus_error*) {
  const char* name = nullptr;
  const char* oldOwner = nullptr;
  const char* newOwner = nullptr;
  if (sd_bus_message_read(message, "sss", &name, &oldOwner, &newOwner) >= 0 && newOwner &&
      *newOwner) {
    Self(userdata).AnnounceToWatcher();
  }
  return 0;
}

}  // namespace

StatusNotifierItem::StatusNotifierItem(Actions actions) : m_actions(std::move(actions)) {}

// The loop stops watching the descriptor before the bus that owns it closes. Slots are released
// before the bus, and the flush writes out any queued messages, such as a last reply, before
// closing.
StatusNotifierItem::~StatusNotifierItem() {
  if (m_fd >= 0) platform::UnwatchDescriptor(m_fd);
  sd_bus_slot_unref(m_watcherSlot);
  sd_bus_slot_unref(m_menuSlot);
  sd_bus_slot_unref(m_itemSlot);
  if (m_bus) sd_bus_flush_close_unref(m_bus);
}

// The vtables are added before the name is requested, so calls arriving for that name find both
// objects.
bool StatusNotifierItem::Start() {
  if (sd_bus_open_user(&m_bus) < 0) {
    platform::DebugTrace("tray: no session bus, so no tray icon\n");
    m_bus = nullptr;
    return false;
  }
  // A name unique per process, e.g. pid 4242 gives "org.kde.StatusNotifierItem-4242-1"; it is the
  // name handed to the watcher.
  m_busName = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-1";
  if (sd_bus_add_object_vtable(m_bus, &m_itemSlot, kItemPath, kItemInterface, kItemVtable, this) <
          0 ||
      sd_bus_add_object_vtable(m_bus, &m_menuSlot, kMenuPath, kMenuInterface, kMenuVtable, this) <
          0 ||
      sd_bus_request_name(m_bus, m_busName.c_str(), 0) < 0) {
    platform::DebugTrace("tray: the session bus refused the tray icon\n");
    return false;
  }
  // A desktop whose tray starts later (or restarts) is told about the icon when it appears.
  const std::string match =
      std::string("type='signal',sender='org.freedesktop.DBus',member='NameOwnerChanged',arg0='") +
      kWatcherName + "'";
  sd_bus_add_match(m_bus, &m_watcherSlot, match.c_str(), WatcherAppeared, this);
  // If sd_bus_get_fd fails, m_fd stays negative and UpdateWatch never installs a watch.
  m_fd = sd_bus_get_fd(m_bus);
  AnnounceToWatcher();
  // Messages read while the name was requested wait in the connection, not on the socket.
  Process();
  return true;
}

// Also reached from WatcherAppeared. Does nothing before Start has opened a bus, and the call's
// own return value is ignored.
void StatusNotifierItem::AnnounceToWatcher() {
  if (!m_bus) return;
  // Asynchronous: a desktop without a tray answers with an error that nobody needs to see.
  sd_bus_call_method_async(m_bus, nullptr, kWatcherName, kWatcherPath, kWatcherName,
                           "RegisterStatusNotifierItem", nullptr, nullptr, "s", m_busName.c_str());
}

// The text is stored even without a bus, so later property reads and layouts show it. Signals go
// out only with a bus and only on a real change, e.g. setting the same text twice signals once.
// The revision rises first, so LayoutUpdated (parent 0) carries the value that the next GetLayout
// reports. UpdateWatch follows because the emitted signals may leave output waiting to be written.
void StatusNotifierItem::SetStatusText(const std::string& text) {
  const bool changed = text != m_statusText;
  m_statusText = text;
  if (!m_bus) return;
  if (!changed) return;
  ++m_menuRevision;
  sd_bus_emit_signal(m_bus, kItemPath, kItemInterface, "NewToolTip", "");
  sd_bus_emit_signal(m_bus, kMenuPath, kMenuInterface, "LayoutUpdated", "ui", m_menuRevision, 0);
  UpdateWatch();
}

// sd_bus_process handles one message per call and returns 0 when idle or negative on error, so the
// loop drains everything queued, then re-arms the watch.
void StatusNotifierItem::Process() {
  while (sd_bus_process(m_bus, nullptr) > 0) {
  }
  UpdateWatch();
}

// Re-registers the descriptor with the events sd-bus currently wants, e.g. POLLIN|POLLOUT while
// output is pending; an error from sd_bus_get_events falls back to POLLIN alone. Each wake-up
// calls Process, which calls this again, keeping the watch in step.
void StatusNotifierItem::UpdateWatch() {
  if (!m_bus || m_fd < 0) return;
  const int events = sd_bus_get_events(m_bus);
  platform::WatchDescriptor(m_fd, static_cast<std::uint32_t>(events < 0 ? POLLIN : events),
                            [this](std::uint32_t) { Process(); });
}

}  // namespace tray
