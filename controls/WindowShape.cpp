/*
 * Gives a window the outline of a mask image by building a region from it and handing the window
 * shared ownership of that region. One entry point reports failure through its return value, the
 * other through a message box.
 */
#include "controls/WindowShape.h"

#include <memory>
#include <optional>

#include "controls/MaskRegion.h"
#include "controls/MessageBox.h"
#include "controls/SkinImage.h"

namespace controls {
namespace {

bool TakeShape(platform::Window& window, const platform::Bitmap& mask) {
  std::optional<platform::Region> region = RegionFromMask(mask);
  if (!region) return false;
  window.SetRegion(std::make_shared<const platform::Region>(std::move(*region)));
  return true;
}

}  // namespace

bool SetOutlineFromMask(platform::Window& window, const std::string& maskPath) {
  platform::Bitmap mask;
  // The && stops before shaping when loading fails, so the window keeps its previous region.
  return LoadSkinImage(maskPath, mask) && TakeShape(window, mask);
}

void ShapeFromMaskFile(platform::Window& window, platform::Bitmap& bitmap,
                       const std::string& maskPath) {
  LoadSkinImage(maskPath, bitmap);
  // The load's result is not checked here; only a failed TakeShape on whatever the bitmap holds
  // shows the message.
  if (!TakeShape(window, bitmap)) ShowMessageBox(window.Handle(), u"error");
}

}  // namespace controls
