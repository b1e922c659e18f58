#pragma once

#include <string_view>

namespace controls {

// Whether a colour edit holding `text` takes the typed character: "." and "/" never, a
// second "-" neither; everything else goes on to the edit.
bool ColourEditAccepts(std::u16string_view text, char32_t character);

}  // namespace controls
