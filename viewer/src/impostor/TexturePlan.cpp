#include "impostor/TexturePlan.h"

#include <algorithm>
#include <cmath>

PlanRect sheetBounds(const std::vector<const std::vector<float>*>& sheets) {
  PlanRect r{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const std::vector<float>* sheet : sheets) {
    if (!sheet) continue;
    for (size_t i = 0; i + 1 < sheet->size(); i += 2) {
      const float x = (*sheet)[i], y = (*sheet)[i + 1];
      if (!std::isfinite(x) || !std::isfinite(y)) continue;
      r.minX = std::min(r.minX, double(x));
      r.maxX = std::max(r.maxX, double(x));
      r.minY = std::min(r.minY, double(y));
      r.maxY = std::max(r.maxY, double(y));
    }
  }
  if (!(r.minX <= r.maxX)) return PlanRect{};
  return r;
}

TexturePlan planTexture(const PlanRect& bounds, double pixelsPerUnit, int maxSize) {
  TexturePlan plan;
  constexpr int kMargin = 2;
  if (bounds.empty() || !(pixelsPerUnit > 0) || maxSize < 8) return plan;
  const double w = bounds.maxX - bounds.minX, h = bounds.maxY - bounds.minY;
  // The density that fits the longer side with its margins.
  const double fit = (maxSize - 2 * kMargin) / std::max(w, h);
  const double density = std::min(pixelsPerUnit, fit);
  plan.width = std::clamp(static_cast<int>(std::ceil(w * density)) + 2 * kMargin, 1, maxSize);
  plan.height = std::clamp(static_cast<int>(std::ceil(h * density)) + 2 * kMargin, 1, maxSize);
  // The area grows to the whole texels, centred on the bounds.
  const double cx = (bounds.minX + bounds.maxX) / 2, cy = (bounds.minY + bounds.maxY) / 2;
  plan.area = {cx - plan.width / density / 2, cy - plan.height / density / 2, cx + plan.width / density / 2,
               cy + plan.height / density / 2};
  return plan;
}
