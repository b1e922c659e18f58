/*
 * Reads the generator's two plain-text inputs: a page description whose lines each start with a
 * verb, and a theme of named colours and lengths. Both readers split every line with Words, skip
 * blank and comment lines, and stop at the first bad line with an error naming the file, the line
 * and the problem. Description lines other than page and control attach to the most recently
 * opened page, so a page line must come before its images, panels, controls, keys and place.
 */
#include "SkinDescription.h"

#include <fstream>
#include <sstream>

namespace skins {

namespace {

// Splits a line into words; a word in double quotes may hold blanks, and a line whose
// first word starts with "#" is a comment.
std::vector<std::string> Words(const std::string& line) {
  // Only blanks separate words, so a tab stays inside a word; a missing closing quote takes the
  // rest of the line, so a "b c gives a and b c.
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    // Only a leading # starts a comment, so a later word such as #1A2B3C in a theme line stays a
    // word.
    if (pos >= line.size() || (words.empty() && line[pos] == '#')) break;
    if (line[pos] == '"') {
      const size_t end = line.find('"', pos + 1);
      words.push_back(line.substr(pos + 1, end == std::string::npos ? end : end - pos - 1));
      pos = end == std::string::npos ? line.size() : end + 1;
    } else {
      const size_t end = line.find(' ', pos);
      words.push_back(line.substr(pos, end == std::string::npos ? end : end - pos));
      pos = end == std::string::npos ? line.size() : end;
    }
  }
  return words;
}

// Succeeds only when the whole word is a number: 12px stops after 2 of 4 characters and fails, and
// std::stoi's exceptions for no digits or an out-of-range value become false.
bool ToInt(const std::string& word, int& value) {
  try {
    size_t used = 0;
    value = std::stoi(word, &used);
    return used == word.size();
  } catch (...) {
    return false;
  }
}

std::optional<Look> LookNamed(const std::string& word) {
  static const std::map<std::string, Look> kLooks = {
      {"normal", Look::kNormal},   {"over", Look::kOver},   {"down", Look::kDown},
      {"disable", Look::kDisable}, {"set", Look::kSet},     {"base", Look::kBase},
      {"normal2", Look::kNormal2}, {"over2", Look::kOver2}, {"down2", Look::kDown2},
      {"mask", Look::kMask}};
  const auto found = kLooks.find(word);
  if (found == kLooks.end()) return std::nullopt;
  return found->second;
}

// Empty text gives no parts, and a trailing comma adds no empty part, while a,,b keeps the empty
// middle one.
std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  for (std::string part; std::getline(stream, part, ',');) parts.push_back(part);
  return parts;
}

// Holds the state of one read: the line number for messages, the last problem text and the
// description built so far; Read moves the result out, so each reader serves one call.
class DescriptionReader {
 public:
  explicit DescriptionReader(const std::string& path) : m_path(path) {}

  std::optional<SkinDescription> Read(std::string& error) {
    std::ifstream file(m_path);
    if (!file) return Fail(error, "cannot be read");
    for (std::string line; std::getline(file, line);) {
      // Counted before blank and comment lines are skipped, so an error's line number matches the
      // file.
      ++m_line;
      const std::vector<std::string> words = Words(line);
      if (words.empty()) continue;
      if (!ReadLine(words)) return Fail(error, m_problem);
    }
    return std::move(m_description);
  }

 private:
  std::nullopt_t Fail(std::string& error, const std::string& problem) const {
    error = m_path + ":" + std::to_string(m_line) + ": " + problem;
    return std::nullopt;
  }

  // Stores the message for Read to report and returns false, so a parser can fail in one
  // statement.
  bool Problem(std::string text) {
    m_problem = std::move(text);
    return false;
  }

  PageSpec* CurrentPage() {
    return m_description.pages.empty() ? nullptr : &m_description.pages.back();
  }

  bool ReadLine(const std::vector<std::string>& w) {
    const std::string& verb = w[0];
    if (verb == "page") return ReadPage(w);
    if (verb == "control") return ReadControl(w);
    PageSpec* page = CurrentPage();
    // An image, panel, controls, keys or place line before the first page line is an error.
    if (!page) return Problem("\"" + verb + "\" before any page");
    if (verb == "image") {
      if (w.size() != 6) return Problem("image needs section, folder, entry, file and look");
      const auto look = LookNamed(w[5]);
      if (!look) return Problem("unknown look \"" + w[5] + "\"");
      page->images.push_back({w[1], w[2], w[3], w[4], *look});
      return true;
    }
    if (verb == "panel") {
      // The style is taken before the count is checked, guarded by the size test, so a short line
      // still reaches the error; panel frame 10 20 300 40 gives x 10, y 20, width 300 and height
      // 40.
      PanelSpec panel{w.size() > 1 ? w[1] : ""};
      if (w.size() != 6 || !ToInt(w[2], panel.x) || !ToInt(w[3], panel.y) ||
          !ToInt(w[4], panel.width) || !ToInt(w[5], panel.height))
        return Problem("panel needs a style and four numbers");
      page->panels.push_back(panel);
      return true;
    }
    if (verb == "controls") {
      if (w.size() != 2) return Problem("controls needs one section");
      const size_t colon = w[1].find(':');
      // controls MAIN:PLAY,STOP keeps section MAIN with only PLAY and STOP; without a colon
      // substr(0, npos) keeps the whole word, and MAIN: alone leaves only empty, so every control
      // is drawn.
      ControlsSpec controls{w[1].substr(0, colon)};
      if (colon != std::string::npos) controls.only = SplitCommas(w[1].substr(colon + 1));
      page->controls.push_back(controls);
      return true;
    }
    if (verb == "keys") {
      KeysSpec keys{w.size() > 1 ? w[1] : ""};
      if (w.size() != 5 || !ToInt(w[2], keys.dx) || !ToInt(w[3], keys.dy))
        return Problem("keys needs a section, two numbers and a style");
      keys.style = w[4];
      // A second keys or place line on the same page replaces the first.
      page->keys = keys;
      return true;
    }
    if (verb == "place") {
      PlaceSpec place{w.size() > 1 ? w[1] : ""};
      if (w.size() != 4 || !ToInt(w[2], place.x) || !ToInt(w[3], place.y))
        return Problem("place needs a page and two numbers");
      page->place = place;
      return true;
    }
    return Problem("unknown line \"" + verb + "\"");
  }

