#pragma once

#include <cstdint>
#include <string>

namespace companion {

// The name a message goes by between the programs ("1626 effect-changed", "ORVI_DEV_SYNC"),
// or its number when it has none; `syncMessage` is this session's number of the sync broadcast.
std::string MessageName(std::uint32_t message, std::uint32_t syncMessage);

}  // namespace companion
