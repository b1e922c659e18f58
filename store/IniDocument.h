#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/IniValues.h"

namespace store {

// How the bytes of an INI file are text. A file without a byte-order mark is
// read as 8-bit text in the system code page (UTF-8 here), as the private-profile
// functions read such a file; an empty or new file becomes UTF-16LE with FF FE.
enum class IniEncoding : std::uint8_t { kUtf16Le, kUtf16Be, kUtf8WithBom, kEightBit };

// The content of one INI file with the private-profile semantics: sections and
// keys match without regard to ASCII case, the first of duplicates wins, values
// are trimmed of blanks. Edits touch only the line they change; every other
// byte of the file, including comments, blank lines and text that does not
// decode, is written back as it was read. Parsing never fails, and takes little
// more memory than the bytes themselves (input of up to 4 GiB).
class IniDocument final : public IniValues {
 public:
  IniDocument();
  static IniDocument Parse(std::string_view bytes);
  // The same, keeping `bytes` instead of a copy of them.
  static IniDocument ParseOwned(std::string&& bytes);
  std::string Serialize() const;

  IniEncoding Encoding() const { return m_encoding; }
  // True once a write changed the text; a document nobody changed need not be written back.
  bool Changed() const { return m_changed; }

  std::optional<std::u16string> FindValue(std::u16string_view section,
                                          std::u16string_view key) const override;
  // An existing key is changed in place, a new key goes after the last line of
  // its section, a new section at the end of the file.
  bool WriteString(std::u16string_view section, std::u16string_view key,
                   std::u16string_view value) override;

  // Section names in file order, and the key names of the first matching section.
  std::vector<std::u16string> SectionNames() const;
  std::vector<std::u16string> KeyNames(std::u16string_view section) const;

 private:
  enum class LineKind : std::uint8_t { kOther, kSection, kKey };
  // A section or key line, or an unterminated last line. Every other line (blank lines,
  // comments, text that does not decode) is only the bytes between two of these, so a
  // file of a million empty lines costs its bytes and no more.
  struct Line {
    std::uint32_t begin;  // offset in m_bytes; a new line sits where it is inserted
    std::uint32_t end;    // where the line break starts
    std::uint32_t next;   // after the line break
    std::int32_t edit;    // index in m_edits once written, otherwise -1
    LineKind kind;
  };
  // The bytes of a line as written, and its line break.
  struct Edit {
    std::string body;
    std::string terminator;
  };

  void AddLine(std::size_t begin, std::size_t first, std::size_t end, std::size_t next,
               bool unterminated);
  std::string_view Body(const Line& line) const;
  std::u16string Text(const Line& line) const;
  // The name of a section or key line, decoded up to its ']' or '='.
  std::u16string Name(const Line& line) const;
  bool HasName(const Line& line, std::u16string_view name) const;
  // True when the line is exactly "<its name>=<value>" in UTF-16 of this
  // machine's byte order, so an unchanged value is known without building the line.
  bool ReadsAs(const Line& line, std::u16string_view name, std::u16string_view value) const;
  std::size_t UnitWidth() const;
  char16_t UnitAt(std::string_view bytes, std::size_t at) const;
  std::string Encode(std::u16string_view text) const;
  void AppendEncoded(std::string& bytes, std::u16string_view text) const;
  std::u16string Decode(std::string_view bytes) const;
  std::optional<std::size_t> FindSection(std::u16string_view section) const;
  std::size_t SectionEnd(std::size_t header) const;
  std::optional<std::size_t> FindKey(std::size_t header, std::u16string_view key) const;
  // Where a new key of the section goes: after its last line that is not blank.
  std::uint32_t InsertionPoint(std::size_t header, std::size_t sectionEnd,
                               std::size_t& index) const;
  void EnsureTerminated(std::size_t index);
  void Insert(std::size_t index, std::uint32_t at, LineKind kind, std::u16string_view text);
  Edit& EditOf(Line& line);

  IniEncoding m_encoding = IniEncoding::kUtf16Le;
  std::string m_bytes;  // the content as read, without its byte-order mark
  std::vector<Line> m_lines;
  std::vector<Edit> m_edits;
  bool m_changed = false;
};

}  // namespace store
