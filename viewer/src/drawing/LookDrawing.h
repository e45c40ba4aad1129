#pragma once
// The picture of a board as its maker holds it, drawn from the board's look:
// the body with its edges and drilled holes, inner copper, and on each side
// the copper under the mask, the solder mask, the bare copper in its finish
// and the silkscreen.

class CXMLBoard;
struct DrawContext;

// True when the board is drawn from its look (a board read from a KiCad
// file) rather than from its copper objects.
bool drawnFromLook(const CXMLBoard& board);

// Draws the look of the board (nothing for a board not drawn from one), in
// board scene units before centring; the look is made on first use.
void drawBoardLook(const DrawContext& context, const CXMLBoard& board);
