#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/FileDescriptor.h"

// The system calls every reader and writer of our files goes through. Results are 0 or
// an errno value, or one of the two codes below.
namespace platform {

// A FIFO, socket or device where a file was expected (a folder is EISDIR).
inline constexpr int kNotRegularFile = -1;
// A rewrite would have changed the file's owner.
inline constexpr int kOwnerNotKept = -2;

enum class FinalLink { kFollow, kRefuse };

// Opens a file for reading without ever blocking (a FIFO would wait for a writer, a
// device for data), checks on the open descriptor that it is a regular file and fills
// `info`. With FinalLink::kRefuse a link in the last component is refused (ELOOP).
int OpenRegularFile(const std::string& path, FinalLink link, FileDescriptor& fd, struct stat& info);

// Reads from the current offset to the end; EFBIG, with nothing kept, when there is more
// than `maxBytes`. A file that grows while it is read is read on until its end.
int ReadAll(int fd, std::size_t maxBytes, std::string& bytes);

// OpenRegularFile then ReadAll.
int ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                    FinalLink link = FinalLink::kFollow);

// Writes every byte, going on after short writes and interruptions.
int WriteAll(int fd, std::string_view bytes);

// What ReplaceFile appends to a file's name for the copy it writes first; names near the
// file-name limit must leave room for it.
inline constexpr std::string_view kReplacementSuffix = ".tmp";

// Replaces `path` with `bytes` so that a reader sees the old file or the new one, never
// a mix: written to "<path>.tmp", synced, renamed over. The new file keeps the owner,
// group and mode of `previous` (the file it replaces); when they cannot be kept (another
// user writing without the right to give the file away), nothing is replaced and
// kOwnerNotKept is returned. Without `previous`, a new file gets `newMode` (less the umask) and,
// when the writer is not the owner of the folder but may give files away (root in a user's folder),
// the folder's owner and group.
int ReplaceFile(const std::string& path, std::string_view bytes, const struct stat* previous,
                mode_t newMode = 0666);

// Takes flock's exclusive lock on `fd`, waiting at most `patienceMs` for a holder to let
// go; 0, ETIMEDOUT when the holder keeps it (a stopped process), or another errno.
int LockWithin(int fd, int patienceMs);

// A sentence for an error these functions returned.
std::string FileErrorText(int error);

}  // namespace platform
