#include "store/IniDocument.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/Text.h"

namespace store {

namespace {

constexpr char16_t kCrLf[] = u"\r\n";

bool IsBlankLine(std::u16string_view text) {
  for (char16_t c : text)
    if (!IsIniBlank(c)) return false;
  return true;
}

std::size_t SkipBlanks(std::u16string_view text, std::size_t from) {
  while (from < text.size() && IsIniBlank(text[from])) ++from;
  return from;
}

std::size_t TrimEnd(std::u16string_view text, std::size_t begin, std::size_t end) {
  while (end > begin && IsIniBlank(text[end - 1])) --end;
  return end;
}

bool HasAny(std::u16string_view text, std::u16string_view units) {
  return text.find_first_of(units) != std::u16string_view::npos;
}

bool HasBlankEdge(std::u16string_view text) {
  return !text.empty() && (IsIniBlank(text.front()) || IsIniBlank(text.back()));
}

// Names that would be split, merged or read back differently are refused, so a
// caller's text can never add lines or sections to the file.
bool IsStorableSection(std::u16string_view name) {
  return !name.empty() && !HasBlankEdge(name) && !HasAny(name, std::u16string_view(u"\r\n]\0", 4));
}

bool IsStorableKey(std::u16string_view name) {
  return !name.empty() && !HasBlankEdge(name) && name.front() != u'[' && name.front() != u';' &&
         !HasAny(name, std::u16string_view(u"\r\n=\0", 4));
}

bool IsStorableValue(std::u16string_view value) {
  return !HasAny(value, std::u16string_view(u"\r\n\0", 3));
}

std::string_view Bom(IniEncoding encoding) {
  switch (encoding) {
    case IniEncoding::kUtf16Le:
      return platform::kUtf16LeBom;
    case IniEncoding::kUtf16Be:
      return platform::kUtf16BeBom;
    case IniEncoding::kUtf8WithBom:
      return platform::kUtf8Bom;
    case IniEncoding::kEightBit:
      return "";
  }
  return "";
}

IniEncoding DetectEncoding(std::string_view bytes) {
  if (bytes.empty()) return IniEncoding::kUtf16Le;
  for (const IniEncoding encoding :
       {IniEncoding::kUtf16Le, IniEncoding::kUtf16Be, IniEncoding::kUtf8WithBom}) {
    if (bytes.starts_with(Bom(encoding))) return encoding;
  }
  return IniEncoding::kEightBit;
}

bool IsWide(IniEncoding encoding) {
  return encoding == IniEncoding::kUtf16Le || encoding == IniEncoding::kUtf16Be;
}

// UTF-16 units in the byte order of this machine, which can be copied as they are.
bool IsHostOrder(IniEncoding encoding) {
  return encoding == (std::endian::native == std::endian::little ? IniEncoding::kUtf16Le
                                                                 : IniEncoding::kUtf16Be);
}

// The first `unit` in `text` from `from` on, or npos. Four units are tested
// at a time, since the lines of struct values run to thousands of units.
std::size_t FindUnit(std::u16string_view text, char16_t unit, std::size_t from) {
  constexpr std::uint64_t kOnes = 0x0001000100010001u;
  constexpr std::uint64_t kHighBits = 0x8000800080008000u;
  const std::uint64_t pattern = kOnes * unit;
  std::size_t i = from;
  for (; i + 4 <= text.size(); i += 4) {
    std::uint64_t chunk;
    std::memcpy(&chunk, text.data() + i, sizeof chunk);
    const std::uint64_t x = chunk ^ pattern;
    if (((x - kOnes) & ~x & kHighBits) != 0) break;
  }
  for (; i < text.size(); ++i)
    if (text[i] == unit) return i;
  return std::u16string_view::npos;
}

bool SameUnits(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

// The first line break unit of UTF-16 `bytes` from unit `from` on, or npos.
// The byte search skips whole struct values at once, as their digits hold no
// byte 0x0A at all.
std::size_t FindWideLineBreak(std::string_view bytes, std::size_t from, bool bigEndian) {
  const std::size_t lowByte = bigEndian ? 1 : 0;
  for (std::size_t at = from * 2 + lowByte; at < bytes.size();) {
    const void* hit = std::memchr(bytes.data() + at, '\n', bytes.size() - at);
    if (hit == nullptr) break;
    const std::size_t found =
        static_cast<std::size_t>(static_cast<const char*>(hit) - bytes.data());
    const std::size_t unit = (found - lowByte) / 2;
    if (found % 2 == lowByte && bytes[unit * 2 + 1 - lowByte] == '\0') return unit;
    at = found + 1;
  }
  return std::u16string_view::npos;
}

char16_t WideUnit(const char* at, bool bigEndian) {
  const auto first = static_cast<unsigned char>(at[0]);
  const auto second = static_cast<unsigned char>(at[1]);
  return bigEndian ? static_cast<char16_t>(first << 8 | second)
                   : static_cast<char16_t>(second << 8 | first);
}

char16_t AsciiLowerUnit(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

// Section and key names compare without regard to ASCII case; most names in a
// file are spelled as they are looked up, so the exact comparison comes first.
bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  if (SameUnits(a, b)) return true;
  const auto lower = [](char16_t c) -> char16_t {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
  };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

}  // namespace

IniDocument::IniDocument() = default;

IniDocument IniDocument::Parse(std::string_view bytes) { return ParseOwned(std::string(bytes)); }

IniDocument IniDocument::ParseOwned(std::string&& bytes) {
  IniDocument doc;
  // Offsets are 32-bit; no INI file comes near that.
  if (bytes.size() >= UINT32_MAX - 1) return doc;
  doc.m_encoding = DetectEncoding(bytes);
  doc.m_bytes = std::move(bytes);
  doc.m_bytes.erase(0, std::min(doc.m_bytes.size(), Bom(doc.m_encoding).size()));
  // A torn last unit keeps its byte: it is completed with a zero high byte
  // rather than dropped, so no byte of the file is ever lost.
  if (IsWide(doc.m_encoding) && doc.m_bytes.size() % 2 != 0) doc.m_bytes.push_back('\0');
  const std::string_view content = doc.m_bytes;
  const std::size_t width = doc.UnitWidth();
  const std::size_t size = content.size();
  const bool bigEndian = doc.m_encoding == IniEncoding::kUtf16Be;
  // Blank lines are only skipped over, so a file of nothing but line breaks costs one
  // test per unit; a line with something on it is looked at to its end.
  std::size_t lineStart = 0;
  std::size_t at = 0;
  while (at < size) {
    const char16_t unit = doc.UnitAt(content, at);
    if (unit == u'\n' ||
        (unit == u'\r' && at + width < size && doc.UnitAt(content, at + width) == u'\n')) {
      at += unit == u'\n' ? width : 2 * width;
      lineStart = at;
      continue;
    }
    if (IsIniBlank(unit)) {
      at += width;
      continue;
    }
    std::size_t lineEnd = at;
    if (width == 1) {
      const void* found = std::memchr(content.data() + at, '\n', size - at);
      lineEnd = found != nullptr
                    ? static_cast<std::size_t>(static_cast<const char*>(found) - content.data())
                    : size;
    } else {
      const std::size_t breakUnit = FindWideLineBreak(content, at / 2, bigEndian);
      lineEnd = breakUnit == std::u16string_view::npos ? size : breakUnit * 2;
    }
    const bool terminated = lineEnd < size;
    std::size_t bodyEnd = lineEnd;
    if (terminated && bodyEnd >= lineStart + width && doc.UnitAt(content, bodyEnd - width) == u'\r')
      bodyEnd -= width;
    const std::size_t next = terminated ? lineEnd + width : size;
    doc.AddLine(lineStart, std::min(at, bodyEnd), bodyEnd, next, !terminated);
    at = next;
    lineStart = next;
  }
  // A last line of blanks without its line break.
  if (lineStart < size) doc.AddLine(lineStart, size, size, size, true);
  return doc;
}

std::string IniDocument::Serialize() const {
  std::size_t total = Bom(m_encoding).size() + m_bytes.size();
  for (const Edit& edit : m_edits) total += edit.body.size() + edit.terminator.size();
  std::string bytes;
  bytes.reserve(total);
  bytes.append(Bom(m_encoding));
  std::size_t cursor = 0;
  for (const Line& line : m_lines) {
    if (line.edit < 0) continue;
    const Edit& edit = m_edits[static_cast<std::size_t>(line.edit)];
    bytes.append(m_bytes, cursor, line.begin - cursor);
    bytes += edit.body;
    bytes += edit.terminator;
    cursor = line.next;
  }
  bytes.append(m_bytes, cursor);
  return bytes;
}

std::size_t IniDocument::UnitWidth() const { return IsWide(m_encoding) ? 2 : 1; }

char16_t IniDocument::UnitAt(std::string_view bytes, std::size_t at) const {
  if (!IsWide(m_encoding)) return static_cast<unsigned char>(bytes[at]);
  return WideUnit(bytes.data() + at, m_encoding == IniEncoding::kUtf16Be);
}

// Section and key lines are told apart by their ASCII marks, which never occur inside
// a longer UTF-8 sequence, so the bytes need no decoding here. `first` is the line's
// first unit that is not blank, or `end`.
void IniDocument::AddLine(std::size_t begin, std::size_t first, std::size_t end, std::size_t next,
                          bool unterminated) {
  const std::string_view content = m_bytes;
  const std::size_t width = UnitWidth();
  LineKind kind = LineKind::kOther;
  if (first < end && UnitAt(content, first) == u'[') {
    kind = LineKind::kSection;
  } else if (first < end && UnitAt(content, first) != u';') {
    std::size_t equals = first;
    while (equals < end && UnitAt(content, equals) != u'=') equals += width;
    if (equals < end && equals != first) kind = LineKind::kKey;
  }
  // An unterminated last line is kept whatever it holds: a write after it must end it.
  if (kind == LineKind::kOther && !unterminated) return;
  m_lines.push_back(Line{static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end),
                         static_cast<std::uint32_t>(next), -1, kind});
}

std::string_view IniDocument::Body(const Line& line) const {
  if (line.edit >= 0) return m_edits[static_cast<std::size_t>(line.edit)].body;
  return std::string_view(m_bytes).substr(line.begin, line.end - line.begin);
}

std::u16string IniDocument::Text(const Line& line) const { return Decode(Body(line)); }

std::u16string IniDocument::Name(const Line& line) const {
  const std::string_view body = Body(line);
  const std::size_t width = UnitWidth();
  const char16_t mark = line.kind == LineKind::kSection ? u']' : u'=';
  std::size_t stop = 0;
  while (stop < body.size() && UnitAt(body, stop) != mark) stop += width;
  // A header without its closing bracket still opens a section, so the keys
  // under it are never taken for keys of the section before.
  const std::u16string text = Decode(body.substr(0, stop));
  std::size_t first = SkipBlanks(text, 0);
  if (line.kind == LineKind::kSection) first = SkipBlanks(text, std::min(first + 1, text.size()));
  return text.substr(first, TrimEnd(text, first, text.size()) - first);
}

bool IniDocument::HasName(const Line& line, std::u16string_view name) const {
  if (!IsWide(m_encoding)) return SameName(Name(line), name);
  // UTF-16 names are compared where they lie, since every lookup passes many lines.
  const std::string_view body = Body(line);
  const bool bigEndian = m_encoding == IniEncoding::kUtf16Be;
  const std::size_t units = body.size() / 2;
  auto unit = [&](std::size_t i) { return WideUnit(body.data() + i * 2, bigEndian); };
  std::size_t first = 0;
  while (first < units && IsIniBlank(unit(first))) ++first;
  if (line.kind == LineKind::kSection) {
    ++first;
    while (first < units && IsIniBlank(unit(first))) ++first;
  }
  const char16_t mark = line.kind == LineKind::kSection ? u']' : u'=';
  // A stored name never holds its mark and never ends in a blank.
  if (name.find(mark) != std::u16string_view::npos || (!name.empty() && IsIniBlank(name.back())))
    return false;
  if (first + name.size() > units) return false;
  // Names of one file mostly differ in their last units ("BUTTON_INFO_12" and
  // "BUTTON_INFO_13"), so they are compared from the end.
  for (std::size_t i = name.size(); i-- > 0;) {
    const char16_t a = unit(first + i);
    if (a != name[i] && AsciiLowerUnit(a) != AsciiLowerUnit(name[i])) return false;
  }
  // Only blanks may stand between the name and its mark (or the end of a header without one).
  std::size_t stop = first + name.size();
  while (stop < units && IsIniBlank(unit(stop))) ++stop;
  return stop == units || unit(stop) == mark;
}

bool IniDocument::ReadsAs(const Line& line, std::u16string_view name,
                          std::u16string_view value) const {
  const std::string_view body = Body(line);
  const std::size_t units = name.size() + 1 + value.size();
  if (!IsHostOrder(m_encoding) || body.size() != units * 2) return false;
  // The name matched without regard to case; here it must also open the line.
  char16_t opening = 0, equals = 0;
  std::memcpy(&opening, body.data(), sizeof opening);
  std::memcpy(&equals, body.data() + name.size() * 2, sizeof equals);
  return equals == u'=' && !IsIniBlank(opening) && HasName(line, name) &&
         std::memcmp(body.data() + (name.size() + 1) * 2, value.data(), value.size() * 2) == 0;
}

std::string IniDocument::Encode(std::u16string_view text) const {
  std::string bytes;
  AppendEncoded(bytes, text);
  return bytes;
}

void IniDocument::AppendEncoded(std::string& bytes, std::u16string_view text) const {
  if (!IsWide(m_encoding)) {
    bytes += platform::Utf16ToUtf8(text);
    return;
  }
  if (IsHostOrder(m_encoding)) {
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    return;
  }
  const std::size_t at = bytes.size();
  bytes.resize(at + text.size() * 2);
  const bool bigEndian = m_encoding == IniEncoding::kUtf16Be;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto low = static_cast<char>(text[i] & 0xFF);
    const auto high = static_cast<char>(text[i] >> 8);
    bytes[at + i * 2] = bigEndian ? high : low;
    bytes[at + i * 2 + 1] = bigEndian ? low : high;
  }
}

std::u16string IniDocument::Decode(std::string_view bytes) const {
  if (!IsWide(m_encoding)) return platform::Utf8ToUtf16(bytes);
  std::u16string text(bytes.size() / 2, u'\0');
  if (IsHostOrder(m_encoding)) {
    std::memcpy(text.data(), bytes.data(), text.size() * 2);
    return text;
  }
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = UnitAt(bytes, i * 2);
  return text;
}

std::optional<std::size_t> IniDocument::FindSection(std::u16string_view section) const {
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    if (m_lines[i].kind == LineKind::kSection && HasName(m_lines[i], section)) return i;
  }
  return std::nullopt;
}

