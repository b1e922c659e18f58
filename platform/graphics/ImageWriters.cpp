/*
 * Writes bitmaps as PNG through cairo, as JPEG through libjpeg into a memory buffer, or as 24-bit
 * BMP built byte by byte. Each saver refuses an empty bitmap and flushes pending cairo drawing
 * before it reads pixels. A JPEG error long-jumps back into Compress, which reports false so that
 * SaveJpegFile can still destroy the compressor and free the buffer. The JPEG and BMP paths end in
 * WriteFile, which truncates the target and reports whether the stream stayed good after closing.
 */
#include <cairo.h>

#include <csetjmp>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/graphics/ImageFile.h"
#include "platform/graphics/JpegLibrary.h"

namespace platform {
namespace {

// The standard error manager comes first, so libjpeg's err pointer can be cast back to this struct
// to reach the jump buffer.
struct JpegWriteErrors {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

// Replaces libjpeg's default exit on error and never returns, so libjpeg does not carry on after
// an error.
[[noreturn]] void FailWrite(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegWriteErrors*>(info->err)->jump, 1);
}

// libjpeg reports errors by a long jump back into this frame; the caller owns everything.
bool Compress(jpeg_compress_struct* info, JpegWriteErrors* errors, const Bitmap* picture,
              int quality, unsigned char** out, unsigned long* size) {
  // Returns false when an error jumps back here. The caller then destroys the compressor at
  // whatever stage it reached.
  if (setjmp(errors->jump)) return false;
  jpeg_create_compress(info);
  jpeg_mem_dest(info, out, size);
  info->image_width = static_cast<JDIMENSION>(picture->Width());
  info->image_height = static_cast<JDIMENSION>(picture->Height());
  // Four bytes per pixel with the fourth ignored matches the bitmap's 32-bit rows, so rows go in
  // without conversion.
  info->input_components = 4;
  info->in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(info);
  jpeg_set_quality(info, quality, TRUE);
  // Full-resolution colour: skins have sharp coloured edges that halved chroma would smear.
  info->comp_info[0].h_samp_factor = info->comp_info[0].v_samp_factor = 1;
  jpeg_start_compress(info, TRUE);
  while (info->next_scanline < info->image_height) {
    // libjpeg takes non-const rows, but compression only reads them.
    auto* row = reinterpret_cast<JSAMPROW>(
        const_cast<std::uint32_t*>(picture->Row(static_cast<int>(info->next_scanline))));
    jpeg_write_scanlines(info, &row, 1);
  }
  jpeg_finish_compress(info);
  return true;
}

bool WriteFile(const std::string& path, const char* data, size_t size) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(data, static_cast<std::streamsize>(size));
  file.close();
  // close() flushes the stream, so checking it afterwards catches both write and flush failures.
  return static_cast<bool>(file);
}

// Writes the value little-endian, the byte order BMP headers use.
void PutU16(std::vector<char>& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}
void PutU32(std::vector<char>& out, std::uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

}  // namespace

bool SavePngFile(const Bitmap& picture, const std::string& path) {
  if (picture.IsEmpty()) return false;
  picture.Flush();
  return cairo_surface_write_to_png(picture.Surface(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool SaveJpegFile(const Bitmap& picture, const std::string& path, int quality) {
  if (picture.IsEmpty()) return false;
  picture.Flush();
  jpeg_compress_struct info{};
  JpegWriteErrors errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = FailWrite;
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const bool ok = Compress(&info, &errors, &picture, quality, &out, &size);
  jpeg_destroy_compress(&info);
  // The file is written only when compression finished. std::free is a no-op on the null start
  // value if nothing was allocated.
  const bool written = ok && WriteFile(path, reinterpret_cast<const char*>(out), size);
  std::free(out);
  return written;
}

bool SaveBmpFile(const Bitmap& picture, const std::string& path) {
  if (picture.IsEmpty()) return false;
  picture.Flush();
  // Each row is padded to a multiple of 4 bytes. For example, a width of 5 gives 15 bytes, which
  // rounds up to a stride of 16.
  const std::uint32_t stride = (static_cast<std::uint32_t>(picture.Width()) * 3 + 3) / 4 * 4;
  const std::uint32_t pixelBytes = stride * static_cast<std::uint32_t>(picture.Height());
  std::vector<char> out;
  out.reserve(54 + pixelBytes);
  out.push_back('B');
  out.push_back('M');
  // These fields are the file size, a reserved word, the pixel-data offset (a 14-byte file header
  // plus a 40-byte info header) and the info header's size.
  PutU32(out, 54 + pixelBytes);
  PutU32(out, 0);
  PutU32(out, 54);
  PutU32(out, 40);
  PutU32(out, static_cast<std::uint32_t>(picture.Width()));
  // A positive height marks the rows as stored bottom-up, which the loop below follows.
  PutU32(out, static_cast<std::uint32_t>(picture.Height()));
  PutU16(out, 1);
  PutU16(out, 24);
  // Compression, image size, the two resolutions and the two palette counts are all zero for
  // uncompressed 24-bit data.
  for (int i = 0; i < 6; ++i) PutU32(out, 0);
  for (int y = picture.Height() - 1; y >= 0; --y) {
    const std::uint32_t* row = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x) {
      // Channels are written blue, green, red, the order BMP stores them in.
      const ColorRef color = ColorOfPixel(row[x]);
      out.push_back(static_cast<char>(BlueOf(color)));
      out.push_back(static_cast<char>(GreenOf(color)));
      out.push_back(static_cast<char>(RedOf(color)));
    }
    for (std::uint32_t pad = static_cast<std::uint32_t>(picture.Width()) * 3; pad < stride; ++pad)
      out.push_back(0);
  }
  return WriteFile(path, out.data(), out.size());
}

}  // namespace platform
