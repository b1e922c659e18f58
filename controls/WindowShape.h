#pragma once

#include <string>

#include "platform/Window.h"
#include "platform/graphics/Bitmap.h"

namespace controls {

// A page's outline: the window takes the shape of the mask image at `maskPath`. False, and
// the window keeps its shape, when the image is missing or undecodable or no region could
// be built from it; the page then shows "error" once and stays rectangular.
bool SetOutlineFromMask(platform::Window& window, const std::string& maskPath);

// A shaped control: loads the mask into the control's own bitmap and gives the window its
// shape; shows the message box "error" when no shape could be made.
void ShapeFromMaskFile(platform::Window& window, platform::Bitmap& bitmap,
                       const std::string& maskPath);

}  // namespace controls
