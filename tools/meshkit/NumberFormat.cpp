/*
 * Prints doubles with snprintf to a fixed number of decimals and then trims the result so it stays
 * short and the same on every run; formatTriple joins three such numbers with commas.
 */
#include "NumberFormat.h"

#include <cmath>
#include <cstdio>

std::string formatNumber(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text(buffer);
  // The trimming happens only when a point was printed. With decimals 0, "120" keeps its zeros.
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  // Rounding can leave a sign on zero. For example, -0.00001 at 4 decimals prints "-0.0000", which
  // trims to "-0".
  if (text == "-0") text = "0";
  return text;
}

std::string formatTriple(const Vec3& v, int decimals) {
  return formatNumber(v.x, decimals) + "," + formatNumber(v.y, decimals) + "," +
         formatNumber(v.z, decimals);
}