std::size_t IniDocument::SectionEnd(std::size_t header) const {
  std::size_t i = header + 1;
  while (i < m_lines.size() && m_lines[i].kind != LineKind::kSection) ++i;
  return i;
}

std::optional<std::size_t> IniDocument::FindKey(std::size_t header, std::u16string_view key) const {
  const std::size_t end = SectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    if (m_lines[i].kind == LineKind::kKey && HasName(m_lines[i], key)) return i;
  }
  return std::nullopt;
}

std::optional<std::u16string> IniDocument::FindValue(std::u16string_view section,
                                                     std::u16string_view key) const {
  const auto header = FindSection(section);
  if (!header) return std::nullopt;
  const auto index = FindKey(*header, key);
  if (!index) return std::nullopt;
  // Only the value is decoded: struct values run to thousands of units.
  const std::string_view body = Body(m_lines[*index]);
  const std::size_t width = UnitWidth();
  std::size_t equals = 0;
  while (UnitAt(body, equals) != u'=') equals += width;
  const std::u16string text = Decode(body.substr(equals + width));
  const std::size_t begin = SkipBlanks(text, 0);
  return text.substr(
      begin, std::min(TrimEnd(text, begin, text.size()), FindUnit(text, u'\0', begin)) - begin);
}

IniDocument::Edit& IniDocument::EditOf(Line& line) {
  if (line.edit < 0) {
    const std::string_view content = m_bytes;
    m_edits.push_back(Edit{std::string(content.substr(line.begin, line.end - line.begin)),
                           std::string(content.substr(line.end, line.next - line.end))});
    line.edit = static_cast<std::int32_t>(m_edits.size() - 1);
  }
  return m_edits[static_cast<std::size_t>(line.edit)];
}

