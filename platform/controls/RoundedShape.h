#pragma once

#include <memory>

#include "platform/Geometry.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Region.h"

namespace platform {

// The rounded panel that popups (tooltips, message boxes, dialogs) are drawn as: a window
// region that cuts the corners away, and the panel drawn anti-aliased inside it.

// A rectangle of the given size with its corners rounded off, one rectangle per row; a pixel
// the arc only touches stays in, so the anti-aliased edge drawn inside is never cut.
std::shared_ptr<const Region> RoundedRegion(Size size, int radius);

// Fills `rect` as a rounded rectangle with a one-pixel border. The corners outside the arc
// take the border colour, so a window shaped by RoundedRegion shows a smooth edge.
void DrawRoundedPanel(DeviceContext& dc, const Rect& rect, int radius, ColorRef fill,
                      ColorRef border);

}  // namespace platform
