#include "scene/RenderSettings.h"

RenderSettings renderSettings;

const char* const kRenderModeCaptions[kRenderModeCount] = {
    "vertices", "wireframe", "color wireframe", "flat shaded", "gouraud shaded"};

namespace {

struct ModeFlags {
  bool drawEdges;
  bool useColors;
  bool drawVertices;
  bool flatShading;
};

// Flags each render mode sets, in mode order.
constexpr ModeFlags kModeFlags[kRenderModeCount] = {
    {false, true, true, true},    // vertices
    {true, false, false, true},   // wireframe
    {true, true, false, true},    // color wireframe
    {false, true, false, true},   // flat shaded
    {false, true, false, false},  // gouraud shaded
};

}  // namespace

void RenderSettings::setDefaults() { *this = RenderSettings(); }

bool RenderSettings::applyRenderMode(int mode) {
  if (mode < 0 || mode >= kRenderModeCount) return false;
  const ModeFlags& f = kModeFlags[mode];
  renderMode = mode;
  drawEdges = f.drawEdges;
  useColors = f.useColors;
  drawVertices = f.drawVertices;
  flatShading = f.flatShading;
  return true;
}
