// Asks the desktop's foreground source from inside a session, as the session's user: for
// every line on its input it prints "<mechanism>\t<match name or ->\t<limitations>".
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/Text.h"
#include "platform/foreground/OpenForegroundSource.h"

int main() {
  auto source = platform::OpenForegroundSource({.clientName = "test"});
  source->Follow(true);
  std::string line;
  while (std::getline(std::cin, line)) {
    const auto program = source->Current();
    std::cout << source->Name() << '\t'
              << (program ? platform::Utf16ToUtf8(program->matchName) : "-") << '\t'
              << source->Limitations() << std::endl;
  }
  return 0;
}
