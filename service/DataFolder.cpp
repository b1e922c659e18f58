/*
 * Creates each folder along relative under application data: "A/B/" makes base+"A", then
 * base+"A/B", so the last folder is made only when relative ends in '/'.
 */
#include "service/DataFolder.h"

#include "platform/Folders.h"

namespace service {

std::string EnsureDataFolder(const std::string& relative) {
  const std::string base = platform::AppDataFolder();
  if (base.empty()) return {};
  for (std::size_t slash = relative.find('/'); slash != std::string::npos;
       slash = relative.find('/', slash + 1)) {
    platform::EnsureFolder(base + relative.substr(0, slash));
  }
  return base + relative;
}

}  // namespace service
