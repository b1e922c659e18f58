/*
 * Decodes the raw bytes of an XML file into UTF-16 text and reports the encoding it settled on.
 * DecodeXmlBytes chooses the encoding in this order: a UTF-8 or UTF-16 byte-order mark, then an
 * encoding declaration in the NUL-stripped head (checked against the zero-byte pattern for 16- and
 * 32-bit encodings), and otherwise strict UTF-8 detection. The remaining bytes then go to the
 * UTF-16, UTF-32 or UTF-8 decoder, or to iconv for other 8-bit code pages and for data that strict
 * UTF-8 rejects. The NUL counts the decoders return and the chosen name go into the report's log
 * text, alongside CXmlDoc encoding flags.
 */
#include "xml/XmlTextDecoder.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/Text.h"
#include "xml/CXmlDoc.h"
#include "xml/XmlCodePages.h"
#include "xml/XmlEncodingDeclaration.h"

namespace xml {

namespace {

// Only this many leading bytes are searched for an encoding declaration.
constexpr std::size_t kHeadBytes = 1024;
constexpr char16_t kUnconvertible = u'?';

enum class UnitWidth { k8, k16, k32 };

// Adds to `nulls` rather than resetting it, so a caller's running count keeps accumulating.
std::string WithoutNuls(std::string_view bytes, std::size_t& nulls) {
  std::string kept;
  kept.reserve(bytes.size());
  for (const char c : bytes) {
    if (c == 0) {
      ++nulls;
    } else {
      kept += c;
    }
  }
  return kept;
}

// Widens the run of plain ASCII (no NUL, nothing above 0x7F) that starts at `in`, sixteen
// bytes at a time; returns how many bytes it took.
std::size_t WidenAsciiRun(const unsigned char* in, std::size_t size, char16_t* out) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= size; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    // ORing each byte with its equals-zero mask sets a lane's sign bit for any byte of 0x80 or
    // above and for any NUL. A nonzero movemask therefore stops the block, and the scalar loop
    // below finds the exact stopping byte, for example byte 5 when it is 0xC3.
    if (_mm_movemask_epi8(_mm_or_si128(bytes, _mm_cmpeq_epi8(bytes, zero))) != 0) break;
    // Interleaving with zero bytes turns each byte into a little-endian 16-bit unit. The low half
    // fills eight units and the high half fills the next eight.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(bytes, zero));
  }
#endif
  for (; i < size && in[i] != 0 && in[i] < 0x80; ++i) out[i] = in[i];
  return i;
}

// UTF-8 with the reader's policy: NUL bytes are dropped; each invalid sequence becomes "?",
// or, when `strict`, makes the whole decode fail (that is how UTF-8 is detected).
bool DecodeUtf8(std::string_view bytes, bool strict, std::u16string& text, std::size_t& nulls) {
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  // Sizing to the byte count relies on a valid sequence never yielding more UTF-16 units than it
  // has bytes; the final resize trims the excess.
  text.resize(size);
  char16_t* out = text.data();
  std::size_t written = 0;
  std::size_t i = 0;
  while (i < size) {
    const std::size_t run = WidenAsciiRun(in + i, size - i, out + written);
    i += run;
    written += run;
    if (i >= size) break;
    const unsigned lead = in[i];
    if (lead < 0x80) {
      // The ASCII run stops at a NUL, which is counted and skipped here.
      if (lead == 0) {
        ++nulls;
      } else {
        out[written++] = static_cast<char16_t>(lead);
      }
      ++i;
      continue;
    }
    const platform::Utf8Sequence sequence = platform::DecodeUtf8Sequence(bytes, i);
    if (!sequence.valid) {
      // This leaves `text` half-written, and the caller then redecodes through iconv, which clears
      // it.
      if (strict) return false;
      out[written++] = kUnconvertible;
    } else {
      written += platform::EncodeUtf16(sequence.codePoint, out + written);
    }
    i += sequence.length;
  }
  text.resize(written);
  return true;
}

