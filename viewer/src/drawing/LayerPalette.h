#pragma once
// Copper layer colours and heights.

#include <vector>

class CXMLBoard;
struct CopperLayerDepth;
struct SceneContext;

// The 16 palette colours a layer record can name, as bytes (r, g, b).
constexpr int kLayerPaletteSize = 16;
extern const unsigned char layerPalette[kLayerPaletteSize][3];

// Palette entry used for a layer whose colour index lies outside the palette:
// the light grey of entry 7.
constexpr int kFallbackPaletteIndex = 7;

// Palette entry of a colour index; indices outside 0-15 give the fallback.
const unsigned char* paletteEntry(int colorIndex);

// Palette entry of copper layer L from the board's layer records (the last
// record with that number wins), or none when no record names the layer.
const unsigned char* layerColour(const CXMLBoard* board, int layer);

// Sets the colour of copper layer L from the board's layer records: every
// record with that number sets its palette colour, the last one wins; without
// a record (or without a board) the colour in force stays.
void setLayerColor(const SceneContext& context, const CXMLBoard* board, int layer);

// Colour of a wire on layer L: its layer's colour; without a record for the
// layer that of layer 1, and without either the fallback palette entry.
constexpr int kWireFallbackLayer = 1;
const unsigned char* wireColour(const CXMLBoard* board, int layer);

// Sheet thicknesses and the usual board thickness, in scene units.
extern const double kBoardThickness;     // the body: top face 0, bottom face minus this
extern const double kCopperThickness;    // wires and SMD lands
extern const double kDiscHalfThickness;  // vias and pads, above and below their layer

// Thickness of a board in scene units: its own when it states one (a KiCad
// board's), else kBoardThickness.
double boardThicknessOf(const CXMLBoard& board);

// The heights of a board's copper layers: its thickness and, for a board
// that gives them (a KiCad board's stack-up), the depths of its copper layers.
// The default is the usual board's.
struct BoardDepths {
  double thickness = kBoardThickness;
  const std::vector<CopperLayerDepth>* copper = nullptr;  // none: by number

  // The depths of board (which must outlive them).
  static BoardDepths of(const CXMLBoard& board);

  // Height of copper layer L (1 top, 16 bottom): just above the top face for
  // layer 1, just below the bottom face for layer 16, the inner layers at
  // their depths when given, else evenly spaced between by number.
  double layerZ(int layer) const;

  // True for a copper layer: 1 to 16, and the deeper inner layers whose
  // depths are given.
  bool isCopperLayer(int layer) const;
};

// Height of copper layer L of a board of the usual thickness.
double layerZ(int layer);
