#pragma once

#include <cstdint>
#include <string>

#include "platform/Window.h"
#include "tools/companion/Command.h"

namespace companion {

// The service's window, found by title now; 0 when no service runs for this user.
platform::WindowHandle FindService();

// Posts to the service window as the pages do; kExitNoService (with the message said) when no
// service runs, kExitOk once posted.
int PostToService(std::uint32_t message, platform::WParam wParam, platform::LParam lParam);

// The whole run of a command that takes no arguments and posts `message` with zero parameters.
int PostWithoutArguments(const Command& command, const Arguments& arguments, std::uint32_t message);

// The data folder the service and the pages share ("<config home>/Tolvane PV37/").
std::string DataFolder();

// The number every program uses for the sync broadcast; 0 when the table cannot be reached.
std::uint32_t SyncMessageNumber();

}  // namespace companion