// Any other 8-bit encoding, through the C library's converter. Invalid or incomplete
// sequences become "?" and conversion goes on after them.
void DecodeWithIconv(std::string_view bytes, const char* encoding, std::u16string& text) {
  // If the named encoding is unknown to iconv, the ANSI code page's converter is tried. If that
  // also fails, ASCII passes through and every other byte becomes "?".
  iconv_t converter = iconv_open("UTF-16LE", encoding);
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    converter = iconv_open("UTF-16LE", IconvNameOfCodePage(kCodePageAnsi));
  }
  text.clear();
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    for (const char c : bytes) {
      text += static_cast<unsigned char>(c) < 0x80 ? static_cast<char16_t>(c) : kUnconvertible;
    }
    return;
  }
  // The buffer starts at two output bytes per input byte plus slack. It doubles whenever fewer
  // than 16 bytes are free, so putUnconvertible's two bytes always fit.
  std::string converted(bytes.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  std::size_t written = 0;
  const auto putUnconvertible = [&] {
    converted[written++] = static_cast<char>(kUnconvertible);
    converted[written++] = 0;
  };
  for (;;) {
    if (converted.size() - written < 16) converted.resize(converted.size() * 2);
    char* out = converted.data() + written;
    std::size_t outLeft = converted.size() - written;
    // Once input is exhausted, the null input pointer makes iconv flush any pending shift state. A
    // successful return with nothing left ends the loop, and that includes all-NUL input that was
    // stripped to empty.
    const std::size_t done = iconv(converter, inLeft ? &in : nullptr, &inLeft, &out, &outLeft);
    // iconv advances `out`, so the bytes written so far are recomputed from what is left.
    written = converted.size() - outLeft;
    if (done != static_cast<std::size_t>(-1)) {
      if (inLeft == 0) break;
      continue;
    }
    if (errno == E2BIG) {
      // Output already written is kept, and the call is retried into the larger buffer.
      converted.resize(converted.size() * 2);
    } else if (errno == EILSEQ) {
      // An invalid byte becomes one "?", is skipped, and the converter state is reset. For
      // example, an undefined 0x81 yields "?" and conversion resumes at the next byte.
      putUnconvertible();
      ++in;
      --inLeft;
      iconv(converter, nullptr, nullptr, nullptr, nullptr);
    } else {
      // An incomplete sequence at the end produces a single "?" and stops the conversion.
      putUnconvertible();
      break;
    }
  }
  iconv_close(converter);
  text.resize(written / 2);
  for (std::size_t k = 0; k < text.size(); ++k) {
    // The target is UTF-16LE, so the units are assembled from byte pairs explicitly and do not
    // depend on host byte order.
    text[k] = static_cast<char16_t>(static_cast<unsigned char>(converted[2 * k]) |
                                    static_cast<unsigned char>(converted[2 * k + 1]) << 8);
  }
}

void DecodeUtf16(std::string_view bytes, bool bigEndian, std::u16string& text, std::size_t& nulls) {
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  text.resize(bytes.size() / 2);
  std::size_t written = 0;
  // A trailing odd byte never forms a unit and is ignored.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto unit =
        static_cast<char16_t>(bigEndian ? (in[i] << 8) | in[i + 1] : in[i] | (in[i + 1] << 8));
    if (unit == 0) {
      ++nulls;
    } else {
      text[written++] = unit;
    }
  }
  text.resize(written);
}

void DecodeUtf32(std::string_view bytes, bool bigEndian, std::u16string& text, std::size_t& nulls) {
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  // Each 4-byte unit yields at most two UTF-16 units, so half the byte count is always enough
  // room.
  text.resize(bytes.size() / 2);
  std::size_t written = 0;
  for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
    const char32_t cp = bigEndian ? (char32_t{in[i]} << 24) | (char32_t{in[i + 1]} << 16) |
                                        (char32_t{in[i + 2]} << 8) | in[i + 3]
                                  : (char32_t{in[i + 3]} << 24) | (char32_t{in[i + 2]} << 16) |
                                        (char32_t{in[i + 1]} << 8) | in[i];
    if (cp == 0) {
      ++nulls;
    } else if (!platform::IsScalarValue(cp)) {
      text[written++] = kUnconvertible;
    } else {
      written += platform::EncodeUtf16(cp, text.data() + written);
    }
  }
  text.resize(written);
}

// A declared 16- or 32-bit encoding is believed only when the first character's zero
// bytes say so; text that was readable as 8-bit with its declaration is 8-bit.
bool LooksWide(std::string_view bytes, UnitWidth width, bool& bigEndian) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (width == UnitWidth::k16) {
    // Exactly one of the first two bytes must be zero. "<\0" means little-endian, "\0<" means
    // big-endian, and "<?" is rejected.
    if (bytes.size() < 2 || (byte(0) == 0) == (byte(1) == 0)) return false;
    bigEndian = byte(0) == 0;
    return true;
  }
  if (bytes.size() < 4) return false;
  if (byte(0) != 0 && byte(1) == 0 && byte(2) == 0 && byte(3) == 0) {
    bigEndian = false;
    return true;
  }
  if (byte(0) == 0 && byte(1) == 0 && byte(2) == 0 && byte(3) != 0) {
    bigEndian = true;
    return true;
  }
  return false;
}

