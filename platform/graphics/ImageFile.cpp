/*
 * Reads an image file into memory and hands it to the format decoder chosen by its leading bytes.
 * LoadImageFile resolves the path's case, opens the file, checks it, reads it whole and calls
 * DecodeImage. DecodeImage tests each signature in turn and falls through to an unknown-format
 * result. A failure from any step comes back with the path put in front of its message.
 */
#include "platform/graphics/ImageFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/FileSystem.h"
#include "platform/graphics/ImageDecoders.h"

namespace platform {
namespace image_decoders {

// Takes long long so a decoder can pass its library's unsigned 32-bit dimensions unchanged.
ImageResult TooLarge(long long width, long long height) {
  return {ImageStatus::kTooLarge, "image of " + std::to_string(width) + " x " +
                                      std::to_string(height) + " pixels is too large"};
}

}  // namespace image_decoders

namespace {

// substr clamps to the input's length, so input shorter than the signature compares unequal
// instead of reading past its end.
bool StartsWith(std::string_view bytes, std::string_view magic) {
  return bytes.substr(0, magic.size()) == magic;
}

}  // namespace

// Signatures are tested in a fixed order and the first match wins. Empty input matches none and
// gets kUnknownFormat, leaving the picture untouched.
ImageResult DecodeImage(std::string_view bytes, Bitmap& picture) {
  using namespace image_decoders;
  if (StartsWith(bytes, "BM")) return DecodeBmp(bytes, picture);
  if (StartsWith(bytes, "\x89PNG\r\n\x1a\n")) return DecodePng(bytes, picture);
  if (StartsWith(bytes, "\xFF\xD8\xFF")) return DecodeJpeg(bytes, picture);
  if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) return DecodeGif(bytes, picture);
  return {ImageStatus::kUnknownFormat, "not a BMP, JPEG, GIF or PNG image"};
}

ImageResult LoadImageFile(const std::string& path, Bitmap& picture) {
  const std::string resolved = ResolvePathNoCase(path);
  // O_NONBLOCK stops open from waiting on a FIFO or device before fstat can reject it as not a
  // regular file.
  const int fd = open(resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return {ImageStatus::kUnreadable, path + ": " + std::strerror(errno)};
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return {ImageStatus::kUnreadable, path + ": not a regular file"};
  }
  // The size is checked before the buffer is allocated, so the buffer below never exceeds
  // kMaxImageFileBytes.
  if (static_cast<unsigned long long>(st.st_size) > kMaxImageFileBytes) {
    close(fd);
    return {ImageStatus::kTooLarge, path + ": file too large for an image"};
  }
  std::string bytes(static_cast<size_t>(st.st_size), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
    // A read interrupted by a signal is retried. Any other error, or end of file, stops the loop
    // with what has been read so far.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  close(fd);
  bytes.resize(done);  // a file that shrank while read is decoded as what arrived
  ImageResult result = DecodeImage(bytes, picture);
  if (!result.Ok()) result.message = path + ": " + result.message;
  return result;
}

}  // namespace platform
