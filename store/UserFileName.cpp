/*
 * Checks a user-typed name before it becomes "<name><extension>". The checks run from the plainest
 * to the costliest, and the first one that fails gives the returned sentence, so a name with both
 * a slash and too many characters is reported for the slash.
 */
#include "store/UserFileName.h"

#include <climits>

#include "model/ButtonInfo.h"
#include "platform/FileIo.h"
#include "platform/Text.h"

namespace store {

namespace {

// The longest name a file system here takes for one folder entry, in bytes.
constexpr std::size_t kMaxFileNameBytes = NAME_MAX;

bool IsValidUtf16(std::u16string_view text) {
  // Advances by the length of each decoded sequence, so a pair of UTF-16 units counts as one
  // character; the first sequence the decoder marks invalid fails the whole name.
  for (std::size_t i = 0; i < text.size();) {
    const platform::Utf16Sequence character = platform::DecodeUtf16Sequence(text, i);
    if (!character.valid) return false;
    i += character.length;
  }
  return true;
}

}  // namespace

std::optional<std::string> UserFileNameProblem(std::u16string_view name, std::string_view what,
                                               std::u16string_view extension) {
  const std::string subject = "The " + std::string(what) + " name";
  if (name.empty()) return subject + " is empty.";
  if (name == u"." || name == u"..") return subject + " cannot be \".\" or \"..\".";
  for (char16_t c : name) {
    if (c == u'/' || c == u'\\') return subject + " cannot contain \"/\" or \"\\\".";
    if (c < 0x20 || c == 0x7F) return subject + " cannot contain control characters.";
  }
  if (!IsValidUtf16(name)) return subject + " is not valid text.";
  // The limit is counted in UTF-16 units, and a name of exactly kPathUnits units is already
  // refused.
  if (name.size() >= static_cast<std::size_t>(model::kPathUnits)) return subject + " is too long.";
  std::u16string fileName(name);
  fileName += extension;
  // The store writes "<file>.tmp" first, so that name must fit as well.
  if (platform::Utf16ToUtf8(fileName).size() + platform::kReplacementSuffix.size() >
      kMaxFileNameBytes)
    return subject + " is too long for a file name.";
  return std::nullopt;
}

}  // namespace store
