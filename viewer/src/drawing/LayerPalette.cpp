/*
 * Maps layer records to palette colours and copper layer numbers to heights. Colours come from the
 * board's layer records through paletteEntry, which falls back to entry 7. Heights come from
 * BoardDepths, which takes the board's thickness and, when its extras list them, the depths of
 * inner copper layers. It points into those extras rather than copying them, so the board must
 * outlive it.
 */
#include "drawing/LayerPalette.h"

#include "board/BoardExtras.h"
#include "board/CXMLBoard.h"
#include "scene/ScenePrimitives.h"
#include "units/Units.h"

const unsigned char layerPalette[kLayerPaletteSize][3] = {
    {0, 0, 0},       {0, 0, 153},     {0, 157, 0},     {0, 157, 153},
    {153, 0, 0},     {153, 0, 153},   {153, 157, 0},   {199, 195, 199},
    {102, 98, 102},  {0, 0, 255},     {0, 255, 0},     {0, 255, 255},
    {255, 0, 0},     {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
};

// Single-precision values, as the geometry has always used them.
const double kBoardThickness = static_cast<double>(0.01f);
const double kCopperThickness = static_cast<double>(0.0001f);
const double kDiscHalfThickness = 0.000001;

namespace {
const double kLayerStep1 = 6.666666649834951e-06;   // 0.0001 / 15 in single precision
const double kLayerStep2 = 0.0006666666595265269;   // 0.01 / 15 in single precision
}  // namespace

const unsigned char* paletteEntry(int colorIndex) {
  // Any index outside 0 to 15, negatives included, is replaced by the fallback instead of being
  // read past the table.
  if (colorIndex < 0 || colorIndex >= kLayerPaletteSize) colorIndex = kFallbackPaletteIndex;
  return layerPalette[colorIndex];
}

namespace {
constexpr double kSceneUnitsPerMm = units::kSceneUnitsPerMm;
}  // namespace

BoardDepths BoardDepths::of(const CXMLBoard& board) {
  BoardDepths depths;
  depths.thickness = boardThicknessOf(board);
  // An empty list is treated as none, so every layer is then placed by number.
  if (board.Extras && !board.Extras->CopperLayers.empty()) depths.copper = &board.Extras->CopperLayers;
  return depths;
}

bool BoardDepths::isCopperLayer(int layer) const {
  if (layer >= 1 && layer <= 16) return true;
  if (copper)
    for (const CopperLayerDepth& entry : *copper)
      if (entry.Layer == layer) return true;
  return false;
}

double BoardDepths::layerZ(int layer) const {
  // Inner layers of a board that gives their depths lie where its stack-up
  // puts them; the outer ones keep their place just outside the faces.
  if (copper && layer != 1 && layer != 16)
    for (const CopperLayerDepth& entry : *copper)
      if (entry.Layer == layer) return -entry.DepthMm * kSceneUnitsPerMm;
  // The usual thickness keeps its single-precision step exactly.
  const double step2 = thickness == kBoardThickness ? kLayerStep2 : thickness / 15;
  // For the usual thickness, layer 1 lands 7 * kLayerStep1 above the top face and layer 8 lands 7
  // * step2 down. Layer 16 lands 8 * kLayerStep1 + 15 * step2 down, which is about the thickness
  // plus a little, so just under the bottom face.
  return -((layer - 8) * kLayerStep1 + (layer - 1) * step2);
}

double layerZ(int layer) { return BoardDepths().layerZ(layer); }

double boardThicknessOf(const CXMLBoard& board) {
  // Scene units are 100 mm.
  return board.Extras ? board.Extras->ThicknessMm / 100 : kBoardThickness;
}

const unsigned char* layerColour(const CXMLBoard* board, int layer) {
  if (!board) return nullptr;
  const unsigned char* colour = nullptr;
  // Every record is scanned, so a later record with the same number overrides an earlier one.
  for (const CXMLLayer* record : board->Layers)
    if (record->Number == layer) colour = paletteEntry(record->Color);
  return colour;
}

void setLayerColor(const SceneContext& context, const CXMLBoard* board, int layer) {
  const unsigned char* colour = layerColour(board, layer);
  if (colour) sceneColor(context, colour[0] / 255.0, colour[1] / 255.0, colour[2] / 255.0, 1);
}

const unsigned char* wireColour(const CXMLBoard* board, int layer) {
  if (const unsigned char* colour = layerColour(board, layer)) return colour;
  // A record with an out-of-range colour index still yields a colour here, through paletteEntry's
  // fallback.
  if (const unsigned char* colour = layerColour(board, kWireFallbackLayer)) return colour;
  return paletteEntry(kFallbackPaletteIndex);
}