// Output longer than the 64-byte buffer is truncated by snprintf.
std::string Note(const char* format, std::size_t value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

XmlDecodeReport DecodeXmlBytes(std::string_view bytes, std::u16string& text) {
  XmlDecodeReport result;
  std::string name;
  std::string notes;
  UnitWidth width = UnitWidth::k8;
  bool bigEndian = false;
  bool detect = false;
  int codePage = 0;
  std::string_view data = bytes;

  if (data.starts_with(platform::kUtf8Bom)) {
    name = "UTF-8";
    codePage = kCodePageUtf8;
    result.docFlags |= CXmlDoc::kFlagUtf8Bom;
    data.remove_prefix(platform::kUtf8Bom.size());
    notes = "BOM + ";
  } else if (data.starts_with(platform::kUtf16LeBom) || data.starts_with(platform::kUtf16BeBom)) {
    bigEndian = data.starts_with(platform::kUtf16BeBom);
    name = bigEndian ? "UTF-16BE" : "UTF-16LE";
    width = UnitWidth::k16;
    // Both UTF-16 marks are two bytes long, so this strips either one.
    data.remove_prefix(platform::kUtf16LeBom.size());
    notes = "BOM + ";
  } else {
    std::size_t headNulls = 0;
    // Stripping NULs lets a 16- or 32-bit declaration read as ASCII, so "<\0?\0x\0m\0l\0" is
    // searched as "<?xml".
    const auto declared = FindDeclaredEncoding(WithoutNuls(data.substr(0, kHeadBytes), headNulls));
    if (declared) {
      name = *declared;
      codePage = CodePageOfCharsetName(name);
      if (codePage == kCodePageUtf16Le || codePage == kCodePageUtf16Be) width = UnitWidth::k16;
      if (codePage == kCodePageUtf32Le || codePage == kCodePageUtf32Be) width = UnitWidth::k32;
      // If the declared width is not confirmed by the zero bytes, the data is treated as 8-bit and
      // goes through detection.
      if (width != UnitWidth::k8 && !LooksWide(data, width, bigEndian)) {
        width = UnitWidth::k8;
        detect = true;
      }
    } else {
      detect = true;
    }
  }
  if (width == UnitWidth::k16) {
    result.docFlags |= bigEndian ? CXmlDoc::kFlagUtf16Be : CXmlDoc::kFlagUtf16Le;
  }

  std::size_t nulls = 0;
  if (data.empty()) {
    text.clear();
    notes += "0 length ";
    // An undeclared empty file keeps no name and is logged as ANSI.
    if (detect) name.clear();
  } else if (width != UnitWidth::k8) {
    const std::size_t unitBytes = width == UnitWidth::k16 ? 2 : 4;
    // This counts code units, so an odd trailing byte is not included.
    notes += Note("length %zu ", data.size() / unitBytes);
    if (width == UnitWidth::k16) {
      DecodeUtf16(data, bigEndian, text, nulls);
    } else {
      DecodeUtf32(data, bigEndian, text, nulls);
    }
    if (nulls) notes += Note("(%zu nulls removed) ", nulls);
    if (bigEndian) notes += "endian swap ";
  } else {
    notes += Note("length %zu ", data.size());
    bool decoded = false;
    if (detect) {
      // A strict decode of the whole input is the UTF-8 detection.
      decoded = DecodeUtf8(data, true, text, nulls);
      name = decoded ? "UTF-8" : "";
      // On failure the count is reset, because WithoutNuls below counts the NULs again.
      nulls = decoded ? nulls : 0;
    } else if (codePage == kCodePageUtf8) {
      decoded = DecodeUtf8(data, false, text, nulls);
    }
    if (!decoded) {
      // A code page with no converter name falls back to ANSI.
      const char* converter = IconvNameOfCodePage(codePage);
      DecodeWithIconv(WithoutNuls(data, nulls),
                      converter ? converter : IconvNameOfCodePage(kCodePageAnsi), text);
    }
    if (nulls) notes += Note("(%zu nulls removed) ", nulls);
    if (detect) notes += "(used UTF-8 detection) ";
    notes += Note("to %zu wide chars ", text.size());
  }
  // An empty name is logged as "ANSI ", and the notes follow the name, for example "UTF-8 BOM +
  // length 12 to 12 wide chars ".
  result.log =
      platform::Utf8ToUtf16(name.empty() ? "ANSI " : name + " ") + platform::Utf8ToUtf16(notes);
  return result;
}

}  // namespace xml
