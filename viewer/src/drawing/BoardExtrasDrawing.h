#pragma once
// Draws a board's extras (pad outlines, copper polygons, silkscreen) on the
// context's sink at their layers' heights.

class CXMLBoard;
struct DrawContext;

void drawBoardExtras(const DrawContext& context, const CXMLBoard& board);

// True when the board's extras draw its pads, so that the pads and lands of
// its packages are not drawn a second time.
bool extrasDrawPads(const CXMLBoard* board);
