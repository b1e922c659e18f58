// Windows bitmap files: core and info headers (12, 40, 52, 56, 108, 124 bytes), 1, 4 and 8
// bits through a colour table, 16 and 32 bits plain or with bit fields, 24 bits. Run-length
// compressed files are refused as damaged: no skin uses them.
#include <bit>
#include <cstdint>
#include <limits>

#include "platform/graphics/ImageDecoders.h"

namespace platform::image_decoders {
namespace {

constexpr std::uint32_t kCompressionNone = 0;
constexpr std::uint32_t kCompressionBitFields = 3;
constexpr std::uint32_t kCompressionAlphaBitFields = 6;
constexpr size_t kFileHeaderSize = 14;

// BMP fields are little-endian; these reads do no bounds checking of their own.
std::uint32_t U16(std::string_view b, size_t at) {
  return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8;
}
std::uint32_t U32(std::string_view b, size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

// One colour channel of a bit-field pixel, scaled to 0..255.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;
  // shift is the position of the lowest set bit, and bits is the length of the run of ones above
  // it; the 5-bit mask 0x7C00 gives shift 10 and max 31.
  explicit Channel(std::uint32_t m) : mask(m) {
    if (mask == 0) return;
    shift = std::countr_zero(mask);
    const int bits = std::countr_one(mask >> shift);
    max = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
  }
  std::uint8_t Of(std::uint32_t pixel) const {
    if (max == 0) return 0;
    const std::uint64_t value = (pixel & mask) >> shift;
    // Rounded scaling to 0..255: with max 31, value 31 gives 255 and value 16 gives (4080 + 15) /
    // 31 = 132.
    return static_cast<std::uint8_t>(value > max ? 255 : (value * 255 + max / 2) / max);
  }
};

}  // namespace

ImageResult DecodeBmp(std::string_view b, Bitmap& picture) {
  // 26 bytes cover the file header and the 12-byte core header, which is all the core branch
  // reads.
  if (b.size() < kFileHeaderSize + 12) return Damaged("BMP file is truncated");
  const std::uint32_t pixelOffset = U32(b, 10);
  const std::uint32_t headerSize = U32(b, kFileHeaderSize);
  const size_t info = kFileHeaderSize;
  long long width, height;
  std::uint32_t bitCount, compression = kCompressionNone, colorsUsed = 0;
  size_t paletteEntrySize = 4;
  if (headerSize == 12) {
    width = U16(b, info + 4);
    // Core headers hold 16-bit sizes; only the height is signed, a negative height meaning rows
    // stored top-down.
    height = static_cast<std::int16_t>(U16(b, info + 6));
    bitCount = U16(b, info + 10);
    paletteEntrySize = 3;
  } else if (headerSize >= 40 && headerSize <= 124) {
    if (b.size() < info + headerSize) return Damaged("BMP header is truncated");
    width = static_cast<std::int32_t>(U32(b, info + 4));
    height = static_cast<std::int32_t>(U32(b, info + 8));
    bitCount = U16(b, info + 14);
    compression = U32(b, info + 16);
    colorsUsed = U32(b, info + 32);
  } else {
    return Damaged("BMP header of unknown size");
  }
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (width <= 0 || height <= 0) return Damaged("BMP has no pixels");
  // Sides are capped at 2^30 before narrowing to int, so a huge 32-bit value cannot wrap into an
  // allowed size; the cap itself still fails IsSizeAllowed.
  if (!Bitmap::IsSizeAllowed(static_cast<int>(std::min<long long>(width, 1 << 30)),
                             static_cast<int>(std::min<long long>(height, 1 << 30))))
    return TooLarge(width, height);

  // Bit fields follow a 40-byte header and lie inside the longer ones.
  std::uint32_t masks[4] = {0, 0, 0, 0};
  size_t tableStart = info + headerSize;
  if (compression == kCompressionBitFields || compression == kCompressionAlphaBitFields) {
    if (bitCount != 16 && bitCount != 32) return Damaged("BMP bit fields need 16 or 32 bits");
    const size_t count = compression == kCompressionAlphaBitFields ? 4 : 3;
    // With a 40-byte header the masks follow it and push the colour table back; longer headers
    // carry them at offset 40 of the header.
    const size_t at = headerSize == 40 ? tableStart : info + 40;
    if (b.size() < at + 4 * count) return Damaged("BMP bit fields are truncated");
    for (size_t i = 0; i < count; ++i) masks[i] = U32(b, at + 4 * i);
    if (headerSize == 40) tableStart += 4 * count;
  } else if (compression != kCompressionNone) {
    return Damaged("compressed BMP files are not supported");
  } else if (bitCount == 16) {
    // Uncompressed 16-bit pixels are 5-5-5, and 32-bit pixels are 8-8-8 with the top byte unused.
    masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  } else if (bitCount == 32) {
    masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
  }

  std::uint32_t palette[256] = {};
  if (bitCount == 1 || bitCount == 4 || bitCount == 8) {
    const std::uint32_t maxColors = 1u << bitCount;
    // A colorsUsed of 0, or one larger than the bit depth allows, means the full table.
    const std::uint32_t count = colorsUsed == 0 || colorsUsed > maxColors ? maxColors : colorsUsed;
    for (std::uint32_t i = 0; i < count; ++i) {
      const size_t at = tableStart + i * paletteEntrySize;
      if (at + 3 > b.size()) return Damaged("BMP colour table is truncated");
      // Table entries are stored blue, green, red; the fourth byte of a 4-byte entry is skipped.
      palette[i] = 0xFF000000u | static_cast<std::uint8_t>(b[at + 2]) << 16 |
                   static_cast<std::uint8_t>(b[at + 1]) << 8 | static_cast<std::uint8_t>(b[at]);
    }
    // Indices past the stored table decode as opaque black.
    for (std::uint32_t i = count; i < maxColors; ++i) palette[i] = 0xFF000000u;
  } else if (bitCount != 16 && bitCount != 24 && bitCount != 32) {
    return Damaged("BMP with " + std::to_string(bitCount) + " bits per pixel");
  }

  // Rows are padded to 32 bits: 3 pixels at 24 bits need 72 bits, rounded up to 96, giving a
  // 12-byte stride.
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
  const std::uint64_t needed = pixelOffset + stride * static_cast<std::uint64_t>(height);
  // The pixel data may not begin before the colour table's start, and all of its rows must lie
  // inside the file.
  if (pixelOffset < tableStart || needed > b.size()) return Damaged("BMP pixel data is truncated");

  Bitmap decoded(static_cast<int>(width), static_cast<int>(height));
  if (decoded.IsEmpty()) return TooLarge(width, height);
  const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
  for (long long row = 0; row < height; ++row) {
    const auto* in = reinterpret_cast<const std::uint8_t*>(b.data()) + pixelOffset + row * stride;
    // Bottom-up files store the last picture row first.
    std::uint32_t* out = decoded.Row(static_cast<int>(topDown ? row : height - 1 - row));
    for (long long x = 0; x < width; ++x) {
      switch (bitCount) {
        case 1:
          // The leftmost pixel sits in the high bit, or in the high nibble at 4 bits.
          out[x] = palette[(in[x / 8] >> (7 - x % 8)) & 1];
          break;
        case 4:
          out[x] = palette[(in[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF];
          break;
        case 8:
          out[x] = palette[in[x]];
          break;
        case 24:
          out[x] = 0xFF000000u | in[3 * x + 2] << 16 | in[3 * x + 1] << 8 | in[3 * x];
          break;
        default: {
          // The alpha byte of a 32-bit file is not trusted: most writers leave it 0.
          const std::uint32_t pixel = bitCount == 16
                                          ? in[2 * x] | in[2 * x + 1] << 8
                                          : in[4 * x] | in[4 * x + 1] << 8 | in[4 * x + 2] << 16 |
                                                static_cast<std::uint32_t>(in[4 * x + 3]) << 24;
          // Each channel is taken through its mask, so any bit-field layout maps to 8 bits per
          // channel; alpha is forced opaque.
          out[x] = 0xFF000000u | std::uint32_t{red.Of(pixel)} << 16 |
                   std::uint32_t{green.Of(pixel)} << 8 | blue.Of(pixel);
        }
      }
    }
  }
  decoded.MarkDirty();
  // picture changes only on success; every failure above leaves it as it was.
  picture = std::move(decoded);
  return {};
}

}  // namespace platform::image_decoders
