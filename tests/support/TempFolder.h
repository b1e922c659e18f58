#pragma once

#include <string>
#include <string_view>

namespace testsupport {

// A fresh folder under the temporary folder, removed with everything in it on destruction.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder, without a trailing '/'.
  const std::string& Path() const { return m_path; }
  // `relative` inside the folder.
  std::string Join(std::string_view relative) const;
  // Writes `bytes` to the file at `relative`, creating the folders on the way.
  void Write(std::string_view relative, std::string_view bytes) const;

 private:
  std::string m_path;
};

// The whole content of a file; empty when it cannot be read.
std::string ReadBytes(const std::string& path);
// Replaces the file's content with `bytes`.
void WriteBytes(const std::string& path, std::string_view bytes);

}  // namespace testsupport
