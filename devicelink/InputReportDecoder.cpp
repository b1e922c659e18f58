/*
 * Turns one fixed-length input report into a list of posts aimed at the device-event path, the
 * service window or the settings page. The tests run in a fixed order: a report-4 check, two
 * status patterns that end decoding at once, a chain of alternatives and finally the key report. A
 * single report can therefore produce more than one post.
 */
#include "devicelink/InputReportDecoder.h"

#include "devicelink/DeviceEvents.h"
#include "model/KeyMatrix.h"
#include "protocol/ServiceMessages.h"

namespace devicelink {

namespace {

// Sent as the wParam of lighting-key events, whose code byte carries the value read from the
// report.
constexpr std::uint8_t kLightingKeyValue = 0xDE;

DecodedPost Event(std::uint64_t wParam, std::uint8_t code, std::uint16_t state) {
  return {DecodedPost::Target::kDeviceEvent, 0, wParam, code, state};
}

DecodedPost ToService(std::uint32_t message, std::uint64_t wParam) {
  return {DecodedPost::Target::kServiceWindow, message, wParam, 0, 0};
}

DecodedPost ToPage(std::uint32_t message, std::uint64_t wParam) {
  return {DecodedPost::Target::kSettingsPage, message, wParam, 0, 0};
}

// Report 8 carries keys and slot changes; 0xAC is the Fn key, which the service never handles.
void DecodeKeyReport(const std::span<const std::uint8_t, kDecodedReportBytes> b,
                     std::vector<DecodedPost>& posts) {
  if (b[0] != tarnwick::kKeyInputReport || b[3] == model::kFnKeyByte) return;
  // A b[1] of 0xFE with b[2] of 6 or 5 goes to the settings page as LED state 1 or 0, instead of
  // as a device event.
  if (b[1] == 0xFE && b[2] == 6) {
    posts.push_back(ToPage(protocol::kMsgPageLedState, 1));
  } else if (b[1] == 0xFE && b[2] == 5) {
    posts.push_back(ToPage(protocol::kMsgPageLedState, 0));
  } else {
    // Any other key: wParam is b[3], code is b[1] and state is b[2].
    posts.push_back(Event(b[3], b[1], b[2]));
  }
}

}  // namespace

std::vector<DecodedPost> DecodeInputReport(std::span<const std::uint8_t, kDecodedReportBytes> b) {
  std::vector<DecodedPost> posts;

  if (b[0] == 4) {
    if (b[1] == 7 && b[2] == 7) {
      // The code is b[4] + 6·b[3] + 102·b[6], cut to a byte; for example, b[3]=2, b[4]=1, b[6]=0
      // gives 13.
      posts.push_back(
          Event(kLightingKeyValue, static_cast<std::uint8_t>(b[4] + 6 * b[3] + 102 * b[6]), 1));
    } else if (b[1] == 0xE1 && (b[2] == 8 || b[2] == 9)) {
      posts.push_back(Event(b[3], kEventEffect, 1));
    }
  }

  // Status and switch reports return at once, so DecodeKeyReport never sees them.
  if (b[1] == 0 && b[2] == 7 && b[3] == 0 && b[4] == 2 && b[6] == 1 && b[7] == 0 && b[8] == 0 &&
      (b[5] == 1 || b[5] == 2 || b[5] == 3)) {
    posts.push_back(ToService(protocol::kMsgKeyboardStatus, b[5]));
    return posts;
  }

  if (b[1] == 0 && b[2] == 7 && b[3] == 0 && b[4] == 3 && b[5] == 0xD6 && b[7] == 0 && b[8] == 0) {
    // The switch pattern with any other b[6] posts nothing from the chain, but the key decode
    // still runs.
    if (b[6] == 1 || b[6] == 0) {
      posts.push_back(ToService(protocol::kMsgKeyboardSwitch, b[6]));
      return posts;
    }
  } else if (b[1] == 2 && b[3] == 0x19 && b[4] == 0x5D && b[5] == 0x20 && b[6] == 0x57 &&
             (b[2] == 7 || b[2] == 4)) {
    // With b[2] of 7, b[7] is sent as a lighting-key code; with b[2] of 4, b[8] is sent as an
    // effect index.
    posts.push_back(b[2] == 7 ? Event(kLightingKeyValue, b[7], 1) : Event(b[8], kEventEffect, 1));
  } else if (b[0] == 0x0D && b[1] == 5) {
    posts.push_back(Event(kLightingKeyValue, b[3], 1));
  } else if (b[2] == 1 && b[3] == 1) {
    posts.push_back(Event(b[4], kEventEffect, 1));
  } else if (b[1] == 2 && b[2] == 0x0C) {
    posts.push_back(Event(b[3], kEventColourMode, 1));
  } else if (b[2] == 1 && b[3] == 7) {
    posts.push_back(Event(b[4], kEventBrightness, 1));
  }

  DecodeKeyReport(b, posts);
  return posts;
}

}  // namespace devicelink
