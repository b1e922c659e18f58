#include <csetjmp>

#include "platform/graphics/ImageDecoders.h"
#include "platform/graphics/JpegLibrary.h"

namespace platform::image_decoders {
namespace {

// More scans than any real progressive file has; a hostile file could otherwise make the
// decoder spin through millions of empty scans.
constexpr int kMaxScans = 500;

struct JpegErrors {
  jpeg_error_mgr base;
  jpeg_progress_mgr progress;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void Fail(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  info->err->format_message(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// A file that ends early decodes with grey rows in libjpeg's view; here it is damaged.
void OnMessage(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) Fail(info);
}

void CheckScans(j_common_ptr info) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number <= kMaxScans) return;
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  std::snprintf(errors->message, sizeof errors->message, "more than %d scans", kMaxScans);
  std::longjmp(errors->jump, 1);
}

// Runs libjpeg on one file. libjpeg reports errors by a long jump back into this frame,
// so nothing here owns a resource with a destructor; `decoded` lives in the caller.
bool Decode(jpeg_decompress_struct* info, JpegErrors* errors, std::string_view bytes,
            Bitmap* decoded, bool* tooLarge) {
  if (setjmp(errors->jump)) return false;
  jpeg_create_decompress(info);
  info->progress = &errors->progress;
  jpeg_mem_src(info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(info, TRUE);
  if (!Bitmap::IsSizeAllowed(static_cast<int>(info->image_width),
                             static_cast<int>(info->image_height))) {
    *tooLarge = true;
    return false;
  }
  info->out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(info);
  *decoded = Bitmap(static_cast<int>(info->output_width), static_cast<int>(info->output_height));
  if (decoded->IsEmpty()) {
    *tooLarge = true;
    return false;
  }
  while (info->output_scanline < info->output_height) {
    JSAMPROW row =
        reinterpret_cast<JSAMPROW>(decoded->Row(static_cast<int>(info->output_scanline)));
    jpeg_read_scanlines(info, &row, 1);
  }
  jpeg_finish_decompress(info);
  return true;
}

}  // namespace

ImageResult DecodeJpeg(std::string_view bytes, Bitmap& picture) {
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = Fail;
  errors.base.emit_message = OnMessage;
  errors.progress.progress_monitor = CheckScans;
  Bitmap decoded;
  bool tooLarge = false;
  const bool ok = Decode(&info, &errors, bytes, &decoded, &tooLarge);
  const long long width = info.image_width, height = info.image_height;
  jpeg_destroy_decompress(&info);
  if (tooLarge) return TooLarge(width, height);
  if (!ok) return Damaged(std::string("JPEG: ") + errors.message);
  decoded.MarkDirty();
  picture = std::move(decoded);
  return {};
}

}  // namespace platform::image_decoders
