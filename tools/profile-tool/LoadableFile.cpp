/*
 * Checks done before a load, used by the profile tool to predict whether the load would read a
 * file: containment in the data folder, opening the path as a regular file, and the size limit of
 * IniFile.
 */
#include "LoadableFile.h"

#include <sys/stat.h>

#include "platform/FileDescriptor.h"
#include "platform/FileIo.h"
#include "store/FolderContainment.h"
#include "store/IniFile.h"

std::optional<std::string> UnreadableBecause(const std::string& path,
                                             const std::optional<std::string>& dataFolder) {
  // Containment is checked before opening, so a link that leads out is reported without being
  // followed.
  if (dataFolder && !store::LiesInsideFolder(*dataFolder, path))
    return "it is a link that leads out of the data folder, which is not followed";
  platform::FileDescriptor file;
  struct stat info {};
  if (const int error = platform::OpenRegularFile(path, platform::FinalLink::kFollow, file, info))
    return platform::FileErrorText(error);
  // The limit is shown in MiB by shifting right 20 bits, so a limit of 4194304 bytes reads as 4.
  if (static_cast<std::uint64_t>(info.st_size) > store::IniFile::kMaxFileBytes)
    return "it is larger than the " + std::to_string(store::IniFile::kMaxFileBytes >> 20) +
           " MiB a load reads";
  return std::nullopt;
}

bool SomethingAt(const std::string& path) {
  struct stat info {};
  // Uses lstat rather than stat, so a dangling link still counts as something being there.
  return ::lstat(path.c_str(), &info) == 0;
}
