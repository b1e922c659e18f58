/*
 * Lays out one /proc-style entry for each invented process under the FakeProc root: a folder named
 * by the pid, holding an exe symlink and a cmdline file.
 */
#include "FakeProc.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace foreground_test {

void FakeProc::AddProcess(int pid, const std::string& executable, std::string_view commandLine) {
  const std::string folder = Root() + "/" + std::to_string(pid);
  std::filesystem::create_directories(folder);
  // The exe link is left out when executable is empty, so that case looks like an unreadable link.
  if (!executable.empty()) std::filesystem::create_symlink(executable, folder + "/exe");
  // Written in binary mode with an explicit size, so embedded NUL separators land as given and no
  // NUL is added.
  std::ofstream(folder + "/cmdline", std::ios::binary)
      .write(commandLine.data(), static_cast<std::streamsize>(commandLine.size()));
}

}  // namespace foreground_test
