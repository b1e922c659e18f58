#include "DefaultSpectrum.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "model/KeyMatrix.h"
#include "store/IniFile.h"

namespace skins {

namespace {

// A fully saturated hue (0..1 around the colour circle) as a colour reference 0x00BBGGRR.
std::uint32_t HueColour(double hue) {
  const double h = 6.0 * (hue - std::floor(hue));
  const int sector = static_cast<int>(h) % 6;
  const double f = h - std::floor(h);
  const double table[6][3] = {{1, f, 0},     {1 - f, 1, 0}, {0, 1, f},
                              {0, 1 - f, 1}, {f, 0, 1},     {1, 0, 1 - f}};
  const auto channel = [&](int i) {
    return static_cast<std::uint32_t>(std::lround(table[sector][i] * 255));
  };
  return channel(0) | channel(1) << 8 | channel(2) << 16;
}

}  // namespace

bool WriteDefaultSpectrum(const std::string& stageFolder) {
  const std::filesystem::path path =
      std::filesystem::path(stageFolder) / "Spectrum" / "Spectrum 1.sconfig";
  std::filesystem::create_directories(path.parent_path());
  std::filesystem::remove(path);

  std::array<std::uint32_t, model::kKeyIndexCount> colours{};
  for (int index = 0; index < model::kKeyIndexCount; ++index) {
    if (!model::IsKeyIndexUsed(index)) continue;
    const model::KeyCell cell = model::KeyCellOf(index);
    colours[index] = HueColour((cell.column + 0.5 * cell.row) / (model::kMatrixColumns + 2.0));
  }
  store::IniFile file(path.string());
  // The file's own path is written by the page whenever it saves; the shipped copy has none.
  return file.WriteString(u"Setting", u"FilePath", u"") &&
         file.WriteInt(u"Setting", u"LightRGBEffect", 0) &&
         file.WriteStruct(u"Setting", u"SpectrumSetting_0", colours.data(),
                          colours.size() * sizeof(std::uint32_t));
}

}  // namespace skins
