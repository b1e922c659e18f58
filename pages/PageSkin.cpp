/*
 * Builds a page's skin from the module documents. Image names come from SkinsDoc, with blanks in
 * section names mended. Control layouts come from ButtonsDoc and captions from StringsDoc.
 * BuildPageSkin passes each result to the page's PageSkinTarget in a fixed order: mask outline and
 * size, then state images, then controls.
 */
#include "pages/PageSkin.h"

#include "pages/ModuleDocuments.h"
#include "pages/SkinSection.h"
#include "xml/XmlLookup.h"

namespace pages {

std::u16string SkinImagePath(std::u16string_view section, std::u16string_view entry,
                             std::u16string_view imageFolder) {
  const std::u16string name = GetSkinValue(SkinsDoc, section, entry);
  // An unnamed image gives an empty path rather than the bare image folder.
  if (name.empty()) return {};
  return ModuleFolder() + std::u16string(imageFolder) + name;
}

PageControl ReadPageControl(std::u16string_view layoutSection, const PageControlRequest& request) {
  PageControl control;
  control.entry = request.layoutEntry;
  control.layout =
      xml::ParseControlLayout(xml::GetXmlValue(ButtonsDoc, layoutSection, request.layoutEntry));
  if (!request.captionEntry.empty())
    control.caption = xml::GetXmlValue(StringsDoc, request.captionSection, request.captionEntry);
  return control;
}

void BuildPageSkin(const PageSkinRequest& request, PageSkinTarget& target) {
  if (!request.maskEntry.empty()) {
    const std::u16string mask =
        SkinImagePath(request.skinSection, request.maskEntry, request.imageFolder);
    // A failed outline only shows the box; sizing still uses the same mask path.
    if (!target.TakeOutline(mask)) target.ShowErrorBox(u"error");
    target.SizeToImage(mask);
  }

  std::vector<PageStateImage> images;
  for (std::u16string_view entry : request.imageEntries)
    images.push_back(
        {std::u16string(entry), SkinImagePath(request.skinSection, entry, request.imageFolder)});
  // All state images go in one call, including entries whose path is empty.
  target.TakeStateImages(images);

  for (const PageControlRequest& control : request.controls)
    target.CreateControl(ReadPageControl(request.layoutSection, control));
}

}  // namespace pages
