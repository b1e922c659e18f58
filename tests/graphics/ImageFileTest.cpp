/*
 * Checks that image files decode to reference pictures and that bad input is refused without
 * touching the destination. Each valid file must decode within a per-channel tolerance of a
 * picture drawn from kPalette letters. Every truncated prefix and every hand-made malformed header
 * must fail with a status and a message, and the destination bitmap must keep its 2x2 sentinel
 * pixels. Files written by the BMP, PNG and JPEG savers must also load back close to the picture
 * they were made from.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "PixelTestSupport.h"
#include "platform/graphics/ImageFile.h"

namespace platform {
namespace {

using test::BitmapFromArt;
using test::PixelsNear;

// Space maps to the all-zero pixel and stands for full transparency in the alpha-carrying files.
// 'h' is built with PremultipliedPixel rather than written as a literal.
const test::Palette kPalette{
    {'r', 0xFFFF0000},
    {'g', 0xFF00FF00},
    {'b', 0xFF0000FF},
    {'w', 0xFFFFFFFF},
    {'k', 0xFF000000},
    {'s', 0xFF808080},
    {'y', 0xFFFFFF00},
    {'c', 0xFF00FFFF},
    {'m', 0xFFFF00FF},
    {' ', 0x00000000},
    {'h', PremultipliedPixel(255, 0, 0, 128)},
};

// An empty name yields the images folder itself, which the missing-file test uses as a path that
// exists but is a folder.
std::string ImagePath(const std::string& name) {
  return std::string(PV37_TEST_DATA_DIR) + "/images/" + name;
}

// A missing file reads as an empty string, which the truncation test stops on with ASSERT_FALSE.
std::string ReadBytes(const std::string& name) {
  std::ifstream file(ImagePath(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A picture that no decoder may touch: any change shows.
Bitmap Sentinel() { return BitmapFromArt({"rg", "bw"}, kPalette); }

// tolerance is the largest allowed difference in any 8-bit channel: 0 for the lossless files, 1
// for the PNG and 48 for the JPEGs.
struct ImageCase {
  const char* file;
  test::PixelArt expected;
  int tolerance;
};

// Lets gtest name a failing case by its file name instead of printing the struct's bytes.
void PrintTo(const ImageCase& c, std::ostream* out) { *out << c.file; }

// Most files hold the same 4x3 picture. rgb565 expects 'k' where the others have grey 's', and the
// PNG and GIF carry alpha in their bottom row. The interlaced GIF is 3x10 with one colour per row,
// so rows placed out of order show up.
const ImageCase kValidImages[] = {
    {"rgb24.bmp", {"rgbw", "ksyc", "mwkr"}, 0},
    {"rgb32-topdown.bmp", {"rgbw", "ksyc", "mwkr"}, 0},
    {"rgb565.bmp", {"rgbw", "kkyc", "mwkr"}, 0},
    {"palette8.bmp", {"rgbw", "ksyc", "mwkr"}, 0},
    {"palette4-core.bmp", {"rgbw", "ksyc", "mwkr"}, 0},
    {"mono.bmp", {"kwkw", "wkwk", "kkww"}, 0},
    {"rgba.png", {"rgbw", "ksyc", "mh r"}, 1},
    {"transparent.gif", {"rgbw", "ksyc", "mw r"}, 0},
    {"interlaced.gif", {"rrr", "ggg", "bbb", "www", "kkk", "sss", "yyy", "ccc", "mmm", "rrr"}, 0},
    {"red-blue.jpg",
     {"rrrrrrrrbbbbbbbb", "rrrrrrrrbbbbbbbb", "rrrrrrrrbbbbbbbb", "rrrrrrrrbbbbbbbb",
      "rrrrrrrrbbbbbbbb", "rrrrrrrrbbbbbbbb", "rrrrrrrrbbbbbbbb", "rrrrrrrrbbbbbbbb"},
     48},
    {"red-blue-progressive.jpg",
     {"rrrrrrrrbbbbbbbb", "rrrrrrrrbbbbbbbb", "rrrrrrrrbbbbbbbb", "rrrrrrrrbbbbbbbb",
      "rrrrrrrrbbbbbbbb", "rrrrrrrrbbbbbbbb", "rrrrrrrrbbbbbbbb", "rrrrrrrrbbbbbbbb"},
     48},
};

class ValidImageTest : public ::testing::TestWithParam<ImageCase> {};

// The sentinel is 2x2, so a decoder that failed yet reported success would leave the wrong size
// and fail PixelsNear.
TEST_P(ValidImageTest, DecodesToTheReferencePicture) {
  Bitmap picture = Sentinel();
  const ImageResult result = LoadImageFile(ImagePath(GetParam().file), picture);
  ASSERT_TRUE(result.Ok()) << result.message;
  EXPECT_TRUE(
      PixelsNear(picture, BitmapFromArt(GetParam().expected, kPalette), GetParam().tolerance));
}

// Every shorter prefix of the file is a truncated file: the picture must stay as it was.
TEST_P(ValidImageTest, TruncatedFileLeavesThePictureAlone) {
  const std::string bytes = ReadBytes(GetParam().file);
  ASSERT_FALSE(bytes.empty());
  // A GIF is whole once its first frame is, a PNG once its pixel data is: only the GIF's
  // trailer or the PNG's end chunk may be missing.
  size_t complete = bytes.size();
  // A GIF may lose only its last two bytes. A PNG may lose its 12-byte end chunk (length, type and
  // CRC). For a 300-byte PNG, lengths 0 to 287 must all be refused.
  if (bytes.compare(0, 3, "GIF") == 0) complete -= 2;
  // The PNG signature starts with one non-text byte, so "PNG" is matched from offset 1.
  if (bytes.compare(1, 3, "PNG") == 0) complete -= 12;
  // Length 0 is included, so empty input must also be refused.
  for (size_t length = 0; length < complete; ++length) {
    Bitmap picture = Sentinel();
    // DecodeImage works on memory, so each prefix is tried without writing a file.
    const ImageResult result = DecodeImage(std::string_view(bytes).substr(0, length), picture);
    EXPECT_FALSE(result.Ok()) << "prefix of " << length << " bytes decoded";
    EXPECT_TRUE(PixelsNear(picture, Sentinel(), 0)) << "prefix of " << length << " bytes";
  }
}

// gtest parameter names may hold only letters, digits and underscores, so "rgb32-topdown.bmp"
// becomes "rgb32_topdown_bmp".
INSTANTIATE_TEST_SUITE_P(Formats, ValidImageTest, ::testing::ValuesIn(kValidImages),
                         [](const auto& param) {
                           std::string name = param.param.file;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// Little-endian helpers for hand-made headers.
std::string U16(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
// For example, U32(54) gives the bytes 36 00 00 00, low byte first.
std::string U32(unsigned v) { return U16(v & 0xFFFF) + U16(v >> 16); }

struct HostileCase {
  const char* name;
  std::string bytes;
  ImageStatus status;
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

std::vector<HostileCase> HostileCases() {
  // The 14-byte BMP file header has size 0, reserved 0 and pixel offset 54, followed by the
  // info-header size 40. Each case then adds width and height, and bmpInfoTail supplies 1 plane,
  // 24 bits and six zero fields.
  const std::string bmpHeader = "BM" + U32(0) + U32(0) + U32(54) + U32(40);
  const std::string bmpInfoTail =
      U16(1) + U16(24) + U32(0) + U32(0) + U32(0) + U32(0) + U32(0) + U32(0);
  std::string gif = ReadBytes("transparent.gif");
  // Bytes 6 to 9 of a GIF hold the logical screen width and height.
  gif[6] = gif[7] = gif[8] = gif[9] = '\xFF';  // logical screen of 65535 x 65535
  std::string jpeg = ReadBytes("red-blue.jpg");
  // After the baseline frame marker come a 2-byte length and a 1-byte precision, so the height and
  // width start 5 bytes past the marker.
  const size_t sof = jpeg.find("\xFF\xC0");
  jpeg.replace(sof + 5, 4, std::string("\xC0\x00\xC0\x00", 4));  // 49152 x 49152
  // 0xFFFFFFF0 read as a signed width is -16. 0x80000000 as a height is the most negative 32-bit
  // value, whose negation does not fit. Compression 1 with 8 bits is run-length coding. A pixel
  // offset of 2 lies inside the file header. A header size of 41 matches no header layout.
  return {
      {"BmpHugeWidth", bmpHeader + U32(100000) + U32(100000) + bmpInfoTail, ImageStatus::kTooLarge},
      {"BmpNegativeWidth", bmpHeader + U32(0xFFFFFFF0) + U32(4) + bmpInfoTail,
       ImageStatus::kDamaged},
      {"BmpMostNegativeHeight", bmpHeader + U32(4) + U32(0x80000000) + bmpInfoTail,
       ImageStatus::kTooLarge},
      {"BmpRunLength",
       bmpHeader + U32(4) + U32(4) + U16(1) + U16(8) + U32(1) + std::string(20, '\0'),
       ImageStatus::kDamaged},
      {"BmpPixelsBeforeHeader",
       "BM" + U32(0) + U32(0) + U32(2) + U32(40) + U32(1) + U32(1) + bmpInfoTail,
       ImageStatus::kDamaged},
      {"BmpUnknownHeader", "BM" + U32(0) + U32(0) + U32(54) + U32(41) + std::string(60, '\0'),
       ImageStatus::kDamaged},
      {"PngHugeHeader", ReadBytes("huge.png"), ImageStatus::kTooLarge},
      {"GifHugeScreen", gif, ImageStatus::kTooLarge},
      {"JpegHugeFrame", jpeg, ImageStatus::kTooLarge},
      {"Empty", "", ImageStatus::kUnknownFormat},
      {"Text", "<svg/>", ImageStatus::kUnknownFormat},
  };
}

class HostileImageTest : public ::testing::TestWithParam<HostileCase> {};

// Every refusal must carry a non-empty message as well as the expected status.
TEST_P(HostileImageTest, IsRefusedAndLeavesThePictureAlone) {
  Bitmap picture = Sentinel();
  const ImageResult result = DecodeImage(GetParam().bytes, picture);
  EXPECT_EQ(result.status, GetParam().status) << result.message;
  EXPECT_FALSE(result.message.empty());
  EXPECT_TRUE(PixelsNear(picture, Sentinel(), 0));
}

INSTANTIATE_TEST_SUITE_P(Files, HostileImageTest, ::testing::ValuesIn(HostileCases()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ImageFileTest, MissingFileOrFolderLeavesThePictureAlone) {
  Bitmap picture = Sentinel();
  EXPECT_EQ(LoadImageFile(ImagePath("absent.bmp"), picture).status, ImageStatus::kUnreadable);
  // ImagePath("") names the images folder, so a folder must also be reported unreadable.
  EXPECT_EQ(LoadImageFile(ImagePath(""), picture).status, ImageStatus::kUnreadable);
  EXPECT_TRUE(PixelsNear(picture, Sentinel(), 0));
}

TEST(ImageFileTest, NameCaseIsResolvedAsOnTheSkinFolders) {
  Bitmap picture;
  // The upper-case name must resolve to rgb24.bmp, which is 4x3.
  EXPECT_TRUE(LoadImageFile(ImagePath("RGB24.BMP"), picture).Ok());
  EXPECT_EQ(picture.Size(), (Size{4, 3}));
}

TEST(ImageFileTest, WrittenFilesReadBack) {
  const auto folder = std::filesystem::temp_directory_path() / "pv37-image-writers";
  std::filesystem::create_directories(folder);
  const Bitmap original = BitmapFromArt({"rgbw", "ksyc", "mwkr"}, kPalette);
  // The PNG round trip uses 'h' and space pixels so that partial and full transparency must
  // survive the write and the read.
  const Bitmap withAlpha = BitmapFromArt({"rh", " w"}, kPalette);
  struct Written {
    const char* name;
    bool (*save)(const Bitmap&, const std::string&);
    const Bitmap& picture;
    int tolerance;
  };
  // A capture-less lambda's unary + yields a plain function pointer, which is what the save field
  // holds.
  const auto jpeg = [](const Bitmap& b, const std::string& p) { return SaveJpegFile(b, p); };
  for (const Written& w :
       {Written{"out.bmp", SaveBmpFile, original, 0}, Written{"out.png", SavePngFile, withAlpha, 1},
        Written{"out.jpg", +jpeg, original, 90}}) {
    const std::string path = (folder / w.name).string();
    ASSERT_TRUE(w.save(w.picture, path)) << w.name;
    Bitmap back;
    ASSERT_TRUE(LoadImageFile(path, back).Ok()) << w.name;
    EXPECT_TRUE(PixelsNear(back, w.picture, w.tolerance)) << w.name;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform
