/*
 * Finds the encoding name that a file's first bytes declare, without decoding them. A head that
 * starts with "<?xml" is read only for that declaration's encoding attribute. Any other head must
 * open with an <html element after the prolog, and its <meta> tags up to "</head" are searched for
 * a Content-Type charset. ReadAttributes is the attribute reader both paths share, and its visitor
 * returns true to stop.
 */
#include "xml/XmlEncodingDeclaration.h"

#include "platform/Text.h"

namespace xml {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsNameChar(char c) {
  return !IsBlank(c) && c != '=' && c != '>' && c != '<' && c != '/' && c != '?' && c != '"' &&
         c != '\'';
}

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
  return at <= text.size() && platform::EqualsNoCase(text.substr(at, word.size()), word);
}

// Reads `name="value"`, `name='value'`, `name=value` or a bare `name` pairs of one tag,
// from `pos` up to its ">"; calls `visit(name, value)` for each until it returns true.
template <typename Visit>
void ReadAttributes(std::string_view text, std::size_t pos, Visit visit) {
  while (pos < text.size()) {
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    if (pos >= text.size() || text[pos] == '>' || text[pos] == '<') break;
    const std::size_t nameStart = pos;
    while (pos < text.size() && IsNameChar(text[pos])) ++pos;
    const std::string_view name = text.substr(nameStart, pos - nameStart);
    // A character that cannot start a name, such as a stray "=" or "?", is skipped on its own so
    // the loop always advances.
    if (name.empty()) {
      ++pos;
      continue;
    }
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    std::string_view value;
    if (pos < text.size() && text[pos] == '=') {
      ++pos;
      while (pos < text.size() && IsBlank(text[pos])) ++pos;
      if (pos < text.size() && (text[pos] == '"' || text[pos] == '\'')) {
        const char quote = text[pos++];
        const std::size_t close = text.find(quote, pos);
        // A quote that never closes takes the rest of the text as the value, and pos then lands
        // past the end, which ends the loop.
        const std::size_t end = close == std::string_view::npos ? text.size() : close;
        value = text.substr(pos, end - pos);
        pos = end + 1;
      } else {
        const std::size_t valueStart = pos;
        while (pos < text.size() && !IsBlank(text[pos]) && text[pos] != '>') ++pos;
        value = text.substr(valueStart, pos - valueStart);
      }
    }
    if (visit(name, value)) return;
  }
}

std::optional<std::string> FromXmlDeclaration(std::string_view head) {
  const std::size_t close = head.find("?>");
  const std::string_view declaration =
      head.substr(5, close == std::string_view::npos ? std::string_view::npos : close - 5);
  std::optional<std::string> encoding;
  ReadAttributes(declaration, 0, [&](std::string_view name, std::string_view value) {
    // Only the exact lower-case name matches, unlike the case-free compares of the HTML path.
    if (name != "encoding") return false;
    encoding = std::string(value);
    return true;
  });
  return encoding;
}

// The value after "charset=" in a Content-Type value, up to ";" or a blank.
std::optional<std::string> CharsetOfContentType(std::string_view content) {
  // "charset" may sit inside any word, and a match not followed by "=" resumes the search;
  // "text/html; charset=ISO-8859-1" gives ISO-8859-1, and "charset=;" gives an empty string, not
  // nullopt.
  for (std::size_t at = 0; at + 7 <= content.size(); ++at) {
    if (!StartsWithNoCase(content, at, "charset")) continue;
    std::size_t pos = at + 7;
    while (pos < content.size() && IsBlank(content[pos])) ++pos;
    if (pos >= content.size() || content[pos] != '=') continue;
    ++pos;
    while (pos < content.size() && IsBlank(content[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < content.size() && content[pos] != ';' && !IsBlank(content[pos])) ++pos;
    return std::string(content.substr(start, pos - start));
  }
  return std::nullopt;
}

// Skips blanks, comments, processing instructions and a doctype before the first element.
std::size_t FirstElement(std::string_view head) {
  std::size_t pos = 0;
  while (pos < head.size()) {
    if (IsBlank(head[pos])) {
      ++pos;
    } else if (head.substr(pos, 4) == "<!--") {
      const std::size_t close = head.find("-->", pos + 4);
      pos = close == std::string_view::npos ? head.size() : close + 3;
    } else if (head.substr(pos, 2) == "<!" || head.substr(pos, 2) == "<?") {
      const std::size_t close = head.find('>', pos + 2);
      pos = close == std::string_view::npos ? head.size() : close + 1;
    } else {
      break;
    }
  }
  return pos;
}

std::optional<std::string> FromHtmlHead(std::string_view head) {
  std::size_t pos = FirstElement(head);
  // The name must end right after "<html", so "<htmlx" is rejected, and a "<html" that ends the
  // head also counts as nothing declared.
  if (!StartsWithNoCase(head, pos, "<html") || pos + 5 >= head.size() ||
      IsNameChar(head[pos + 5])) {
    return std::nullopt;
  }
  for (pos = head.find('<', pos + 5); pos != std::string_view::npos;
       pos = head.find('<', pos + 1)) {
    if (StartsWithNoCase(head, pos, "</head")) break;
    if (!StartsWithNoCase(head, pos, "<meta") || pos + 5 >= head.size() ||
        IsNameChar(head[pos + 5])) {
      continue;
    }
    bool isContentType = false;
    std::optional<std::string> charset;
    // Reads every attribute of this one tag, since the visitor never stops: http-equiv and content
    // may come in either order, a later content attribute replaces an earlier charset, and only a
    // tag with both decides.
    ReadAttributes(head, pos + 5, [&](std::string_view name, std::string_view value) {
      if (platform::EqualsNoCase(name, "http-equiv")) {
        isContentType = platform::EqualsNoCase(value, "Content-Type");
      } else if (platform::EqualsNoCase(name, "content")) {
        charset = CharsetOfContentType(value);
      }
      return false;
    });
    if (isContentType && charset) return charset;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FindDeclaredEncoding(std::string_view head) {
  // Only an exact "<?xml" at offset 0 takes the XML path, and that path never falls back to the
  // HTML head.
  if (head.substr(0, 5) == "<?xml") return FromXmlDeclaration(head);
  return FromHtmlHead(head);
}

}  // namespace xml
