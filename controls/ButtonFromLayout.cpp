/*
 * Builds one skinned button from its layout entry. It takes the page's own layout document over
 * the shared one and parses the entry into a rectangle and flags. It then creates the window and
 * applies pictures, toggle, tooltip, caption, alignment and fonts. A missing document gives a
 * default layout rather than a failure.
 */
#include "controls/ButtonFromLayout.h"

#include "xml/ControlLayout.h"
#include "xml/XmlLookup.h"

namespace controls {

bool CreateButtonFromLayout(CBitmapBtn& button, const PageImages& page,
                            const ButtonDocuments& documents, const ButtonRequest& request,
                            platform::WindowHandle parent) {
  const xml::CXmlDoc* layoutDocument =
      page.layoutDocument != nullptr ? page.layoutDocument : documents.layout;
  const xml::ControlLayout layout = layoutDocument != nullptr
                                        ? xml::ParseControlLayout(xml::GetXmlValue(
                                              *layoutDocument, request.section, request.entry))
                                        : xml::ControlLayout{};
  const platform::Rect rect =
      platform::Rect{layout.left, layout.top, layout.right, layout.bottom}.Offset(page.offset);
  // The documents' font is set before the window is created; a request's height, set at the end,
  // overrides it.
  if (!documents.fontFace.empty()) button.SetFontFace(documents.fontFace);
  if (documents.fontHeight > 0) button.SetFontHeight(documents.fontHeight);
  // On failure no pictures, caption or other settings are applied.
  if (!button.CreateButton(rect, parent, request.id)) return false;
  button.SetImages(CutButtonImages(page, rect));
  button.SetToggleStyle(layout.toggle);
  button.SetTooltip(layout.tooltip);
  if (request.withCaption && documents.strings != nullptr) {
    // The caption comes from the same section and entry names in the strings document, placed from
    // the left edge by the request's offset.
    button.SetCaption(xml::GetXmlValue(*documents.strings, request.section, request.entry),
                      request.textOffset, TextSide::kLeft);
  }
  button.SetAlignment(request.alignment);
  if (request.fontHeight != -1) button.SetFontHeight(request.fontHeight);
  return true;
}

}  // namespace controls
