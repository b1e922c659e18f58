#pragma once

#include <string>
#include <vector>

namespace skins {

// The sections and entries the pages ask a description file for.
struct RequiredSection {
  std::string section;
  std::vector<std::string> entries;
};

std::vector<RequiredSection> RequiredStrings();
std::vector<RequiredSection> RequiredSkins();
std::vector<RequiredSection> RequiredButtons();

// Images the pages load by fixed names, relative to the "Skins" folder.
std::vector<std::string> RequiredFixedImages();

// Strings that may be empty: link addresses and captions of buttons with their own labels.
bool MayBeEmpty(const std::string& section, const std::string& entry);

}  // namespace skins
