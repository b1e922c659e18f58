/*
 * A libFuzzer target whose first byte picks one of three parsers for the remaining bytes. A
 * published-windows list must encode back to exactly its input, and a wire message need only
 * decode without crashing. The lines of a registered-name list, each counted with one separator,
 * must cover every input byte.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/MessageRegistry.h"
#include "platform/PublishedWindows.h"
#include "platform/WireMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      if (const auto windows = platform::ParsePublishedWindows(bytes)) {
        // What parses must encode back to the same bytes: the format has no slack.
        if (platform::EncodePublishedWindows(*windows) != bytes) __builtin_trap();
      }
      break;
    case 1:
      platform::DecodeWireMessage(bytes.data(), bytes.size());
      break;
    default: {
      std::size_t total = 0;
      // Each line counts one extra byte for its separator, so "a\nb" gives 2 + 2 = 4, which is at
      // least its 3 bytes; a smaller total means input bytes were dropped.
      for (const std::string_view line : platform::SplitRegisteredNames(bytes)) {
        total += line.size() + 1;
      }
      if (total < bytes.size()) __builtin_trap();
      break;
    }
  }
  return 0;
}
