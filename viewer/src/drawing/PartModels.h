#pragma once
// Draws the parts of a board: their 3D models, or a derived body standing in
// for a model that cannot be shown.

class CXMLBoard;
struct DrawContext;

// Draws the derived body of the board's element `index` in the current
// placement (a part of holes only draws nothing); false when the board has
// none for it.
bool drawDerivedBody(const DrawContext& context, const CXMLBoard* board, unsigned int index);

// Draws the 3D models of the board's element `index` in the current
// placement, each with its own offset, turn and scale; false when it has none.
bool drawPartModels(const DrawContext& context, const CXMLBoard* board, unsigned int index);
