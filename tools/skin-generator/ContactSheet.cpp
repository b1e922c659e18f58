/*
 * Renders the staged skin for review by loading page images and strings from the stage folder and
 * drawing each page as the program shows it. WriteContactSheet builds a SheetRenderer, and its
 * Write loops over three languages. For each language, Screens draws every page through DrawPage,
 * with sub-pages over their host page, saves each as its own PNG and adds a menu picture. States
 * then gathers each distinct page image once, and SheetLayout flows all groups into one tall
 * sheet. Problems are collected in a shared list instead of stopping the run, and are returned at
 * the end.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "Canvas.h"
#include "CaptionText.h"
#include "PageControls.h"
#include "model/KeyMatrix.h"
#include "pages/KeyboardPicture.h"
#include "pages/ReloadStrings.h"
#include "platform/Text.h"
#include "platform/graphics/ImageFile.h"
#include "xml/CXmlDoc.h"
#include "xml/XmlLookup.h"

namespace fs = std::filesystem;

namespace skins {

namespace {

// Sheet width in pixels; a picture moves to a new row before it would cross this width minus the
// right gap.
constexpr int kSheetWidth = 2200;
// Space in pixels at the sheet's left edge, between pictures, and between rows and groups.
constexpr int kGap = 24;
// Dark sheet background, with light text for headings and picture titles.
constexpr unsigned kSheetBackground = 0x2A2D33;
constexpr unsigned kSheetText = 0xF0F0F0;

// The sheet shows the pages in English, German and Japanese: the longest captions and CJK.
constexpr int kSheetLanguages[] = {u'e', u'f', u'h'};

// Folder name for a language code, or "EN" when LanguageFolder gives an empty name. The same value
// is the language key that KeyLegends and caption matching compare against.
std::string LanguageName(int code) {
  const std::u16string_view folder = pages::LanguageFolder(code);
  return folder.empty() ? "EN" : platform::Utf16ToUtf8(folder);
}

// The tab the main page shows checked while a sub-page is placed on it.
const std::map<std::string, std::string> kTabOfSubPage = {
    {"KEY_ASSIGNMENT", "BUTTON_ASSIGN"}, {"LIGHTING", "BUTTON_LIGHT"}, {"MACRO", "BUTTON_MACRO"}};

// Legends of the keys in cell order, row by row, as a reviewer expects to read them; the
// pages themselves name keys through the key-name documents.
const char* const kLegendsPlain[] = {
    "Esc 1 2 3 4 5 6 7 8 9 0 - = Backspace", "Tab Q W E R T Y U I O P [ ] \\",
    "Caps A S D F G H J K L ; ' Enter", "Shift Z X C V B N M , . / Shift",
    "Ctrl Super Alt _ Alt Menu Ctrl Fn"};
const char* const kLegendsGerman[] = {"Esc 1 2 3 4 5 6 7 8 9 0 ß ´ ⌫",
                                      "Tab Q W E R T Z U I O P Ü + #",
                                      "⇪ A S D F G H J K L Ö Ä Enter", "⇧ Y X C V B N M , . - ⇧",
                                      "Strg Super Alt _ AltGr Menü Strg Fn"};
const char* const kLegendsJapanese[] = {
    "Esc 1 2 3 4 5 6 7 8 9 0 - ^ BS", "Tab Q W E R T Y U I O P @ [ ]",
    "英数 A S D F G H J K L ; : Enter", "Shift Z X C V B N M , . / Shift",
    "Ctrl Super Alt _ Alt Menu Ctrl Fn"};

// Legend of each used key index, "_" standing for none.
std::map<int, std::string> KeyLegends(const std::string& language) {
  // Languages other than "GE" and "JP" use the plain legends.
  const char* const* rows = language == "GE"   ? kLegendsGerman
                            : language == "JP" ? kLegendsJapanese
                                               : kLegendsPlain;
  std::map<int, std::string> legends;
  for (int row = 0; row < model::kMatrixRows; ++row) {
    std::istringstream words(rows[row]);
    std::string word;
    for (int column = 0; column < model::kMatrixColumns; ++column) {
      // Cell indices are row-major; with 15 columns, for example, row 1, column 2 would be index
      // 17.
      const int index = row * model::kMatrixColumns + column;
      // An unused index consumes no word, so the words fall onto the used cells in order. Once a
      // row's words run out, the rest of that row gets no legend, and extra words are ignored.
      if (!model::IsKeyIndexUsed(index) || !(words >> word)) continue;
      // "_" takes up a used cell but leaves no entry, so nothing is drawn on that key.
      if (word != "_") legends[index] = word;
    }
  }
  return legends;
}

// A titled bitmap. Write uses the title as the PNG file name, and the sheet prints it under the
// picture.
struct Picture {
  std::string title;
  platform::Bitmap bitmap;
};

// Draws a caption as a skinned button does: one line, vertically centred, aligned by the
// button's alignment, with an ellipsis when it does not fit.
void DrawCaption(platform::DeviceContext& context, const std::string& text,
                 const platform::Font& font, unsigned colour, const platform::Rect& box,
                 int align) {
  // Alignment 0 is left, 1 is centre, and any other value is right.
  const unsigned horizontal = align == 0   ? platform::kTextLeft
                              : align == 1 ? platform::kTextCenter
                                           : platform::kTextRight;
  context.DrawText(
      platform::Utf8ToUtf16(text), box, font, ToColorRef(colour),
      horizontal | platform::kTextVCenter | platform::kTextSingleLine | platform::kTextEndEllipsis);
}

// Keeps references to the description and to the buttons document, so both must outlive it.
// WriteContactSheet uses it only as a temporary, which meets this.
class SheetRenderer {
 public:
  SheetRenderer(const std::string& stage, const SkinDescription& description,
                const xml::CXmlDoc& buttons)
      : m_stage(stage), m_description(description), m_buttons(buttons) {
    // Loaded once and reused by DrawPage to place key legends for every language.
    m_keyboard.Load((fs::path(stage) / "KeyboardButtons.xml").string());
  }

  std::vector<std::string> Write(const std::string& review) {
    fs::create_directories(review);
    std::vector<std::pair<std::string, std::vector<Picture>>> groups;
    for (const int language : kSheetLanguages) {
      // Screens also sets m_language, which DrawPage reads, so one language's pages are all drawn
      // before the next language starts.
      std::vector<Picture> screens = Screens(language);
      for (const Picture& screen : screens) {
        const fs::path path = fs::path(review) / LanguageName(language) / (screen.title + ".png");
        fs::create_directories(path.parent_path());
        // A failed save is recorded, and the screen still goes onto the sheet.
        if (!platform::SavePngFile(screen.bitmap, path.string()))
          m_problems.push_back("cannot write " + path.string());
      }
      // SheetLayout keeps pointers to these pictures; they stay valid because groups is not
      // changed after the last group is added.
      groups.emplace_back("Pages in " + LanguageName(language), std::move(screens));
    }
    // The title starts with "Every", and SheetLayout checks for that to draw this group at 0.3
    // scale instead of 0.5.
    groups.emplace_back("Every page image in every state", States());
    SheetLayout(groups, (fs::path(review) / "contact-sheet.png").string());
    return m_problems;
  }

 private:
  // Loads the first image of the page that has the given look and stops there. If the page has no
  // such image, the result is an empty bitmap; a load failure is added to the problems.
  platform::Bitmap Image(const PageSpec& page, Look look) {
    platform::Bitmap picture;
    for (const ImageSpec& image : page.images) {
      if (image.look != look) continue;
      const fs::path path = fs::path(m_stage) / "Skins" / image.folder / image.file;
      const platform::ImageResult result = platform::LoadImageFile(path.string(), picture);
      if (!result.Ok()) m_problems.push_back(path.string() + ": " + result.message);
      break;
    }
    return picture;
  }

  // Looks up a strings-file value: the UTF-8 section and entry are converted to UTF-16, and the
  // result is converted back.
  std::string Text(const xml::CXmlDoc& strings, const std::string& section,
                   const std::string& entry) {
    return platform::Utf16ToUtf8(
        xml::GetXmlValue(strings, platform::Utf8ToUtf16(section), platform::Utf8ToUtf16(entry)));
  }

  // A page with keys is a variant when its key section is not the main keyboard section. Screens
  // shows a variant only for languages whose LANG value has a tall Enter, and shows the main
  // keyboard page for all others.
  bool IsVariantPage(const PageSpec& page) const {
    return page.keys && page.keys->section != platform::Utf16ToUtf8(pages::kKeyboardSection);
  }

  // Draws a page's normal image with its checked controls, slider thumbs and captions.
  void DrawPage(Canvas& canvas, const PageSpec& page, int ox, int oy, const xml::CXmlDoc& strings,
                const std::string& checkedTab) {
    // All three looks are loaded; any look the page lacks comes back empty.
    platform::Bitmap normal = Image(page, Look::kNormal);
    platform::Bitmap base = Image(page, Look::kBase);
    platform::Bitmap down = Image(page, Look::kDown);
    // Without a normal image the page is skipped entirely, even when a base image exists.
    if (normal.IsEmpty()) return;
    cairo_t* cr = canvas.Cr();
    // The base image is the background when the page has one; otherwise the normal image is used.
    cairo_set_source_surface(cr, (base.IsEmpty() ? normal : base).Surface(), ox, oy);
    cairo_paint(cr);
    const bool lighting = page.name == "LIGHTING";

    for (const PlacedControl& control : PageControls(page, m_description, m_buttons)) {
      // A placed control with no spec has nothing to draw.
      if (!control.spec) continue;
      const ControlSpec& spec = *control.spec;
      // Control layouts are relative to the page, so they are shifted by the page origin. For a
      // sub-page, that origin is its placement on the host.
      const platform::Rect box{ox + control.layout.left, oy + control.layout.top,
                               ox + control.layout.right, oy + control.layout.bottom};
      // Checked controls, and the tab named by checkedTab, show the down image clipped to their
      // own box, so only that control looks pressed.
      if ((spec.checked || spec.entry == checkedTab) && !down.IsEmpty()) {
        cairo_save(cr);
        cairo_rectangle(cr, box.left, box.top, box.Width(), box.Height());
        cairo_clip(cr);
        // The down image is placed at the page origin, not at the box, so the clip cuts out the
        // part of the image that lies under this control.
        cairo_set_source_surface(cr, down.Surface(), ox, oy);
        cairo_paint(cr);
        cairo_restore(cr);
      }
      if (spec.kind == "slider") DrawSlider(cr, down, ox, oy, box);
      // A fixed sample text takes priority over captions from the strings file.
      std::string text = spec.sample;
      if (text.empty() && !spec.captions.empty()) {
        // A control shared by two dialogs shows the caption of the dialog it is drawn on; the
        // language button shows the sheet's language.
        auto caption = spec.captions.front();
        // The first candidate whose section is this page, or whose entry is the sheet's language,
        // is chosen. For example, ("LANGUAGE","GE") wins on the German sheet. When nothing
        // matches, the first caption is kept.
        for (const auto& candidate : spec.captions) {
          if (candidate.first == page.name || candidate.second == m_language) {
            caption = candidate;
            break;
          }
        }
        text = Text(strings, caption.first, caption.second);
      }
      // A control that ends up with no text gets no caption, but its pressed image and slider have
      // already been drawn.
      if (text.empty()) continue;
      // Reset captions are dark, hints are grey, labels on the lighting page are light grey, and
      // all other text is white.
      const unsigned colour = spec.kind == "reset"               ? 0x323232
                              : spec.kind == "hint"              ? 0x98A2AE
                              : lighting && spec.kind == "label" ? 0xC8C8C8
                                                                 : 0xFFFFFF;
      platform::Rect textBox = box;
      // The offset insets the text from the side it aligns to: from the right edge when
      // right-aligned (2), otherwise from the left, including for centred text.
      if (spec.align == 2)
        textBox.right -= spec.offset;
      else
        textBox.left += spec.offset;
      // A spec.font of 0 keeps the strings file's font height.
      DrawCaption(canvas.Context(), text, CaptionFont(strings, spec.font), colour, textBox,
                  spec.align);
    }
    // Each legend is placed at the page's key offset plus that key's layout from the page's key
    // section. The text box is inset 7 pixels on the left, 5 at the top and 4 on the right, and is
    // 15 pixels tall.
    if (page.keys) {
      const std::u16string section = platform::Utf8ToUtf16(page.keys->section);
      for (const auto& [index, legend] : KeyLegends(m_language)) {
        const xml::ControlLayout r = xml::ParseControlLayout(
            xml::GetXmlValue(m_keyboard, section, pages::KeyButtonEntry(index)));
        const int x = ox + page.keys->dx + r.left, y = oy + page.keys->dy + r.top;
        DrawCaption(canvas.Context(), legend, {u"Arial", 12, 400}, 0xC9D1DB,
                    {x + 7, y + 5, x + (r.right - r.left) - 4, y + 20}, 0);
      }
    }
    // The warning pages show their message word-wrapped in black in a 198 by 131 box at (28, 58).
    // WARN_0 shows SAVE_CHANGE and WARN_1 shows RECORD_MAX.
    if (page.name == "WARN_0" || page.name == "WARN_1") {
      const std::string message =
          Text(strings, "WARN_STRING", page.name == "WARN_0" ? "SAVE_CHANGE" : "RECORD_MAX");
      canvas.Context().DrawText(platform::Utf8ToUtf16(message),
                                {ox + 28, oy + 58, ox + 226, oy + 189}, {u"Tahoma", 15, 500},
                                platform::Rgb(0, 0, 0), platform::kTextWordBreak);
    }
  }

  // The slider at the middle of its range: the filled track up to the thumb, then the thumb.
  void DrawSlider(cairo_t* cr, const platform::Bitmap& down, int ox, int oy,
                  const platform::Rect& box) {
    // The thumb is reloaded from Skins/Bar_point.png on every call. If it cannot be loaded, or the
    // down image is empty, nothing is drawn.
    platform::Bitmap thumb;
    if (!platform::LoadImageFile((fs::path(m_stage) / "Skins/Bar_point.png").string(), thumb)
             .Ok() ||
        down.IsEmpty())
      return;
    // Places the thumb at the middle of the box. For example, a 220-pixel box and a 20-pixel thumb
    // give (200 × 2) / 4 = 100.
    const int left = (box.Width() - thumb.Width()) * 2 / 4;
    cairo_save(cr);
    // The filled part of the track runs from the box's left edge to the thumb's centre (110 pixels
    // in that example) and is taken from the down image.
    cairo_rectangle(cr, box.left, box.top, left + thumb.Width() / 2, box.Height());
    cairo_clip(cr);
    cairo_set_source_surface(cr, down.Surface(), ox, oy);
    cairo_paint(cr);
    cairo_restore(cr);
    // The thumb is drawn unscaled, with its top at the box's top.
    cairo_set_source_surface(cr, thumb.Surface(), box.left + left, box.top);
    cairo_paint(cr);
  }

  std::vector<Picture> Screens(int language) {
    // Set before any page is drawn, so caption matching and key legends use this language.
    m_language = LanguageName(language);
    xml::CXmlDoc strings;
    strings.Load(pages::StringsFilePath(platform::Utf8ToUtf16(m_stage + "/"), language));
    // The language's LANG value decides whether tall-Enter keyboard variants or the main keyboard
    // page are shown.
    const bool variant = pages::HasTallEnter(xml::GetXmlValue(strings, u"GLOBAL", u"LANG"));
    // Pages that other pages are placed on; they are not shown alone, only underneath their
    // sub-pages.
    std::vector<std::string> hosts;
    for (const PageSpec& page : m_description.pages) {
      if (page.place) hosts.push_back(page.place->page);
    }
    std::vector<Picture> screens;
    for (const PageSpec& page : m_description.pages) {
      // A keyboard page appears only when its variant matches the language's Enter shape.
      if (page.keys && IsVariantPage(page) != variant) continue;
      if (std::find(hosts.begin(), hosts.end(), page.name) != hosts.end()) continue;
      // If the named host cannot be found, the sub-page is drawn alone at its own size.
      const PageSpec* host = page.place ? m_description.FindPage(page.place->page) : nullptr;
      Canvas canvas(host ? host->width : page.width, host ? host->height : page.height);
      if (host) {
        // The sub-page's first control section chooses which host tab is drawn checked; for
        // example, MACRO checks BUTTON_MACRO. Any other section checks no tab.
        const std::string section = page.controls.empty() ? "" : page.controls.front().section;
        const auto tab = kTabOfSubPage.find(section);
        DrawPage(canvas, *host, 0, 0, strings, tab == kTabOfSubPage.end() ? "" : tab->second);
        // The sub-page is drawn over the host at its placement offset.
        DrawPage(canvas, page, page.place->x, page.place->y, strings, "");
      } else {
        DrawPage(canvas, page, 0, 0, strings, "");
      }
      // The canvas is destroyed at the end of this iteration, so a copy of its picture is kept.
      screens.push_back({page.name, canvas.Picture().Clone()});
    }
    // The menu picture follows each language's pages.
    screens.push_back({"MENUS", Menus(strings)});
    return screens;
  }

  // The popup menus as their items draw on them: black text, the second item highlighted.
  platform::Bitmap Menus(const xml::CXmlDoc& strings) {
    // Each menu has an image prefix and items given as a strings-file section and entry. An empty
    // section means the entry is the text itself.
    const std::pair<const char*, std::vector<std::pair<const char*, const char*>>> menus[] = {
        {"setting_menu",
         {{"LANGUAGE", "EN"},
          {"LANGUAGE", "GE"},
          {"LANGUAGE", "FR"},
          {"LANGUAGE", "UK"},
          {"LANGUAGE", "JP"},
          {"LANGUAGE", "KR"},
          {"LANGUAGE", "CS"},
          {"LANGUAGE", "CT"}}},
        {"button_menu",
         {{"FUNC_ADVANCE", "DEFAULT"},
          {"FUNC_ADVANCE", "DISABLE"},
          {"FUNC_ADVANCE", "MACRO"},
          {"FUNC_ADVANCE", "LAUNCH_PROGRAM"},
          {"FUNC_ADVANCE", "KEYBOARD_FUNC"}}},
        {"Mouse_menu", {{"", "Left Button"}, {"", "Right Button"}, {"", "Middle Button"}}}};
    // Menus are laid side by side from the left on a fixed 1000 by 300 canvas.
    Canvas canvas(1000, 300);
    cairo_t* cr = canvas.Cr();
    SetColour(cr, kSheetBackground);
    cairo_paint(cr);
    int left = 0;
    for (const auto& [prefix, items] : menus) {
      platform::Bitmap normal, over;
      const fs::path folder = fs::path(m_stage) / "Skins";
      platform::LoadImageFile((folder / (std::string(prefix) + "_normal.jpg")).string(), normal);
      platform::LoadImageFile((folder / (std::string(prefix) + "_over.jpg")).string(), over);
      // A menu with a missing image is recorded as a problem and leaves no space on the canvas.
      if (normal.IsEmpty() || over.IsEmpty()) {
        m_problems.push_back(std::string("no images for the menu ") + prefix);
        continue;
      }
      for (size_t row = 0; row < items.size(); ++row) {
        // Each item is one full image tall. The second item uses the over image to show the
        // highlight.
        const int top = static_cast<int>(row) * normal.Height();
        cairo_set_source_surface(cr, (row == 1 ? over : normal).Surface(), left, top);
        cairo_paint(cr);
        const auto& [section, entry] = items[row];
        // An empty section means the entry itself is shown instead of being looked up.
        const std::string text = *section ? Text(strings, section, entry) : entry;
        DrawCaption(canvas.Context(), text, CaptionFont(strings), 0x000000,
                    {left + 12, top, left + normal.Width() - 12, top + normal.Height()}, 0);
      }
      left += normal.Width() + kGap;
    }
    return canvas.Picture().Clone();
  }

  // Each distinct folder/file image appears once, even when several pages list it; its title is
  // the file name alone.
  std::vector<Picture> States() {
    std::vector<Picture> states;
    std::vector<std::string> seen;
    for (const PageSpec& page : m_description.pages) {
      for (const ImageSpec& image : page.images) {
        const std::string name = image.folder + "/" + image.file;
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
        seen.push_back(name);
        platform::Bitmap picture = Image(page, image.look);
        if (!picture.IsEmpty()) states.push_back({image.file, std::move(picture)});
      }
    }
    return states;
  }

  // Flows the pictures of each group in rows, each with its title under it.
  void SheetLayout(const std::vector<std::pair<std::string, std::vector<Picture>>>& groups,
                   const std::string& path) {
    // Where a picture goes and at what scale. It points into groups, which outlives this call.
    struct Placed {
      const Picture* picture;
      int x, y;
      double scale;
    };
    std::vector<Placed> placed;
    std::vector<std::pair<std::string, int>> headings;
    // The first pass computes every position and the total height; the sheet is created only
    // afterwards, at that height.
    int y = kGap;
    for (const auto& [title, pictures] : groups) {
      headings.emplace_back(title, y);
      // Leaves 40 pixels for the group heading.
      y += 40;
      const double scale = title.rfind("Every", 0) == 0 ? 0.3 : 0.5;
      int x = kGap, rowHeight = 0;
      for (const Picture& picture : pictures) {
        const int w = static_cast<int>(picture.bitmap.Width() * scale);
        const int h = static_cast<int>(picture.bitmap.Height() * scale);
        // Moves to a new row before a picture would cross the right gap, unless it is the first in
        // its row. A picture wider than the sheet is therefore still placed, alone in its row.
        if (x + w > kSheetWidth - kGap && x > kGap) {
          x = kGap;
          // Each row step leaves 28 pixels for titles plus a gap. For example, a row of 800×600
          // pages at 0.5 scale is 300 tall, so the next row starts 352 pixels lower.
          y += rowHeight + 28 + kGap;
          rowHeight = 0;
        }
        placed.push_back({&picture, x, y, scale});
        x += w + kGap;
        rowHeight = std::max(rowHeight, h);
      }
      // An extra gap after each group separates it from the next heading.
      y += rowHeight + 28 + 2 * kGap;
    }
    Canvas sheet(kSheetWidth, y);
    cairo_t* cr = sheet.Cr();
    SetColour(cr, kSheetBackground);
    cairo_paint(cr);
    for (const auto& [title, top] : headings)
      DrawCaption(sheet.Context(), title, {u"DejaVu Sans", 24, 700}, kSheetText,
                  {kGap, top, kGap + 1600, top + 32}, 0);
    for (const Placed& p : placed) {
      cairo_save(cr);
      cairo_translate(cr, p.x, p.y);
      // Scaling before setting the source at (0, 0) draws the picture shrunk at its placed
      // position.
      cairo_scale(cr, p.scale, p.scale);
      cairo_set_source_surface(cr, p.picture->bitmap.Surface(), 0, 0);
      // Good filtering smooths the downscaled pictures.
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      cairo_restore(cr);
      // Each title sits in a 20-pixel box, 4 pixels below the scaled picture and as wide as it.
      const int bottom = p.y + static_cast<int>(p.picture->bitmap.Height() * p.scale);
      DrawCaption(sheet.Context(), p.picture->title, {u"DejaVu Sans", 12, 400}, kSheetText,
                  {p.x, bottom + 4, p.x + static_cast<int>(p.picture->bitmap.Width() * p.scale),
                   bottom + 24},
                  0);
    }
    // A failed save of the sheet is recorded like any other problem.
    if (!platform::SavePngFile(sheet.Picture(), path)) m_problems.push_back("cannot write " + path);
  }

  std::string m_stage;
  std::string m_language;
  xml::CXmlDoc m_keyboard;
  const SkinDescription& m_description;
  const xml::CXmlDoc& m_buttons;
  std::vector<std::string> m_problems;
};

}  // namespace

std::vector<std::string> WriteContactSheet(const std::string& stageFolder,
                                           const SkinDescription& description,
                                           const xml::CXmlDoc& buttons,
                                           const std::string& reviewFolder) {
  // The renderer lives only for this call, which the references it keeps to description and
  // buttons require.
  return SheetRenderer(stageFolder, description, buttons).Write(reviewFolder);
}

}  // namespace skins
