/*
 * Names keys for display from the key-name documents, falling back to the character the current
 * keyboard layout types. KeyNameTable holds the module folder and a default document that is read
 * lazily. Each KeyName call reads the language document for the four listed codes, then decides
 * per virtual key whether the name comes from a document or from the layout. The free functions go
 * through one table per module, created on first use, and event codes are checked against the
 * fixed mouse-button names first.
 */
#include "model/KeyNameTable.h"

#include <cstdio>
#include <optional>

#include "model/MacroEvent.h"
#include "platform/Folders.h"
#include "platform/KeyCodeTable.h"
#include "platform/KeyboardLayout.h"
#include "platform/Text.h"
#include "xml/XmlLookup.h"

namespace model {

namespace {

constexpr std::u16string_view kSection = u"KEYTABLE";
// A language code outside this list uses the default document alone.
constexpr std::u16string_view kLanguageCodes[] = {u"JP", u"FR", u"GE", u"UK"};

bool InRange(std::uint16_t value, std::uint16_t first, std::uint16_t last) {
  return value >= first && value <= last;
}

// Keys whose name always comes from the document rather than from the
// character the layout gives them.
bool IsNamedKey(std::uint16_t vk, bool languageDocument) {
  // 0xDC is named from the document only when a language document is in use, and 0xF6 only when
  // none is.
  if (vk == 0xDC) return languageDocument;
  if (vk == 0xF6) return !languageDocument;
  return vk == 0x08 || vk == 0x09 || vk == 0x0C || vk == 0x0D || InRange(vk, 0x10, 0x14) ||
         vk == 0x1B || vk == 0x1D || InRange(vk, 0x20, 0x2F) || InRange(vk, 0x5B, 0x5D) ||
         InRange(vk, 0x60, 0x7B) || vk == 0x90 || vk == 0x91 || InRange(vk, 0xA0, 0xB7) ||
         vk == 0xBA || vk == 0xBB || vk == 0xBD || vk == 0xBF || vk == 0xC0 || vk == 0xDB ||
         vk == 0xDD || vk == 0xDE || vk == 0xFF || vk == 513 || vk == 516 || vk == 519;
}

// The buffer cuts the formatted text to 15 characters; the formats used here stay far shorter.
std::u16string Format(const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return platform::Utf8ToUtf16(text);
}

// One whole character: a surrogate pair stays together.
std::u16string FirstCharacter(const std::u16string& text) {
  return text.substr(0, text.empty() ? 0 : platform::DecodeUtf16Sequence(text, 0).length);
}

}  // namespace

KeyNameTable::KeyNameTable(std::string moduleFolder) : m_moduleFolder(std::move(moduleFolder)) {}

// A missing file is tried again at the next lookup, so a table installed
// later is picked up; once read, the document stays.
const xml::CXmlDoc& KeyNameTable::DefaultDocument() {
  if (!m_defaultLoaded) {
    m_defaultDocument.Load(m_moduleFolder + "table.xml");
    // The document only counts as loaded when it has a root element, so a missing or unreadable
    // file is read again at the next lookup.
    m_defaultLoaded = m_defaultDocument.RootElement() != 0;
  }
  return m_defaultDocument;
}

std::u16string KeyNameTable::KeyName(std::uint16_t vk, std::u16string_view languageCode) {
  std::optional<xml::CXmlDoc> languageDocument;
  for (const auto code : kLanguageCodes) {
    if (languageCode == code) {
      languageDocument.emplace();
      languageDocument->Load(m_moduleFolder + "Skins/Languages/" + platform::Utf16ToUtf8(code) +
                             "/table.xml");
    }
  }
  // Entries are keyed by the virtual key in lowercase hex with at least two digits: 0x41 gives
  // "CODE_41", 0x08 gives "CODE_08" and 513 gives "CODE_201".
  const std::u16string entry = Format("CODE_%02x", vk);

  if (IsNamedKey(vk, languageDocument.has_value())) {
    // A named key reads only one document, the language one when it is loaded, with no fallback to
    // the default. A missing entry shows as "VK:" plus the hex key, such as "VK:5b".
    const xml::CXmlDoc& document = languageDocument ? *languageDocument : DefaultDocument();
    std::u16string name = xml::GetXmlValue(document, kSection, entry);
    return name.empty() ? Format("VK:%x", vk) : name;
  }

  std::u16string fallback = xml::GetXmlValue(DefaultDocument(), kSection, entry);
  if (fallback.empty()) fallback = Format("%x", vk);
  // A default entry containing "VK:" is returned as it stands instead of the layout's character.
  if (fallback.find(u"VK:") != std::u16string::npos) return fallback;

  const auto layout = platform::CurrentKeyboardLayout();
  // With no layout, or no character for the key, the default entry or the bare hex code is
  // returned.
  const std::u16string typed = layout != nullptr ? layout->CapsLockText(vk) : std::u16string();
  if (typed.empty()) return fallback;
  // Button captions treat a single ampersand as a mnemonic marker.
  if (typed[0] == u'&') return u"&&";
  return FirstCharacter(typed);
}

std::u16string KeyNameTable::EventKeyName(std::uint8_t eventCode,
                                          std::u16string_view languageCode) {
  std::u16string mouse = MouseButtonEventName(eventCode);
  // The mouse names are tried first, so 0xB7 names the left mouse button here and never the
  // virtual key of that value.
  return mouse.empty() ? KeyName(platform::UsageToVirtualKey(eventCode), languageCode) : mouse;
}

namespace {

KeyNameTable& ModuleTable() {
  // Any address inside this module finds the folder of the program or library holding it.
  static const char kModuleAnchor = 0;
  // A function-local static, built on the first call of either free function and shared by every
  // later call.
  static KeyNameTable table(platform::ModuleFolder(&kModuleAnchor));
  return table;
}

}  // namespace

std::u16string KeyName(std::uint16_t virtualKey, std::u16string_view languageCode) {
  return ModuleTable().KeyName(virtualKey, languageCode);
}

std::u16string EventKeyName(std::uint8_t eventCode, std::u16string_view languageCode) {
  return ModuleTable().EventKeyName(eventCode, languageCode);
}

std::u16string MouseButtonEventName(std::uint8_t eventCode) {
  switch (eventCode) {
    case kEventMouseLeft:
      return u"Left Button";
    case kEventMouseRight:
      return u"Right Button";
    case kEventMouseMiddle:
      return u"Middle Button";
    default:
      return {};
  }
}

}  // namespace model
