#pragma once

#include <string>
#include <string_view>

#include "tests/support/TempFolder.h"

namespace foreground_test {

// A folder laid out like /proc for the processes a test invents, removed with the object.
class FakeProc {
 public:
  FakeProc() = default;
  FakeProc(const FakeProc&) = delete;
  FakeProc& operator=(const FakeProc&) = delete;

  const std::string& Root() const { return m_root.Path(); }
  // A process whose exe link points at `executable` (none when empty) with the given
  // NUL-separated command line.
  void AddProcess(int pid, const std::string& executable, std::string_view commandLine);

 private:
  testsupport::TempFolder m_root;
};

}  // namespace foreground_test
