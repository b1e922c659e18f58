#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "xml/CXmlDoc.h"

namespace model {

// Names keys on screen from the key-name documents beside the program: the
// default "table.xml" and one copy per keyboard language under
// "Skins/Languages/<code>/". The default document is read by the first lookup
// that needs it, whatever its language, and kept, so a key's name never depends
// on which lookups came before; a language document is read afresh at every
// lookup, so an edited file shows at once. Missing documents behave as empty ones.
class KeyNameTable {
 public:
  // moduleFolder ends with '/'.
  explicit KeyNameTable(std::string moduleFolder);

  // languageCode is the string document's GLOBAL/LANG text; "JP", "FR", "GE"
  // and "UK" choose their own document, anything else the default one.
  std::u16string KeyName(std::uint16_t virtualKey, std::u16string_view languageCode);

  // What a macro event presses: the mouse buttons' event codes 0xB7..0xB9 by
  // their fixed names, any other code as the keyboard usage it is, by the name
  // of its key under the current layout. 0xB7 is also a virtual key (the
  // "CODE_b7" entry), which KeyName names.
  std::u16string EventKeyName(std::uint8_t eventCode, std::u16string_view languageCode);

 private:
  const xml::CXmlDoc& DefaultDocument();

  std::string m_moduleFolder;
  xml::CXmlDoc m_defaultDocument;
  bool m_defaultLoaded = false;
};

// The names of keys and events for the program or library this code is linked into.
std::u16string KeyName(std::uint16_t virtualKey, std::u16string_view languageCode);
std::u16string EventKeyName(std::uint8_t eventCode, std::u16string_view languageCode);

// "Left Button", "Right Button" or "Middle Button" for the mouse buttons'
// event codes; empty for any other code.
std::u16string MouseButtonEventName(std::uint8_t eventCode);

}  // namespace model
