/*
 * Reads a recorded payload from the folder given at build time by PV37_TEST_DATA_DIR, in binary so
 * its bytes stay as recorded; a file that can't be opened gives an empty string.
 */
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace foreground_test {

// A recorded payload from tests/foreground/data.
inline std::string DataFile(const std::string& name) {
  std::ifstream file(std::string(PV37_TEST_DATA_DIR) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace foreground_test
