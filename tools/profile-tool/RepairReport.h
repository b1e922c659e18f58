#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "store/IniDocument.h"

// Says what loading config.ini and the profile files would repair, and why,
// without writing anything.
class RepairReport {
 public:
  explicit RepairReport(std::ostream& out) : m_out(out) {}

  // config.ini of the data folder, then the profile file of each mode slot.
  void CheckDataFolder(const std::string& dataFolder);

  // One profile file; `slot` chooses the default colours the repair would use,
  // `expectedName` the name loading would write into it, when known. With `dataFolder`, a
  // file that leads out of that folder is not followed.
  void CheckProfile(const std::string& path, int slot,
                    const std::optional<std::u16string>& expectedName,
                    const std::optional<std::string>& dataFolder);

  // How many repairs were found so far.
  int Repairs() const { return m_repairs; }

 private:
  void Repair(const std::string& text);
  void Note(const std::string& text);
  // The document of the file at `path` when a load reads it; otherwise nullopt and the repair
  // that `file` (the report's name for it) is missing, then `whenMissing`, or is not read and
  // why, then `whenUnread`.
  std::optional<store::IniDocument> Readable(const std::string& path,
                                             const std::optional<std::string>& dataFolder,
                                             const std::string& file,
                                             const std::string& whenMissing,
                                             const std::string& whenUnread);

  std::ostream& m_out;
  int m_repairs = 0;
};
