#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/desktop/FileUri.h"

// What a desktop's file chooser answers: the chosen file's URI.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view uri(reinterpret_cast<const char*>(data), size);
  if (const auto path = platform::PathFromFileUri(uri)) {
    if (path->empty() || path->front() != '/' || path->find('\0') != std::string::npos)
      __builtin_trap();
  }
  return 0;
}
