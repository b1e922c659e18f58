#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace skins {

// How one whole-page image of a page looks: which state its controls are drawn in.
enum class Look { kNormal, kOver, kDown, kDisable, kSet, kBase, kNormal2, kOver2, kDown2, kMask };

struct ImageSpec {
  std::string section;  // in Skins.xml, as the element is spelled
  std::string folder;   // below "Skins", "." for the folder itself
  std::string entry;
  std::string file;
  Look look = Look::kNormal;
};

struct PanelSpec {
  std::string style;
  int x = 0, y = 0, width = 0, height = 0;
};

// A Buttons.xml section drawn on a page, or only some of its entries.
struct ControlsSpec {
  std::string section;
  std::vector<std::string> only;  // empty: every control of the section
};

struct KeysSpec {
  std::string section;  // in KeyboardButtons.xml
  int dx = 0, dy = 0;
  std::string style;
};

struct PlaceSpec {
  std::string page;
  int x = 0, y = 0;
};

struct PageSpec {
  std::string name;
  int width = 0, height = 0;
  bool rounded = false;
  std::vector<ImageSpec> images;
  std::vector<PanelSpec> panels;
  std::vector<ControlsSpec> controls;
  std::optional<KeysSpec> keys;
  std::optional<PlaceSpec> place;
};

// How one control looks and which caption it shows.
struct ControlSpec {
  std::string section;
  std::string entry;
  std::string kind;            // "button", "radio", "icon:gear", ...
  std::string captionSection;  // empty: no caption from the strings file
  std::string captionEntry;
  // Every caption the control may show (the first is captionSection/captionEntry): a
  // menu button shows any of its items, the record button "RECORD" or "STOP".
  std::vector<std::pair<std::string, std::string>> captions;
  std::string sample;  // stands in for a text the page sets at run time (contact sheet)
  int font = 0;        // caption height in pixels; 0: the strings file's "GLOBAL"/"SIZE"
  int align = 1;       // 0 left, 1 centred, 2 right, as the skinned button counts
  int offset = 0;
  bool stack = false;
  bool checked = false;  // shown checked on the contact sheet
};

struct SkinDescription {
  std::vector<PageSpec> pages;
  std::vector<ControlSpec> controls;
  const ControlSpec* FindControl(const std::string& section, const std::string& entry) const;
  const PageSpec* FindPage(const std::string& name) const;
};

// Reads the page description; an error names the file, the line and what is wrong.
std::optional<SkinDescription> ReadSkinDescription(const std::string& path, std::string& error);

// The theme: named colours (0xRRGGBB) and lengths.
struct SkinTheme {
  std::map<std::string, unsigned> colours;
  std::map<std::string, int> lengths;
  unsigned Colour(const std::string& name) const;
  int Length(const std::string& name) const;
};

std::optional<SkinTheme> ReadSkinTheme(const std::string& path, std::string& error);

}  // namespace skins
