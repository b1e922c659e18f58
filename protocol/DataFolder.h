#pragma once

#include <string_view>

// The per-user data folder that the service, the pages and the tools share, inside the roaming
// application-data folder, and its folder of profile files.
namespace protocol {

inline constexpr std::string_view kDataFolderName = "Tolvane PV37/";
inline constexpr std::string_view kProfilesFolderName = "Profiles/";

}  // namespace protocol
