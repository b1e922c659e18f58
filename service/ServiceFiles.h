#pragma once

// The service's own description files, which lie beside the program.
namespace service {

// The string document of the service and of its loading window.
inline constexpr char kStringsFile[] = "Strings.xml";

}  // namespace service