void IniDocument::EnsureTerminated(std::size_t index) {
  Line& line = m_lines[index];
  const bool terminated = line.edit >= 0
                              ? !m_edits[static_cast<std::size_t>(line.edit)].terminator.empty()
                              : line.next != line.end;
  if (!terminated) EditOf(line).terminator = Encode(kCrLf);
}

void IniDocument::Insert(std::size_t index, std::uint32_t at, LineKind kind,
                         std::u16string_view text) {
  m_edits.push_back(Edit{Encode(text), Encode(kCrLf)});
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(index),
                 Line{at, at, at, static_cast<std::int32_t>(m_edits.size() - 1), kind});
}

std::uint32_t IniDocument::InsertionPoint(std::size_t header, std::size_t sectionEnd,
                                          std::size_t& index) const {
  std::size_t last = sectionEnd - 1;
  while (last > header && m_lines[last].kind == LineKind::kOther &&
         IsBlankLine(Text(m_lines[last])))
    --last;
  index = last + 1;
  // Lines between the last known line and the next are comments or blank; the new key
  // goes after the last of them that is not blank.
  const std::string_view content = m_bytes;
  const std::size_t width = UnitWidth();
  const std::size_t rawEnd = index < m_lines.size() ? m_lines[index].begin : content.size();
  std::size_t point = m_lines[last].next;
  bool blank = true;
  for (std::size_t at = m_lines[last].next; at < rawEnd; at += width) {
    const char16_t unit = UnitAt(content, at);
    if (unit == u'\n') {
      if (!blank) point = at + width;
      blank = true;
    } else if (!IsIniBlank(unit) &&
               !(unit == u'\r' && at + width < rawEnd && UnitAt(content, at + width) == u'\n')) {
      blank = false;
    }
  }
  return static_cast<std::uint32_t>(point);
}

