#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace foreground_test {

// A folder of the test's own (ends with '/'), removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/pv37-foreground-XXXXXX";
    m_path = std::string(mkdtemp(pattern)) + "/";
  }
  ~TempFolder() { std::filesystem::remove_all(m_path); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

}  // namespace foreground_test
