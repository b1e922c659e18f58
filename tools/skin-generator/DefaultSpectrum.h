#pragma once

#include <string>

namespace skins {

// The colour layout the spectrum page copies into a user's data folder when it holds none:
// "Spectrum\Spectrum 1.sconfig" beside the settings library, a hue sweep from left to
// right over every key. False when the file cannot be written.
bool WriteDefaultSpectrum(const std::string& stageFolder);

}  // namespace skins
