/*
 * Turns a message number into the name the programs use for it, looked up in a fixed table of
 * protocol messages and two window messages.
 */
#include "tools/companion/MessageNames.h"

#include "platform/MessageIds.h"
#include "platform/Text.h"
#include "protocol/ServiceMessages.h"

namespace companion {
namespace {

struct NamedMessage {
  std::uint32_t number;
  const char* name;
};

constexpr NamedMessage kNames[] = {
    {protocol::kMsgApply, "apply"},
    {protocol::kMsgSettingsSaved, "settings-saved"},
    {protocol::kMsgDeviceEvent, "device-event"},
    {protocol::kMsgSelectProfile, "profile-selected"},
    {protocol::kMsgPerformance, "performance"},
    {protocol::kMsgLaunchProgram, "launch-program"},
    {protocol::kMsgFirmwareVersion, "firmware-version"},
    {protocol::kMsgUpdaterStarting, "updater-starting"},
    {protocol::kMsgDevicePlug, "device-plug"},
    {protocol::kMsgReopenHid, "reopen-hid"},
    {protocol::kMsgKeyboardStatus, "keyboard-status"},
    {protocol::kMsgKeyboardSwitch, "keyboard-switch"},
    {protocol::kMsgEffectChanged, "effect-changed"},
    {protocol::kMsgColourModeChanged, "colour-mode-changed"},
    {protocol::kMsgBrightnessChanged, "brightness-changed"},
    {protocol::kMsgPageLedState, "led-state"},
    {platform::WM_CLOSE, "WM_CLOSE"},
    {platform::WM_DESTROY, "WM_DESTROY"},
};

}  // namespace

std::string MessageName(std::uint32_t message, std::uint32_t syncMessage) {
  // The sync broadcast's number is only known at run time. It is checked before the table, so it
  // wins if it equals a listed number; 0 means it is unknown and skips this check.
  if (syncMessage != 0 && message == syncMessage) {
    return platform::Utf16ToUtf8(protocol::kSyncMessageName);
  }
  // The first matching entry gives the name; an unlisted number n gives "message n".
  for (const NamedMessage& named : kNames) {
    if (named.number == message) return named.name;
  }
  return "message " + std::to_string(message);
}

}  // namespace companion
