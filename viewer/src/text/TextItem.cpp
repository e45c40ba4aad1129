#include "text/TextItem.h"

#include <algorithm>
#include <cmath>

namespace text {

double penWidth(const TextStyle& style) {
  const double asked = style.thickness > 0 ? style.thickness : std::fabs(style.width) / (style.bold ? 5.0 : 8.0);
  // KiCad keeps the pen within a quarter of the glyph's smaller side.
  return std::min(asked, 0.25 * std::min(std::fabs(style.width), std::fabs(style.height)));
}

}  // namespace text
