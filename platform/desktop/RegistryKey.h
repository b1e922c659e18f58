#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The small per-user store of values that other programs read: a key is a folder under
// "$XDG_CONFIG_HOME/pv37-registry/" (its name with '\' as the separator, "SOFTWARE\Tolvane
// PV37" -> ".../SOFTWARE/Tolvane PV37/"), a value is a file in it named after the value.
// A string value holds its UTF-8 text, a number its decimal text; each file is replaced
// whole with rename, so a reader never sees half a value. Keys are created by the
// installation, never by a program that only writes values.
class RegistryKey {
 public:
  // The key as it exists now; nullopt when its folder is missing or is no folder.
  static std::optional<RegistryKey> Open(std::u16string_view keyName);
  // Creates the key and its parents (for the installation and for tests).
  static std::optional<RegistryKey> Create(std::u16string_view keyName);
  // Where the key lives, whether or not it exists; empty when no home is known.
  static std::string FolderOf(std::u16string_view keyName);

  bool SetString(std::u16string_view name, std::u16string_view value) const;
  bool SetNumber(std::u16string_view name, std::uint32_t value) const;
  std::optional<std::u16string> ReadString(std::u16string_view name) const;
  std::optional<std::uint32_t> ReadNumber(std::u16string_view name) const;

  const std::string& Folder() const { return m_folder; }

 private:
  explicit RegistryKey(std::string folder) : m_folder(std::move(folder)) {}
  bool Write(std::u16string_view name, const std::string& bytes) const;
  std::optional<std::string> Read(std::u16string_view name) const;

  std::string m_folder;
};

}  // namespace platform
