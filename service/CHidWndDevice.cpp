/*
 * Turns keyboard reports into profile changes, sync broadcasts and program launches, and handles
 * plugging. HandleDeviceEvent unpacks a report and either updates the current lighting or selects
 * a slot. Otherwise it maps the key map byte to a function code and hands the key to
 * RunKeyFunction, which acts on the profile's code for that key. Launches go through a posted
 * kMsgLaunchProgram into LaunchProgram. OnDevicePlug records presence and firmware version in the
 * data folder and the registry.
 */
#include <chrono>
#include <cstdio>
#include <thread>

#include "devicelink/DeviceEvents.h"
#include "model/FixedText.h"
#include "model/FunctionCodes.h"
#include "model/KeyMapBytes.h"
#include "model/KeyMatrix.h"
#include "platform/MessageIds.h"
#include "platform/Text.h"
#include "platform/desktop/RegistryKey.h"
#include "platform/hid/Tarnwick.h"
#include "protocol/RegistryValues.h"
#include "protocol/ServiceMessages.h"
#include "protocol/WindowTitles.h"
#include "service/CHidWnd.h"
#include "store/ConfigFile.h"
#include "store/ProfileFile.h"

namespace service {

namespace {

// A lighting key's change: the highest value it may report, the message that tells the page,
// and the field of the current lighting it sets.
struct LightingKeyEvent {
  int code;
  int lastValue;
  std::uint32_t pageMessage;
  std::uint8_t model::LightInfo::*field;
};
// Reported values above lastValue are dropped whole, so nothing reaches the page or the profile
// file.
constexpr LightingKeyEvent kLightingKeyEvents[] = {
    {devicelink::kEventEffect, 10, protocol::kMsgEffectChanged, &model::LightInfo::effect},
    {devicelink::kEventColourMode, 1, protocol::kMsgColourModeChanged,
     &model::LightInfo::colorMode},
    {devicelink::kEventBrightness, 4, protocol::kMsgBrightnessChanged,
     &model::LightInfo::brightness},
};

// Sync broadcast types the service sends.
constexpr int kSyncSlot = 0;
constexpr int kSyncKey = 2;
constexpr int kSyncLaunch = 10;
constexpr int kSyncHold = 11;
constexpr int kSyncMedia = 12;

// Function codes the service carries out itself, each family as the first and last code.
struct CodeRange {
  int first;
  int last;
  bool Holds(int code) const { return code >= first && code <= last; }
};
constexpr int kCodeShowProgram = 223;
// Compared with the profile's function code; kReportedSlotKeys is compared with the code of the
// reported key map byte.
constexpr CodeRange kSlotAnnounceKeys{257, 259};
// The keyboard reports the profile keys (and 260, its profile cycle) by their own bytes.
constexpr CodeRange kReportedSlotKeys{257, 260};
// The broadcast value is the offset in the range: 265 sends type 10 with value 2.
constexpr CodeRange kLaunchSyncKeys{263, 268};
constexpr CodeRange kHeldSyncKeys{289, 291};
// A latched code stays in m_pendingSyncCode until the next software key report, which broadcasts
// -1 instead of running its key.
constexpr CodeRange kLatchedSyncKeys{353, 355};
constexpr int kCodeHoldKey = 400;
constexpr CodeRange kMediaSyncKeys{401, 407};
// What the media sync keys 401..407 announce.
constexpr int kMediaSyncValues[] = {0, 1, 2, 3, 5, 4, 6};
constexpr int kFirstSoftwareCode = 323;

enum LaunchLayer { kStandardLayer = 0, kFnLayer = 1, kGRecords = 2 };
constexpr auto kAfterLaunchPause = std::chrono::milliseconds(5);

constexpr std::u16string_view kWindowsClosedOnPlug[] = {
    protocol::kLaunchProgramTitle, protocol::kMacroProgramTitle, protocol::kSingleKeyDialogTitle,
    protocol::kProfileManagerTitle};

// Each byte is masked to 0xFF and printed as two lowercase hex digits: high 0x01 and low 0x2A give
// "012a". The buffer holds the four digits and the terminator.
std::u16string FormatVersion(unsigned high, unsigned low) {
  char text[8];
  std::snprintf(text, sizeof text, "%.2x%.2x", high & 0xFFu, low & 0xFFu);
  return platform::Utf8ToUtf16(text);
}

// Linear search for the first record index whose key position equals the reported one; -1 when no
// key sits there.
int KeyIndexAt(int position) {
  for (int index = 0; index < model::kButtonInfoCount; ++index) {
    if (model::KeyPositionOf(index) == position) return index;
  }
  return -1;
}

}  // namespace

void CHidWnd::HandleDeviceEvent(platform::WParam wParam, platform::LParam lParam) {
  // lParam's low byte holds the event code or key position and bits 16 to 23 the state; wParam's
  // low byte holds the value or key map byte.
  const int code = static_cast<int>(lParam & 0xFF);
  const int state = static_cast<int>((lParam >> 16) & 0xFF);
  const int value = static_cast<int>(wParam & 0xFF);
  const int slot = m_config.profile;
  for (const LightingKeyEvent& event : kLightingKeyEvents) {
    if (code != event.code) continue;
    if (value > event.lastValue) return;
    PostToPage(event.pageMessage, static_cast<platform::WParam>(slot), value);
    // The change is written to the current slot's profile file at once.
    m_config.current.lightInfo.*event.field = static_cast<std::uint8_t>(value);
    store::SaveProfile(m_config.current, m_folders.dataFolder,
                       model::FixedText(m_config.slots[slot].profileName));
    return;
  }
  switch (code) {
    case devicelink::kEventSlot: {
      // kEventSlotZero stands for slot 0; other values are the slot number itself, and
      // SelectProfile ignores numbers outside the slots.
      const int chosen = value == devicelink::kEventSlotZero ? 0 : value;
      SelectProfile(chosen, false);
      if (m_config.syncMode == 1) BroadcastSync(kSyncSlot, chosen);
      return;
    }
    case devicelink::kEventSlotSecondForm:
      // This form is 1-based and counts only with the matching state.
      if (state == devicelink::kSecondFormSlotState) SelectProfile(value - 1, false);
      return;
    default:
      break;
  }
  const int function = model::CodeOfKeyMapByte(static_cast<std::uint8_t>(value));
  const bool pressed = state != 0;
  // Only default keys, launch keys and software codes run the profile's function; other key map
  // codes below kFirstSoftwareCode are ignored here.
  if (function == model::kCodeDefault || function == model::kCodeLaunchProgram) {
    RunKeyFunction(code, pressed);
  } else if (kReportedSlotKeys.Holds(function)) {
    if (pressed && m_config.syncMode == 1) BroadcastSync(kSyncSlot, m_config.profile);
  } else if (function >= kFirstSoftwareCode) {
    // A pending latched code swallows this report: the release broadcast replaces the key's own
    // function.
    if (m_pendingSyncCode != 0) {
      BroadcastSync(kSyncKey, -1);
      m_pendingSyncCode = 0;
    } else {
      RunKeyFunction(code, pressed);
    }
  }
}

void CHidWnd::RunKeyFunction(int position, bool pressed) {
  const int index = KeyIndexAt(position);
  if (index < 0) return;
  const int c = m_config.current.buttonInfo[index].code;
  if (c == kCodeShowProgram) {
    // Posting to itself defers the launch until the message loop reaches it, and this path has no
    // debounce.
    if (pressed)
      platform::PostToWindow(Handle(), protocol::kMsgLaunchProgram, kStandardLayer, index);
  } else if (kSlotAnnounceKeys.Holds(c)) {
    if (pressed && m_config.syncMode == 1) BroadcastSync(kSyncSlot, m_config.profile);
  } else if (kLaunchSyncKeys.Holds(c)) {
    if (pressed) BroadcastSync(kSyncLaunch, c - kLaunchSyncKeys.first);
  } else if (kHeldSyncKeys.Holds(c)) {
    BroadcastSync(kSyncKey, pressed ? c - kHeldSyncKeys.first : -1);
  } else if (kLatchedSyncKeys.Holds(c)) {
    m_pendingSyncCode = c;
    BroadcastSync(kSyncKey, c - kLatchedSyncKeys.first);
  } else if (c == model::kCodeLaunchProgram) {
    // m_launchPending ignores further presses until the 500 ms debounce timer clears it in
    // OnTimer.
    if (pressed && !m_launchPending) {
      m_launchPending = 1;
      platform::StartTimer(Handle(), protocol::kLaunchDebounceTimerId,
                           protocol::kLaunchDebounceTimerMs);
      platform::PostToWindow(Handle(), protocol::kMsgLaunchProgram, kStandardLayer, index);
    }
  } else if (c == kCodeHoldKey) {
    BroadcastSync(kSyncHold, pressed ? 1 : 0);
  } else if (kMediaSyncKeys.Holds(c)) {
    if (pressed) BroadcastSync(kSyncMedia, kMediaSyncValues[c - kMediaSyncKeys.first]);
  }
}

void CHidWnd::LaunchProgram(int layer, int index) {
  const model::ButtonInfo* record = nullptr;
  if ((layer == kStandardLayer || layer == kFnLayer) && index >= 0 &&
      index < model::kButtonInfoCount) {
    record = layer == kStandardLayer ? &m_config.current.buttonInfo[index]
                                     : &m_config.current.fnButtonInfo[index];
  } else if (layer == kGRecords && index >= 0 && index < model::kGButtonInfoCount) {
    record = &m_config.current.gButtonInfo[index];
  }
  // An unknown layer, an index out of range or an empty path starts nothing.
  if (!record) return;
  const std::u16string_view path = model::FixedText(record->programPath);
  if (path.empty()) return;
  if (m_seams.startProgram) m_seams.startProgram(platform::Utf16ToUtf8(path));
  // The pause blocks the window's thread after every attempt with a path, whether or not a start
  // seam exists.
  std::this_thread::sleep_for(kAfterLaunchPause);
}

std::u16string CHidWnd::FirmwareVersionText(bool present) {
  if (m_driver.IsOpened() || m_driver.OpenDevice()) {
    const std::uint16_t version = tarnwick::FirmwareVersion();
    return FormatVersion(version >> 8, version & 0xFF);
  }
  // With no keyboard to ask, present yields "0101" and absent "0000".
  return FormatVersion(present ? 1 : 0, present ? 1 : 0);
}

void CHidWnd::OnDevicePlug(bool present) {
  // Cleared so a later sync type 1 with -1 finds no profile to return to across the plug change.
  m_savedProfile = -1;
  std::u16string version;
  const platform::WindowHandle host = platform::FindTopLevelWindow(protocol::kHostWindowTitle);
  if (present) {
    version = FirmwareVersionText(present);
    SelectProfile(m_config.profile, true);
    if (host) platform::PostToWindow(host, protocol::kMsgDevicePlug, 1, 0);
  } else {
    platform::StopTimer(Handle(), protocol::kAutoSwitchTimerId);
    FollowForeground(false);
    if (host) platform::PostToWindow(host, protocol::kMsgDevicePlug, 0, 0);
  }
  for (const std::u16string_view title : kWindowsClosedOnPlug) {
    if (const platform::WindowHandle window = platform::FindTopLevelWindow(title)) {
      platform::PostToWindow(window, platform::WM_CLOSE, 0, 0);
    }
  }
  if (present) {
    platform::StartTimer(Handle(), protocol::kAutoSwitchTimerId, protocol::kAutoSwitchTimerMs);
    FollowForeground(true);
  }
  // Absence leaves the text empty, so a single space is published instead.
  if (version.empty()) version.assign(1, u' ');
  PublishPresence(present, version);
  if (const platform::WindowHandle tray =
          platform::FindTopLevelWindow(protocol::kTrayWindowTitle)) {
    platform::PostToWindow(tray, protocol::kMsgDevicePlug, 0, 0);
  }
}

void CHidWnd::PublishPresence(bool present, std::u16string_view version) {
  const std::optional<platform::RegistryKey> key =
      platform::RegistryKey::Open(protocol::kRegistryKeyName);
  // The data folder files are written even when the registry key cannot be opened.
  store::WriteFirmwareVersion(m_folders.dataFolder, version);
  if (key) key->SetString(protocol::kFirmwareVersionValue, version);
  store::WritePlug(m_folders.dataFolder, present ? 1 : 0);
  if (key) key->SetNumber(protocol::kDevicePlugValue, present ? 1 : 0);
}

void CHidWnd::OnFirmwareVersionRequest() {
  if (!m_driver.IsOpened() && !m_driver.OpenDevice()) return;
  const std::uint16_t version = tarnwick::FirmwareVersion();
  // The answer carries the high byte in wParam and the low byte in lParam; with no keyboard the
  // request goes unanswered.
  PostToPage(protocol::kMsgFirmwareVersion, version >> 8, version & 0xFF);
}

}  // namespace service
