#include "controls/MaskRegion.h"

#include <vector>

namespace controls {
namespace {

// Rows are gathered in batches and merged into the result a batch at a time: one union per
// batch keeps a large mask from growing the region one rectangle at a time.
constexpr size_t kRectsPerBatch = 2000;

bool IsWhite(std::uint32_t pixel) { return (pixel & 0x00FFFFFFu) == 0x00FFFFFFu; }

bool MergeBatch(platform::Region& result, std::vector<platform::Rect>& batch) {
  const bool merged = result.Union(platform::Region::FromRects(batch));
  batch.clear();
  return merged;
}

}  // namespace

std::optional<platform::Region> RegionFromMask(const platform::Bitmap& mask) {
  if (mask.IsEmpty()) return std::nullopt;
  mask.Flush();
  platform::Region result;
  std::vector<platform::Rect> batch;
  batch.reserve(kRectsPerBatch);
  const int width = mask.Width();
  for (int y = 0; y < mask.Height(); ++y) {
    const std::uint32_t* row = mask.Row(y);
    int x = 0;
    while (x < width) {
      while (x < width && IsWhite(row[x])) ++x;
      if (x == width) break;
      const int start = x;
      while (x < width && !IsWhite(row[x])) ++x;
      batch.push_back({start, y, x, y + 1});
      if (batch.size() == kRectsPerBatch && !MergeBatch(result, batch)) return std::nullopt;
    }
  }
  if (!batch.empty() && !MergeBatch(result, batch)) return std::nullopt;
  return result;
}

}  // namespace controls
