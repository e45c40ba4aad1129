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

class RenderCache;

// Draws the look of the board (nothing for a board not drawn from one), in
// board scene units before centring; the look is made on first use. What the
// context's view cannot see is left out (see LookSight.h); with a cache each
// piece is kept in a list of its own.
void drawBoardLook(const DrawContext& context, const CXMLBoard& board, RenderCache* cache = nullptr);

// Draws the look as a frame of a moving view does, and true, when the
// context keeps side textures and draws to OpenGL in a shaded mode (else
// false and nothing drawn): the body's walls and the hole walls (with fewer
// sides) as geometry in one list of cache, inner copper and the body's faces
// only when the body is translucent, and each side's flat sheets (its face
// when opaque, copper, mask, finish, silkscreen) as one textured quad,
// pictured on first use for the look and render state. The first moving
// frame of a board makes no pictures (false): a board's first picture does
// not wait for them.
bool drawBoardLookMoving(const DrawContext& context, const CXMLBoard& board, RenderCache& cache);
