#include "cli/OptionValues.h"

#include <cerrno>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const char* const kSideNames[] = {"top", "bottom", "left", "right", "front", "back", "iso"};
const char* const kModeNames[] = {"vertices", "wireframe", "color-wireframe", "flat", "gouraud"};

// Splits at every comma, keeping empty pieces so that "a,,b" is refused.
std::vector<std::string> splitCommas(const std::string& text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    size_t comma = text.find(',', start);
    pieces.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return pieces;
    start = comma + 1;
  }
}

// The whole of text as a finite double.
bool readNumber(const std::string& text, double& result) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  errno = 0;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value)) return false;
  result = value;
  return true;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

const char* viewSideName(ViewSide side) { return kSideNames[static_cast<int>(side)]; }

std::string readTriple(const std::string& text, Triple& result) {
  std::vector<std::string> pieces = splitCommas(text);
  double values[3];
  if (pieces.size() != 3) return "expected three numbers X,Y,Z, got '" + text + "'";
  for (size_t i = 0; i < 3; ++i) {
    if (!readNumber(pieces[i], values[i])) return "'" + pieces[i] + "' is not a number (expected X,Y,Z)";
  }
  result = Triple{values[0], values[1], values[2]};
  return "";
}

std::string readBackground(const std::string& text, Background& result) {
  if (text == "transparent") {
    result = Background{};
    return "";
  }
  if (text == "opaque") {
    result = Background{};
    result.kind = Background::Opaque;
    return "";
  }
  if (text.size() == 7 && text[0] == '#') {
    int digits[6];
    bool valid = true;
    for (int i = 0; i < 6; ++i) valid = valid && (digits[i] = hexDigit(text[static_cast<size_t>(i) + 1])) >= 0;
    if (valid) {
      result.kind = Background::Colour;
      result.red = static_cast<unsigned char>(digits[0] * 16 + digits[1]);
      result.green = static_cast<unsigned char>(digits[2] * 16 + digits[3]);
      result.blue = static_cast<unsigned char>(digits[4] * 16 + digits[5]);
      return "";
    }
  }
  return "'" + text + "' is not transparent, opaque or #RRGGBB";
}

std::string readViewSide(const std::string& text, bool allowIso, ViewSide& result) {
  int count = allowIso ? 7 : 6;
  for (int i = 0; i < count; ++i) {
    if (text == kSideNames[i]) {
      result = static_cast<ViewSide>(i);
      return "";
    }
  }
  return "'" + text + "' is not a view (top, bottom, left, right, front, back" + (allowIso ? ", iso)" : ")");
}

std::string readViewList(const std::string& text, std::vector<ViewSide>& result) {
  std::vector<ViewSide> views;
  for (const std::string& name : splitCommas(text)) {
    ViewSide side;
    std::string problem = readViewSide(name, true, side);
    if (!problem.empty()) return problem;
    for (ViewSide seen : views) {
      if (seen == side) return "view '" + name + "' is listed twice";
    }
    views.push_back(side);
  }
  result = views;
  return "";
}

std::string readHideList(const std::string& text, RenderSettings& result) {
  RenderSettings shown = result;
  for (const std::string& name : splitCommas(text)) {
    if (name == "models")
      shown.showModels = false;
    else if (name == "labels")
      shown.showLabels = false;
    else if (name == "smd")
      shown.showSmdModels = false;
    else if (name == "tht")
      shown.showThtModels = false;
    else if (name == "dnp")
      shown.showDnpModels = false;
    else if (name == "mask")
      shown.showMask = false;
    else if (name == "silkscreen")
      shown.showSilkscreen = false;
    else if (name == "texts")
      shown.showTexts = false;
    else
      return "'" + name + "' is not models, labels, smd, tht, dnp, mask, silkscreen or texts";
  }
  result = shown;
  return "";
}

std::string readRenderMode(const std::string& text, int& result) {
  for (int i = 0; i < 5; ++i) {
    if (text == kModeNames[i]) {
      result = i;
      return "";
    }
  }
  return "'" + text + "' is not a mode (vertices, wireframe, color-wireframe, flat, gouraud)";
}

std::string readPositiveNumber(const std::string& text, double& result) {
  double value = 0.0;
  if (!readNumber(text, value) || value <= 0.0) return "'" + text + "' is not a number above 0";
  result = value;
  return "";
}

std::string renderModeName(int mode) { return mode >= 0 && mode < 5 ? kModeNames[mode] : ""; }

std::string numberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

std::string tripleText(double x, double y, double z) { return numberText(x) + "," + numberText(y) + "," + numberText(z); }

std::string backgroundText(const Background& background) {
  switch (background.kind) {
    case Background::Transparent:
      return "transparent";
    case Background::Opaque:
      return "opaque";
    case Background::Colour:
      break;
  }
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", background.red, background.green, background.blue);
  return text;
}
