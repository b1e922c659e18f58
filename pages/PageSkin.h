#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "xml/ControlLayout.h"

namespace pages {

// One control a page builds from its layout entry; the caption is read only when a
// caption entry is named.
struct PageControlRequest {
  std::u16string_view layoutEntry;
  std::u16string_view captionSection;
  std::u16string_view captionEntry;
};

// Everything a page names to build its skin.
struct PageSkinRequest {
  std::u16string_view skinSection;                    // in Skins.xml
  std::u16string_view layoutSection;                  // in Buttons.xml
  std::u16string_view maskEntry;                      // empty: the page keeps its rectangle
  std::span<const std::u16string_view> imageEntries;  // "MAIN_NORMAL", "MAIN_OVER", ...
  std::span<const PageControlRequest> controls;
  std::u16string_view imageFolder = u"Skins\\";  // below the module folder
};

struct PageStateImage {
  std::u16string entry;
  std::u16string path;  // module folder + image folder + name; empty name: no image
};

struct PageControl {
  std::u16string entry;
  xml::ControlLayout layout;
  std::u16string caption;
};

// What a page window does for the skin steps; each page implements it on its window.
class PageSkinTarget {
 public:
  virtual ~PageSkinTarget() = default;
  // Gives the window the outline of the mask; false when no region could be made from
  // it or the window refused it.
  virtual bool TakeOutline(const std::u16string& maskPath) = 0;
  virtual void ShowErrorBox(std::u16string_view text) = 0;
  // Sizes the window to the mask image and places it at (0, 0) of its parent.
  virtual void SizeToImage(const std::u16string& imagePath) = 0;
  virtual void TakeStateImages(std::span<const PageStateImage> images) = 0;
  virtual void CreateControl(const PageControl& control) = 0;
};

// The skin of a page, in the order every page builds it: outline from the mask (an
// "error" box when it fails, then on without it), size and place from the mask, the
// whole-page state images, then each control from its layout and caption.
void BuildPageSkin(const PageSkinRequest& request, PageSkinTarget& target);

// The full path of an image named by the skin document, or empty when it names none.
std::u16string SkinImagePath(std::u16string_view section, std::u16string_view entry,
                             std::u16string_view imageFolder = u"Skins\\");

// A control's layout from ButtonsDoc and its caption from StringsDoc.
PageControl ReadPageControl(std::u16string_view layoutSection, const PageControlRequest& request);

}  // namespace pages
