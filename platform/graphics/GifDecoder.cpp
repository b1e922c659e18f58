// The first frame of a GIF, placed on its logical screen; the transparent colour index of
// the frame's graphic control block becomes transparent pixels.
#include <gif_lib.h>

#include <cstring>
#include <vector>

#include "platform/graphics/ImageDecoders.h"

namespace platform::image_decoders {
namespace {

struct MemoryReader {
  std::string_view bytes;
  size_t position = 0;
};

// giflib's read callback copies up to length bytes from the current position and returns the
// count. The count is short or zero at the end of the data, and a negative length reads nothing.
int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int length) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  const size_t available = reader->bytes.size() - reader->position;
  const size_t count = length < 0 ? 0 : std::min(static_cast<size_t>(length), available);
  std::memcpy(buffer, reader->bytes.data() + reader->position, count);
  reader->position += count;
  return static_cast<int>(count);
}

// Closes the GIF on every return path of DecodeGif, the error paths included.
struct GifCloser {
  GifFileType* gif;
  ~GifCloser() {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

ImageResult GifError(int code) {
  const char* text = GifErrorString(code);
  return Damaged(std::string("GIF: ") + (text ? text : "unreadable"));
}

ImageResult DecodeFrame(GifFileType* gif, int transparentIndex, Bitmap& picture) {
  const GifImageDesc& frame = gif->Image;
  if (frame.Width <= 0 || frame.Height <= 0) return Damaged("GIF frame has no pixels");
  if (!Bitmap::IsSizeAllowed(frame.Width, frame.Height)) return TooLarge(frame.Width, frame.Height);
  // Some writers leave the logical screen empty; the frame's own size serves then.
  const bool screenGiven = gif->SWidth > 0 && gif->SHeight > 0;
  const int width = screenGiven ? gif->SWidth : frame.Width;
  const int height = screenGiven ? gif->SHeight : frame.Height;
  const int left = screenGiven ? frame.Left : 0, top = screenGiven ? frame.Top : 0;
  // The logical screen can be larger than the frame, so it is checked separately.
  if (!Bitmap::IsSizeAllowed(width, height)) return TooLarge(width, height);
  // A frame's local colour table takes precedence over the global one.
  const ColorMapObject* colors = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
  if (!colors || !colors->Colors) return Damaged("GIF without a colour table");

  Bitmap decoded(width, height);
  if (decoded.IsEmpty()) return TooLarge(width, height);
  std::vector<GifByteType> line(static_cast<size_t>(frame.Width));
  // Interlaced frames store rows in four passes: every 8th row from 0, every 8th from 4, every 4th
  // from 2, then every 2nd from 1. Lines are read in file order and placed at these rows.
  static constexpr int kPassStart[] = {0, 4, 2, 1}, kPassStep[] = {8, 8, 4, 2};
  const int passes = frame.Interlace ? 4 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const int start = frame.Interlace ? kPassStart[pass] : 0;
    const int step = frame.Interlace ? kPassStep[pass] : 1;
    for (int row = start; row < frame.Height; row += step) {
      if (DGifGetLine(gif, line.data(), frame.Width) != GIF_OK) return GifError(gif->Error);
      const int y = top + row;
      // Rows outside the screen are skipped, but each line is still read so the decoder stays in
      // step.
      if (y < 0 || y >= height) continue;
      std::uint32_t* out = decoded.Row(y);
      for (int x = 0; x < frame.Width; ++x) {
        const int to = left + x;
        const int index = line[static_cast<size_t>(x)];
        // Transparent and out-of-table indices leave the pixel at the transparent black the Bitmap
        // constructor gives.
        if (to < 0 || to >= width || index == transparentIndex || index >= colors->ColorCount)
          continue;
        const GifColorType& c = colors->Colors[index];
        out[to] = 0xFF000000u | std::uint32_t{c.Red} << 16 | std::uint32_t{c.Green} << 8 | c.Blue;
      }
    }
  }
  decoded.MarkDirty();
  picture = std::move(decoded);
  return {};
}

}  // namespace

ImageResult DecodeGif(std::string_view bytes, Bitmap& picture) {
  MemoryReader reader{bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &error);
  if (!gif) return GifError(error);
  const GifCloser closer{gif};
  // -1 matches no index, so without a graphic control block nothing is transparent.
  int transparentIndex = -1;
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) != GIF_OK) return GifError(gif->Error);
    if (type == TERMINATE_RECORD_TYPE) return Damaged("GIF without an image");
    if (type == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(gif) != GIF_OK) return GifError(gif->Error);
      // Only the first image is decoded; the rest of the file is not read.
      return DecodeFrame(gif, transparentIndex, picture);
    }
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) != GIF_OK) return GifError(gif->Error);
      // In a graphic control block, byte 0 is the length, bit 0 of byte 1 flags transparency, and
      // byte 4 holds the transparent index.
      if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
        transparentIndex = (block[1] & 1) ? block[4] : -1;
      // The remaining sub-blocks of the extension are read past until giflib returns none.
      while (block) {
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) return GifError(gif->Error);
      }
    }
  }
}

}  // namespace platform::image_decoders
