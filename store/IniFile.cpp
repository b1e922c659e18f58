#include "store/IniFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/DebugOutput.h"
#include "platform/FileIo.h"

namespace store {

namespace {

bool IsReadOnly(const std::string& path, const struct stat& info) {
  return (info.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The file under the name, opened and locked. A writer that replaced the file while we
// waited leaves us holding the lock of an inode no longer under the name, so we open the
// new one and lock again. A missing file is created empty (`created`), so that there is
// something to lock.
int LockCurrentFile(const std::string& path, int patienceMs, platform::FileDescriptor& file,
                    struct stat& info, bool& created) {
  for (;;) {
    created = false;
    int error = platform::OpenRegularFile(path, platform::FinalLink::kRefuse, file, info);
    if (error == ENOENT) {
      file.Reset(::open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
      if (!file.IsOpen() && errno == EEXIST) continue;
      if (!file.IsOpen()) return errno;
      created = true;
      error = ::fstat(file.Get(), &info) == 0 ? 0 : errno;
    }
    if (error != 0) return error;
    if (const int lockError = platform::LockWithin(file.Get(), patienceMs)) {
      if (created) ::unlink(path.c_str());
      return lockError;
    }
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0 && SameFile(named, info)) {
      ::fstat(file.Get(), &info);
      return 0;
    }
  }
}

}  // namespace

IniFile::IniFile(std::string path) : m_path(std::move(path)) {}

IniDocument IniFile::Load() const { return TryLoad().value_or(IniDocument()); }

std::optional<IniDocument> IniFile::TryLoad() const {
  std::string bytes;
  if (platform::ReadRegularFile(m_path, kMaxFileBytes, bytes) != 0) return std::nullopt;
  return IniDocument::ParseOwned(std::move(bytes));
}

std::optional<std::u16string> IniFile::FindValue(std::u16string_view section,
                                                 std::u16string_view key) const {
  return Load().FindValue(section, key);
}

bool IniFile::WriteString(std::u16string_view section, std::u16string_view key,
                          std::u16string_view value) {
  return Update([&](IniDocument& doc) { return doc.WriteString(section, key, value); });
}

bool IniFile::Fail(std::string reason) {
  m_lastError = std::move(reason);
  platform::DebugTrace("IniFile: cannot write \"%s\": %s\n", m_path.c_str(), m_lastError.c_str());
  return false;
}

bool IniFile::Update(const std::function<bool(IniDocument&)>& edit, IniDocument* edited) {
  m_lastError.clear();
  std::string target = m_path;
  struct stat info {};
  if (::lstat(m_path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    char resolved[PATH_MAX];
    if (!::realpath(m_path.c_str(), resolved)) return Fail("the link leads nowhere");
    target = resolved;
  }

  platform::FileDescriptor file;
  bool created = false;
  if (const int error = LockCurrentFile(target, kLockPatienceMs, file, info, created)) {
    if (error == ETIMEDOUT)
      return Fail("another program holds the file's lock and does not let go");
    return Fail("cannot open: " + platform::FileErrorText(error));
  }
  // Earlier versions locked "<file>.lock" beside the file; nothing needs it any more.
  ::unlink((target + ".lock").c_str());

  std::string old;
  const bool exists = !created;
  if (const int error = platform::ReadAll(file.Get(), kMaxFileBytes, old)) {
    if (error == EFBIG) return Fail("the file is too large to be rewritten safely");
    return Fail("cannot read: " + platform::FileErrorText(error));
  }
  if (exists && IsReadOnly(target, info)) return Fail("the file is read-only");
  // A file we created only to lock it goes again unless the write below replaces it.
  auto dropCreated = [&] {
    if (created) ::unlink(target.c_str());
  };

  IniDocument doc = exists ? IniDocument::ParseOwned(std::move(old)) : IniDocument();
  const bool editable = edit(doc);
  // An unchanged document leaves the file as it is: no rewrite, no new modification time.
  const bool unchanged = exists && !doc.Changed();
  const std::string bytes = editable && !unchanged ? doc.Serialize() : std::string();
  if (edited) *edited = std::move(doc);
  if (!editable) {
    dropCreated();
    return Fail("the name or value cannot be stored on one line");
  }
  if (unchanged) return true;

  const int error = platform::ReplaceFile(target, bytes, exists ? &info : nullptr);
  if (error != 0) {
    dropCreated();
    return Fail(platform::FileErrorText(error));
  }
  return true;
}

}  // namespace store
