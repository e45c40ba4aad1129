#pragma once
// The pads of a board's parts as surfaces to point at. A board drawn from its
// look merges every pad into its layer's copper, so a part without a model
// (a test point, a logo with pads, edge contacts) would leave nothing to hit;
// these are drawn only for picking, never seen.

class CXMLBoard;
struct DrawContext;

// Draws the copper of the pads of the board's part `index` on the outer
// copper layers, at the height of that side's top sheet, in board scene
// units before centring. Nothing for a board not drawn from its look.
void drawPartPads(const DrawContext& context, const CXMLBoard& board, unsigned int index);
