/*
 * Checks a staged skin and collects problems as text lines. The constructor loads the three
 * description files and one strings file per language. Any load failure is recorded, and the empty
 * document is still kept. Each Check method only reads those documents and the page description,
 * then appends to the shared problem list instead of stopping. So the methods can run in any order
 * after construction. Layout and caption checks both place controls through PageControls, so they
 * judge the same rectangles.
 */
#include "SkinCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "CaptionText.h"
#include "PageControls.h"
#include "RequiredEntries.h"
#include "model/KeyMatrix.h"
#include "pages/KeyboardPicture.h"
#include "pages/ReloadStrings.h"
#include "pages/SkinSection.h"
#include "platform/Text.h"
#include "platform/graphics/ImageFile.h"
#include "xml/XmlLookup.h"

namespace fs = std::filesystem;

namespace skins {

namespace {

// Room a centred caption keeps from its control's edges, and a left-aligned one from the
// end of its box.
constexpr int kCentredPadding = 12;
// kCentredPadding is taken from the control's width when align is 1, and this value in every other
// case.
constexpr int kAlignedPadding = 4;
// Where the warning dialog word-wraps its message.
constexpr int kWarnTextWidth = 198;
// The message must fit in this many pixels of height once wrapped at kWarnTextWidth.
constexpr int kWarnTextHeight = 131;
// The notch of the tall Enter: its lower row starts this far right of its upper row.
constexpr int kEnterNotch = 12;

// A half-open box: right and bottom are one past the last pixel. Touching edges do not intersect:
// for {0,0,10,10} and {10,0,20,10}, 10 < 10 fails, so there is no overlap.
struct Box {
  int left, top, right, bottom;
  bool Intersects(const Box& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
};

// Pieces marked stacked are left out of the overlap test, in either position of a pair.
struct Piece {
  std::string name;
  std::vector<Box> boxes;  // a shaped control covers more than one box
  bool stacked = false;
};

std::u16string U16(const std::string& text) { return platform::Utf8ToUtf16(text); }
std::string U8(const std::u16string& text) { return platform::Utf16ToUtf8(text); }

// An empty entry asks only whether the section exists. Index 0 means not found, including when the
// document has no root.
bool HasEntry(const xml::CXmlDoc& document, const std::string& section, const std::string& entry) {
  const int root = document.RootElement();
  const int sectionIndex = root ? document.FindChildOf(root, U16(section)) : 0;
  return sectionIndex && (entry.empty() || document.FindChildOf(sectionIndex, U16(entry)));
}

// Only the low 24 colour bits are compared, so any alpha byte is ignored. A white mask pixel
// counts as outside the page's outline.
bool IsWhite(const platform::Bitmap& image, int x, int y) {
  return (image.PixelAt(x, y) & 0xFFFFFF) == 0xFFFFFF;
}

}  // namespace

SkinCheck::SkinCheck(std::string stageFolder, const SkinDescription& description)
    : m_stage(std::move(stageFolder)), m_description(description) {
  // A file that fails to load is reported once here. Later checks then see it as empty and report
  // every entry they look for as missing.
  for (auto [document, file] : {std::pair{&m_skins, "Skins.xml"},
                                {&m_buttons, "Buttons.xml"},
                                {&m_keyboard, "KeyboardButtons.xml"}}) {
    if (!document->Load((fs::path(m_stage) / file).string()))
      Problem(std::string(file) + ": " + U8(document->GetResult()));
  }
  // The language codes run from English to British inclusive. The code with an empty folder is
  // named "EN".
  for (int code = pages::kLanguageEnglish; code <= pages::kLanguageBritish; ++code) {
    const std::u16string folder(pages::LanguageFolder(code));
    const std::u16string path = pages::StringsFilePath(U16(m_stage + "/"), code);
    m_languages.push_back({folder.empty() ? "EN" : U8(folder), xml::CXmlDoc()});
    if (!m_languages.back().strings.Load(path))
      Problem(m_languages.back().name + " " + U8(path) + ": " +
              U8(m_languages.back().strings.GetResult()));
  }
}

void SkinCheck::CheckEntries() {
  for (const Language& language : m_languages) {
    for (const RequiredSection& required : RequiredStrings()) {
      for (const std::string& entry : required.entries) {
        // A missing entry and an empty one are reported separately. Entries that MayBeEmpty
        // accepts are still checked for existence.
        if (!HasEntry(language.strings, required.section, entry))
          Problem(language.name + " strings: no " + required.section + "/" + entry);
        else if (!MayBeEmpty(required.section, entry) &&
                 xml::GetXmlValue(language.strings, U16(required.section), U16(entry)).empty())
          Problem(language.name + " strings: " + required.section + "/" + entry + " is empty");
      }
    }
  }
  for (const RequiredSection& required : RequiredSkins()) {
    for (const std::string& entry : required.entries) {
      // An empty value covers both an absent entry and one with no image named.
      if (pages::GetSkinValue(m_skins, U16(required.section), U16(entry)).empty())
        Problem("Skins.xml: no image for " + required.section + "/" + entry);
    }
  }
  for (const RequiredSection& required : RequiredButtons()) {
    // A missing section is reported once here, and each of its entries is then also reported
    // below.
    if (!HasEntry(m_buttons, required.section, ""))
      Problem("Buttons.xml: no section " + required.section);
    for (const std::string& entry : required.entries) {
      if (xml::GetXmlValue(m_buttons, U16(required.section), U16(entry)).empty())
        Problem("Buttons.xml: no layout for " + required.section + "/" + entry);
    }
  }
  xml::CXmlDoc update;
  // The load result is ignored: a missing or broken file shows up only as an empty MAIN/USVER.
  update.Load((fs::path(m_stage) / "Update/info.xml").string());
  if (xml::GetXmlValue(update, u"MAIN", u"USVER").empty())
    Problem("Update/info.xml: no MAIN/USVER");
  if (!fs::is_regular_file(fs::path(m_stage) / "Spectrum/Spectrum 1.sconfig"))
    Problem("Spectrum/Spectrum 1.sconfig is missing");
  for (std::u16string_view language : {u"", u"JP", u"GE", u"FR", u"UK"}) {
    const std::u16string section = pages::KeyboardSectionFor(language);
    for (int index = 0; index < model::kKeyIndexCount; ++index) {
      const bool has = !xml::GetXmlValue(m_keyboard, section, pages::KeyButtonEntry(index)).empty();
      // An entry must exist exactly when its key index is used. Extra entries and missing ones are
      // both reported, for each of the five keyboard sections.
      if (has != model::IsKeyIndexUsed(index))
        Problem("KeyboardButtons.xml: " + U8(section) + "/" + U8(pages::KeyButtonEntry(index)) +
                (has ? " is not a key of the keyboard" : " is missing"));
    }
  }
}

// The last image spec of any page with a matching section decides the folder. Without one, the
// image is looked up directly in the Skins folder.
std::string SkinCheck::ImagePath(const std::string& section, const std::string& name) const {
  std::string folder = ".";
  for (const PageSpec& page : m_description.pages) {
    for (const ImageSpec& image : page.images) {
      if (image.section == section) folder = image.folder;
    }
  }
  return (fs::path(m_stage) / "Skins" / folder / name).string();
}

void SkinCheck::CheckImages() {
  const int root = m_skins.RootElement();
  // Sections and entries are walked as first-child and next-sibling chains, ending at index 0.
  for (int section = root ? m_skins.Element(root).firstChild : 0; section != 0;
       section = m_skins.Element(section).nextSibling) {
    const std::string sectionName = U8(std::u16string(m_skins.GetTagName(section)));
    int width = -1, height = -1;
    for (int entry = m_skins.Element(section).firstChild; entry != 0;
         entry = m_skins.Element(entry).nextSibling) {
      const std::string name = U8(m_skins.GetElementData(entry));
      const std::string where = "Skins.xml " + sectionName + "/" +
                                U8(std::u16string(m_skins.GetTagName(entry))) + " (" + name + ")";
      platform::Bitmap image;
      const platform::ImageResult result =
          platform::LoadImageFile(ImagePath(sectionName, name), image);
      // An image that fails to decode is reported and does not become the reference size.
      if (!result.Ok()) {
        Problem(where + ": " + result.message);
        continue;
      }
      const int w = image.Width();
      const int h = image.Height();
      // Each image is compared with the one decoded just before it, not with the first. Sizes 10,
      // 12, 10 therefore report both the 12 and the 10 after it. SCROLLBAR images may differ
      // freely.
      if (width >= 0 && (w != width || h != height) && sectionName != "SCROLLBAR")
        Problem(where + ": " + std::to_string(w) + " x " + std::to_string(h) +
                ", the other images of the section are " + std::to_string(width) + " x " +
                std::to_string(height));
      width = w;
      height = h;
    }
  }
  // Fixed images only need to exist and decode; their sizes are not checked.
  for (const std::string& name : RequiredFixedImages()) {
    platform::Bitmap image;
    const platform::ImageResult result =
        platform::LoadImageFile((fs::path(m_stage) / "Skins" / name).string(), image);
    if (!result.Ok()) Problem("Skins/" + name + ": " + result.message);
  }
}

void SkinCheck::CheckLayouts() {
  for (const PageSpec& page : m_description.pages) CheckPageLayout(page);
}

void SkinCheck::CheckPageLayout(const PageSpec& page) {
  platform::Bitmap mask;
  // The page size starts from the description. The last mask or normal image that decodes
  // overrides it, and the last mask decoded becomes the outline.
  int width = page.width, height = page.height;
  for (const ImageSpec& image : page.images) {
    if (image.look != Look::kMask && image.look != Look::kNormal) continue;
    platform::Bitmap picture;
    if (!platform::LoadImageFile(ImagePath(image.section, image.file), picture).Ok()) continue;
    width = picture.Width();
    height = picture.Height();
    if (image.look == Look::kMask) mask = std::move(picture);
  }

  std::vector<Piece> pieces;
  for (const PlacedControl& control : PageControls(page, m_description, m_buttons)) {
    const std::string name = control.section + "/" + control.entry;
    // A control without a spec is reported but still placed, and it counts as not stacked.
    if (!control.spec) Problem(page.name + ": " + name + " is not in the page description");
    const xml::ControlLayout& r = control.layout;
    if (r.right <= r.left || r.bottom <= r.top) {
      Problem(page.name + ": " + name + " has an empty rectangle");
      continue;
    }
    pieces.push_back(
        {name, {{r.left, r.top, r.right, r.bottom}}, control.spec && control.spec->stack});
  }
  if (page.keys) {
    const std::u16string section = U16(page.keys->section);
    // Every key section other than the default keyboard section is taken to have the tall Enter.
    const bool tall = page.keys->section != U8(std::u16string(pages::kKeyboardSection));
    for (int index = 0; index < model::kKeyIndexCount; ++index) {
      if (!model::IsKeyIndexUsed(index)) continue;
      const xml::ControlLayout r = xml::ParseControlLayout(
          xml::GetXmlValue(m_keyboard, section, pages::KeyButtonEntry(index)));
      const Box box{r.left + page.keys->dx, r.top + page.keys->dy, r.right + page.keys->dx,
                    r.bottom + page.keys->dy};
      Piece key{page.keys->section + "/" + U8(pages::KeyButtonEntry(index)), {box}};
      if (tall && index == pages::kEnterKeyIndex) {
        // Enter becomes two boxes, with the lower one starting kEnterNotch to the right. For top
        // 100 and bottom 144, split is 100 + (44 - 4) / 2 = 120, giving rows 100..120 and
        // 120..144.
        const int split = box.top + (box.bottom - box.top - 4) / 2;
        key.boxes = {{box.left, box.top, box.right, split},
                     {box.left + kEnterNotch, split, box.right, box.bottom}};
      }
      pieces.push_back(key);
    }
  }

  for (const Piece& piece : pieces) {
    for (const Box& b : piece.boxes) {
      // A box beyond the page is reported instead of being sampled, so the mask is only read
      // inside its own bounds.
      if (b.left < 0 || b.top < 0 || b.right > width || b.bottom > height) {
        Problem(page.name + ": " + piece.name + " reaches outside the page (" +
                std::to_string(width) + " x " + std::to_string(height) + ")");
      } else if (!mask.IsEmpty()) {
        // Nine points are sampled: the corners, edge midpoints and centre, using right - 1 and
        // bottom - 1 because the boxes are half-open. A box that pokes out only between these
        // points is not caught.
        const int xs[] = {b.left, (b.left + b.right) / 2, b.right - 1};
        const int ys[] = {b.top, (b.top + b.bottom) / 2, b.bottom - 1};
        bool outside = false;
        for (int x : xs)
          for (int y : ys) outside = outside || IsWhite(mask, x, y);
        if (outside) Problem(page.name + ": " + piece.name + " reaches outside the page's outline");
      }
    }
  }
  // Each pair is tested once. Two pieces overlap if any box of one intersects any box of the
  // other.
  for (size_t i = 0; i < pieces.size(); ++i) {
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      if (pieces[i].stacked || pieces[j].stacked) continue;
      bool overlap = false;
      for (const Box& a : pieces[i].boxes)
        for (const Box& b : pieces[j].boxes) overlap = overlap || a.Intersects(b);
      if (overlap) Problem(page.name + ": " + pieces[i].name + " overlaps " + pieces[j].name);
    }
  }
}

void SkinCheck::CheckCaptions() {
  for (Language& language : m_languages) {
    // Entries in seen are keyed by control, so a control placed on several pages is measured once
    // per language.
    std::map<std::string, bool> seen;
    for (const PageSpec& page : m_description.pages) {
      for (const PlacedControl& control : PageControls(page, m_description, m_buttons)) {
        if (!control.spec || seen[control.section + "/" + control.entry]) continue;
        seen[control.section + "/" + control.entry] = true;
        const ControlSpec& spec = *control.spec;
        const int width = control.layout.right - control.layout.left;
        const int height = control.layout.bottom - control.layout.top;
        for (const auto& [section, entry] : spec.captions) {
          const std::string text = U8(xml::GetXmlValue(language.strings, U16(section), U16(entry)));
          if (text.empty()) continue;
          const platform::Size size =
              MeasureCaption(text, CaptionFont(language.strings, spec.font));
          // Width 100, offset 20 and centred align give a room of 100 - 20 - 12 = 68. The text may
          // also be up to 4 px taller than the control.
          const int room =
              width - spec.offset - (spec.align == 1 ? kCentredPadding : kAlignedPadding);
          if (size.width > room || size.height > height + 4)
            Problem(language.name + " " + control.section + "/" + control.entry + ": \"" + text +
                    "\" (" + section + "/" + entry + ") needs " + std::to_string(size.width) +
                    " x " + std::to_string(size.height) + " px, the control gives " +
                    std::to_string(room) + " x " + std::to_string(height));
        }
      }
    }
    const std::pair<const char16_t*, const char16_t*> messages[] = {
        {u"WARN_STRING", u"SAVE_CHANGE"},         {u"WARN_STRING", u"DEL_MACRO"},
        {u"WARN_STRING", u"DEL_SPECTRUM"},        {u"WARN_STRING", u"RECORD_MAX"},
        {u"WARN_STRING", u"MACRO_MAXIMUM_COUNT"}, {u"PROFILE_MANAGE", u"DEL_PROFILE"}};
    // Empty messages are measured too. Only the wrapped height is compared, and the fixed font is
    // not the caption font of the language.
    for (const auto& [section, entry] : messages) {
      const std::string text = U8(xml::GetXmlValue(language.strings, section, entry));
      const int needed = MeasureCaption(text, {u"Tahoma", 15, 500}, kWarnTextWidth).height;
      if (needed > kWarnTextHeight)
        Problem(language.name + " " + U8(section) + "/" + U8(entry) + ": the message needs " +
                std::to_string(needed) + " px of the warning's " + std::to_string(kWarnTextHeight));
    }
  }
}

}  // namespace skins
