#pragma once

#include "platform/graphics/Bitmap.h"

// The loading bar's three skin images: its shape, its empty and its filled look.
namespace loading_art {

inline constexpr int kBarWidth = 400;
inline constexpr int kBarHeight = 44;

struct LoadingBarImages {
  platform::Bitmap mask;        // black inside the bar, white outside
  platform::Bitmap background;  // the empty bar
  platform::Bitmap fill;        // the bar as it looks where it is filled
};

LoadingBarImages DrawLoadingBar();

}  // namespace loading_art
