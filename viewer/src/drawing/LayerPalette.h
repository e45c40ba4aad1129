#pragma once
// Copper layer colours and heights.

#include <vector>

class CXMLBoard;
struct CopperLayerDepth;

// The 16 palette colours a layer record can name, as bytes (r, g, b).
constexpr int kLayerPaletteSize = 16;
extern const unsigned char layerPalette[kLayerPaletteSize][3];

// Palette entry used for a layer whose colour index lies outside the palette:
// the light grey of entry 7.
constexpr int kFallbackPaletteIndex = 7;

// Palette entry of a colour index; indices outside 0-15 give the fallback.
const unsigned char* paletteEntry(int colorIndex);

// Height of copper layer L (1 top, 16 bottom): just above the board's top face
// for layer 1, just below its bottom face for layer 16, the inner layers at
// the depths the board being drawn gives them, else evenly spaced between by
// number, for the thickness of the board being drawn.
double layerZ(int layer);

// True for a copper layer of the board being drawn: 1 to 16, and the deeper
// inner layers a board lists with their depths.
bool isDrawnCopperLayer(int layer);

// Palette entry of copper layer L from the board's layer records (the last
// record with that number wins), or none when no record names the layer.
const unsigned char* layerColour(const CXMLBoard* board, int layer);

// Sets the colour of copper layer L from the board's layer records: every
// record with that number sets its palette colour, the last one wins; without
// a record (or without a board) the colour in force stays.
void setLayerColor(const CXMLBoard* board, int layer);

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

// Thickness of the board being drawn (kBoardThickness outside any scope).
double boardThickness();

// Makes a board's thickness the one drawing uses while the scope lasts.
class BoardThicknessScope {
 public:
  explicit BoardThicknessScope(const CXMLBoard& board);
  ~BoardThicknessScope();
  BoardThicknessScope(const BoardThicknessScope&) = delete;
  BoardThicknessScope& operator=(const BoardThicknessScope&) = delete;

 private:
  double saved_;
  const std::vector<CopperLayerDepth>* savedCopper_;
};
