/*
 * Lets the companion commands find the service's top-level window by its title and post messages
 * to it. Also resolves the data folder the service shares with other programs, and the registered
 * number of the sync message.
 */
#include "tools/companion/ServiceLink.h"

#include "platform/Folders.h"
#include "protocol/DataFolder.h"
#include "protocol/ServiceMessages.h"
#include "protocol/WindowTitles.h"

namespace companion {

platform::WindowHandle FindService() {
  return platform::FindTopLevelWindow(protocol::kServiceWindowTitle);
}

int PostToService(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
  const platform::WindowHandle service = FindService();
  // A missing window gives kExitNoService, which is kept apart from a refused post (kExitFailed),
  // so scripts can tell the two cases apart.
  if (!service) return Fail(kExitNoService, "no service is running (start pv37-hid first)");
  if (!platform::PostToWindow(service, message, wParam, lParam)) {
    return Fail(kExitFailed, "the service did not take the message");
  }
  return kExitOk;
}

int PostWithoutArguments(const Command& command, const Arguments& arguments,
                         std::uint32_t message) {
  if (!arguments.empty()) return UsageError(command, "no arguments expected");
  return PostToService(message, 0, 0);
}

std::string DataFolder() {
  const std::string base = platform::AppDataFolder();
  // An empty platform folder gives an empty result rather than the bare data folder name alone.
  return base.empty() ? std::string() : base + std::string(protocol::kDataFolderName);
}

std::uint32_t SyncMessageNumber() {
  return platform::RegisterMessageName(protocol::kSyncMessageName);
}

}  // namespace companion
