/*
 * Turns colour strings written in a stack-up into RGBA values from 0 to 1. hexColour accepts
 * "#RRGGBB" or "#RRGGBBAA", and named looks a lowercased name up in a table. Each public function
 * tries hex, then names, then falls back to a fixed colour. Mask colours get a fixed translucency
 * unless the string gives its own alpha. Covered copper is derived from the mask colour already
 * chosen.
 */
#include "look/LookColours.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace look {

namespace {

// A KiCad mask lets a little of what lies under it through.
constexpr float kMaskOpacity = 0.83f;

std::string lower(std::string s) {
  // Going through unsigned char keeps std::tolower defined for bytes above 127.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// Channels from 0 to 255 become 0 to 1; for example, 255 gives 1.0. Alpha is passed through as
// given.
Colour rgb(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

struct Named {
  const char* Name;
  int R, G, B;
};

// The colours KiCad's stack-up offers for masks and silkscreens, by name.
const Named kMaskNames[] = {
    {"green", 20, 51, 36},        {"light green", 91, 168, 12}, {"saturated green", 13, 104, 11},
    {"red", 181, 19, 21},         {"light red", 210, 40, 14},   {"red/orange", 239, 53, 41},
    {"blue", 2, 59, 162},         {"light blue 1", 54, 79, 116}, {"light blue 2", 61, 85, 130},
    {"green/blue", 21, 70, 80},   {"black", 11, 11, 11},         {"matte black", 20, 20, 20},
    {"white", 245, 245, 245},     {"purple", 32, 2, 53},         {"light purple", 119, 31, 91},
    {"yellow", 194, 195, 0},
};

// Matched against both the dielectric's colour and its material; two spellings of some materials
// give the same colour.
const Named kBodyNames[] = {
    {"fr4 natural", 109, 116, 75},     {"fr4", 109, 116, 75},     {"pet", 252, 252, 252},
    {"polyimide", 168, 110, 30},       {"phenolic natural", 92, 17, 6}, {"aluminum", 213, 213, 213},
    {"aluminium", 213, 213, 213},      {"ptfe natural", 235, 235, 235}, {"teflon", 235, 235, 235},
    {"porcelain", 241, 241, 241},      {"polyolefin", 228, 228, 228},   {"ceramic", 241, 241, 241},
};

bool hexColour(const std::string& written, Colour& out, float defaultAlpha) {
  if (written.size() != 7 && written.size() != 9) return false;
  if (written[0] != '#') return false;
  for (size_t i = 1; i < written.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(written[i]))) return false;
  auto byte = [&](size_t at) { return int(std::strtoul(written.substr(at, 2).c_str(), nullptr, 16)); };
  // "#1A2B3C" gives 26, 43 and 60 over 255. A ninth-digit pair such as "80" sets the alpha to
  // 128/255, about 0.5, in place of the default.
  out = rgb(byte(1), byte(3), byte(5), written.size() == 9 ? byte(7) / 255.0f : defaultAlpha);
  return true;
}

bool named(const Named* table, size_t count, const std::string& written, Colour& out, float alpha) {
  // Matching is exact after lowercasing, so "Green" matches but " green" does not.
  const std::string name = lower(written);
  for (size_t i = 0; i < count; ++i)
    if (name == table[i].Name) {
      out = rgb(table[i].R, table[i].G, table[i].B, alpha);
      return true;
    }
  return false;
}

bool contains(const std::string& haystack, const char* needle) { return haystack.find(needle) != std::string::npos; }

}  // namespace

bool parseColour(const std::string& written, Colour& out) {
  return hexColour(written, out, 1) || named(kMaskNames, std::size(kMaskNames), written, out, 1);
}

Colour maskColour(const std::string& written) {
  Colour c;
  // The fallback is the table's green entry at mask opacity.
  if (hexColour(written, c, kMaskOpacity) || named(kMaskNames, std::size(kMaskNames), written, c, kMaskOpacity))
    return c;
  return rgb(20, 51, 36, kMaskOpacity);
}

Colour silkColour(const std::string& written) {
  const std::string name = lower(written);
  if (name == "black" || name == "matte black") return rgb(5, 5, 5);
  Colour c;
  // "white" skips the table and takes the fallback. Other mask names serve as silk colours at full
  // opacity.
  if (hexColour(written, c, 1) || (name != "white" && named(kMaskNames, std::size(kMaskNames), written, c, 1)))
    return c;
  return rgb(245, 245, 245);
}

Colour bodyColour(const std::string& colour, const std::string& material) {
  Colour c;
  // Tried in order: the colour as hex, the colour as a body name, the material name, then the
  // fallback, which equals the FR4 entry.
  if (hexColour(colour, c, 1) || named(kBodyNames, std::size(kBodyNames), colour, c, 1)) return c;
  if (named(kBodyNames, std::size(kBodyNames), material, c, 1)) return c;
  return rgb(109, 116, 75);
}

Colour finishColour(const std::string& finish) {
  const std::string name = lower(finish);
  // These are substring tests in order, so a finish naming both gold and tin comes out gold.
  if (contains(name, "enig") || contains(name, "enepig") || contains(name, "gold")) return rgb(219, 182, 92);
  if (contains(name, "hal") || contains(name, "hasl") || contains(name, "tin") || contains(name, "silver"))
    return rgb(201, 203, 207);
  return rgb(184, 115, 51);
}

Colour coveredCopperColour(const Colour& mask) {
  // Copper under the mask shows as the mask lit from below: a quarter of
  // the way to white, as opaque as the mask.
  auto lift = [](float v) { return v + (1 - v) * 0.25f; };
  // For example, R of 20/255 (about 0.078) becomes 0.078 + 0.922 × 0.25, about 0.309.
  return {lift(mask.R), lift(mask.G), lift(mask.B), mask.A};
}

}  // namespace look