  bool ReadPage(const std::vector<std::string>& w) {
    PageSpec page{w.size() > 1 ? w[1] : ""};
    if (w.size() != 5 || !ToInt(w[2], page.width) || !ToInt(w[3], page.height) ||
        (w[4] != "rounded" && w[4] != "square"))
      return Problem("page needs a name, width, height and rounded or square");
    page.rounded = w[4] == "rounded";
    m_description.pages.push_back(page);
    return true;
  }

  // Words after the kind are flags (stack, checked) or keys that consume the next word through
  // ++i; a key that needs a value but ends the line fails as an unknown word.
  bool ReadControl(const std::vector<std::string>& w) {
    if (w.size() < 4) return Problem("control needs a section, an entry and a kind");
    ControlSpec control{w[1], w[2], w[3]};
    for (size_t i = 4; i < w.size(); ++i) {
      const std::string& key = w[i];
      const bool hasValue = i + 1 < w.size();
      if (key == "stack") {
        control.stack = true;
      } else if (key == "checked") {
        control.checked = true;
      } else if (key == "caption" && hasValue) {
        // caption MENU/OPEN,MENU/SAVE adds two pairs; the control's first pair becomes
        // captionSection and captionEntry, even when a later caption word adds more.
        for (const std::string& ref : SplitCommas(w[++i])) {
          const size_t slash = ref.find('/');
          if (slash == std::string::npos) return Problem("caption needs section/entry");
          control.captions.emplace_back(ref.substr(0, slash), ref.substr(slash + 1));
        }
        // Reached by an empty quoted caption word, which SplitCommas turns into no parts.
        if (control.captions.empty()) return Problem("caption needs section/entry");
        control.captionSection = control.captions.front().first;
        control.captionEntry = control.captions.front().second;
      } else if (key == "sample" && hasValue) {
        control.sample = w[++i];
      } else if (key == "font" && hasValue) {
        if (!ToInt(w[++i], control.font)) return Problem("font needs a number");
      } else if (key == "offset" && hasValue) {
        if (!ToInt(w[++i], control.offset)) return Problem("offset needs a number");
      } else if (key == "align" && hasValue) {
        const std::string& align = w[++i];
        // Anything but left or right counts as centred, so align middle gives 1.
        control.align = align == "left" ? 0 : align == "right" ? 2 : 1;
      } else {
        return Problem("unknown control word \"" + key + "\"");
      }
    }
    m_description.controls.push_back(control);
    return true;
  }

  std::string m_path;
  int m_line = 0;
  std::string m_problem;
  SkinDescription m_description;
};

}  // namespace

// Linear scan; with a duplicate section and entry the first control listed wins, and no match
// gives nullptr.
const ControlSpec* SkinDescription::FindControl(const std::string& section,
                                                const std::string& entry) const {
  for (const ControlSpec& control : controls) {
    if (control.section == section && control.entry == entry) return &control;
  }
  return nullptr;
}

const PageSpec* SkinDescription::FindPage(const std::string& name) const {
  for (const PageSpec& page : pages) {
    if (page.name == name) return &page;
  }
  return nullptr;
}

std::optional<SkinDescription> ReadSkinDescription(const std::string& path, std::string& error) {
  return DescriptionReader(path).Read(error);
}

unsigned SkinTheme::Colour(const std::string& name) const {
  const auto found = colours.find(name);
  // An unknown name yields the fixed fallback 0xFF00FF instead of an error; Length likewise yields
  // 0.
  return found == colours.end() ? 0xFF00FF : found->second;
}

int SkinTheme::Length(const std::string& name) const {
  const auto found = lengths.find(name);
  return found == lengths.end() ? 0 : found->second;
}

std::optional<SkinTheme> ReadSkinTheme(const std::string& path, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  SkinTheme theme;
  int lineNumber = 0;
  for (std::string line; std::getline(file, line);) {
    ++lineNumber;
    const std::vector<std::string> w = Words(line);
    if (w.empty()) continue;
    int length = 0;
    // A colour is exactly # plus six hex digits, so accent #1A2B3C stores 0x1A2B3C; #12345 falls
    // through, is not a number either and fails the read. A name given twice keeps its last value.
    if (w.size() == 2 && w[1].size() == 7 && w[1][0] == '#' &&
        w[1].find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
      theme.colours[w[0]] = static_cast<unsigned>(std::stoul(w[1].substr(1), nullptr, 16));
    } else if (w.size() == 2 && ToInt(w[1], length)) {
      theme.lengths[w[0]] = length;
    } else {
      error = path + ":" + std::to_string(lineNumber) + ": expected a name and #RRGGBB or a number";
      return std::nullopt;
    }
  }
  return theme;
}

}  // namespace skins
