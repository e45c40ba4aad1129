#pragma once
// Draws a board's extras (pad outlines, copper polygons, silkscreen) on the
// context's sink at their layers' heights.

class CXMLBoard;
struct DrawContext;

void drawBoardExtras(const DrawContext& context, const CXMLBoard& board);

// Draws the derived body of the board's element `index` in the current
// placement (a part of holes only draws nothing); false when the board has
// none for it.
bool drawDerivedBody(const DrawContext& context, const CXMLBoard* board, unsigned int index);

// Draws the 3D models of the board's element `index` in the current
// placement, each with its own offset, turn and scale; false when it has none.
bool drawPartModels(const DrawContext& context, const CXMLBoard* board, unsigned int index);

// True when the board's extras draw its pads, so that the pads and lands of
// its packages are not drawn a second time.
bool extrasDrawPads(const CXMLBoard* board);
