#pragma once

#include <cstddef>
#include <cstdint>

// How the PV37 talks over USB, for the driver that speaks to it and the virtual keyboard that
// stands in for it. Tests keep their literal byte arrays: they are the second source that
// catches a wrong constant here.
namespace tarnwick {

inline constexpr std::uint16_t kKeyboardVendorId = 0x1EA7;
inline constexpr std::uint16_t kKeyboardProductId = 0x0077;

struct UsagePair {
  std::uint16_t usage;
  std::uint16_t usagePage;
};

// The four vendor interfaces: commands, key-map chunks, macro chunks, and the input reports.
inline constexpr UsagePair kCommandInterface{2, 0xFF01};
inline constexpr UsagePair kKeyMapInterface{3, 0xFF02};
inline constexpr UsagePair kMacroInterface{4, 0xFF03};
inline constexpr UsagePair kEventInterface{5, 0xFF04};
inline constexpr UsagePair kKeyboardInterfaces[] = {kCommandInterface, kKeyMapInterface,
                                                    kMacroInterface, kEventInterface};

// Output reports are eight bytes; the first is the report ID.
inline constexpr std::size_t kOutputReportBytes = 8;
inline constexpr std::uint8_t kCommandReport = 0x0A;
inline constexpr std::uint8_t kKeyMapReport = 0x0B;
inline constexpr std::uint8_t kMacroReport = 0x0C;

// The second byte of a command report.
inline constexpr std::uint8_t kCommandRefresh = 0x03;
inline constexpr std::uint8_t kCommandKeyMap = 0x04;
inline constexpr std::uint8_t kCommandMacro = 0x05;
inline constexpr std::uint8_t kCommandLighting = 0x0A;
inline constexpr std::uint8_t kCommandSleep = 0x90;

// An upload is a command header, then chunks numbered from 1, each with six payload bytes
// after the report ID and the chunk number.
inline constexpr std::size_t kChunkPayload = 6;
inline constexpr std::size_t kKeyMapBytes = 120;  // one byte per key matrix position
inline constexpr std::size_t kKeyMapChunks = 20;
inline constexpr std::size_t kMacroBlockBytes = 246;  // a 242-byte macro padded to whole chunks
inline constexpr std::size_t kMacroChunks = 41;
static_assert(kKeyMapBytes == kKeyMapChunks * kChunkPayload);
static_assert(kMacroBlockBytes == kMacroChunks * kChunkPayload);

// Input reports: at least nine bytes; report 8 carries keys and slot changes, the lighting
// keys use report 4 (effect) and report 5 (colour mode, brightness).
inline constexpr std::size_t kInputReportBytes = 9;
inline constexpr std::uint8_t kKeyInputReport = 0x08;
inline constexpr std::uint8_t kEffectInputReport = 0x04;
inline constexpr std::uint8_t kLightingInputReport = 0x05;
// The second byte of report 8 when the keyboard changed its slot itself (the slot follows).
inline constexpr std::uint8_t kSlotChangedKey = 0xDA;

}  // namespace tarnwick