bool IniDocument::WriteString(std::u16string_view section, std::u16string_view key,
                              std::u16string_view value) {
  if (!IsStorableSection(section) || !IsStorableKey(key) || !IsStorableValue(value)) return false;
  const auto header = FindSection(section);
  if (!header) {
    m_changed = true;
    if (!m_lines.empty() && m_lines.back().next == m_bytes.size())
      EnsureTerminated(m_lines.size() - 1);
    const auto end = static_cast<std::uint32_t>(m_bytes.size());
    Insert(m_lines.size(), end, LineKind::kSection, u"[" + std::u16string(section) + u"]");
    Insert(m_lines.size(), end, LineKind::kKey, std::u16string(key) + u"=" + std::u16string(value));
    return true;
  }
  if (const auto index = FindKey(*header, key)) {
    Line& line = m_lines[*index];
    if (ReadsAs(line, key, value)) return true;
    std::string body = Encode(Name(line) + u"=" + std::u16string(value));
    // A line that already reads "name=value" stays as it is.
    if (body == Body(line)) return true;
    EditOf(line).body = std::move(body);
    m_changed = true;
    return true;
  }
  m_changed = true;
  std::size_t index = 0;
  const std::uint32_t at = InsertionPoint(*header, SectionEnd(*header), index);
  if (at == m_lines[index - 1].next) EnsureTerminated(index - 1);
  Insert(index, at, LineKind::kKey, std::u16string(key) + u"=" + std::u16string(value));
  return true;
}

std::vector<std::u16string> IniDocument::SectionNames() const {
  std::vector<std::u16string> names;
  for (const Line& line : m_lines)
    if (line.kind == LineKind::kSection) names.push_back(Name(line));
  return names;
}

std::vector<std::u16string> IniDocument::KeyNames(std::u16string_view section) const {
  std::vector<std::u16string> names;
  const auto header = FindSection(section);
  if (!header) return names;
  const std::size_t end = SectionEnd(*header);
  for (std::size_t i = *header + 1; i < end; ++i)
    if (m_lines[i].kind == LineKind::kKey) names.push_back(Name(m_lines[i]));
  return names;
}

}  // namespace store
