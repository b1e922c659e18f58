#pragma once

#include <string>
#include <vector>

#include "SkinDescription.h"
#include "xml/CXmlDoc.h"

namespace skins {

// Checks a staged skin: every description file holds what the pages ask for, every image
// named exists and decodes, every control lies inside its page and its outline without
// covering another, and every caption fits its control in every language.
class SkinCheck {
 public:
  SkinCheck(std::string stageFolder, const SkinDescription& description);

  void CheckEntries();
  void CheckImages();
  void CheckLayouts();
  void CheckCaptions();

  const std::vector<std::string>& Problems() const { return m_problems; }
  int LanguageCount() const { return static_cast<int>(m_languages.size()); }

 private:
  struct Language {
    std::string name;
    xml::CXmlDoc strings;
  };

  void Problem(std::string text) { m_problems.push_back(std::move(text)); }
  std::string ImagePath(const std::string& section, const std::string& name) const;
  void CheckPageLayout(const PageSpec& page);

  std::string m_stage;
  const SkinDescription& m_description;
  xml::CXmlDoc m_skins;
  xml::CXmlDoc m_buttons;
  xml::CXmlDoc m_keyboard;
  std::vector<Language> m_languages;
  std::vector<std::string> m_problems;
};

}  // namespace skins
