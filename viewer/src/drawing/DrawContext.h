#pragma once
// Everything a drawing of the board scene depends on, handed down explicitly:
// the sink, settings and display lists of the scene, the element drawn
// highlighted and the copper depths of the board being drawn. The window and
// the commands fill it from their own storage (renderSettings,
// selectedElement); nothing in the drawing reads a "current" one.

#include "drawing/LayerPalette.h"
#include "scene/SceneContext.h"

class CXMLBoard;
class CXMLElement;
class SideTextures;
class SimplifiedModels;
struct FrameView;

struct DrawContext : SceneContext {
  DrawContext(GeometrySink& sink, const RenderSettings& settings, RenderCache* cache = nullptr,
              const CXMLElement* highlight = nullptr)
      : SceneContext(sink, settings, cache), highlight(highlight) {}

  // The same context with board's copper depths: what drawing that board uses.
  DrawContext forBoard(const CXMLBoard& board) const {
    DrawContext context = *this;
    context.depths = BoardDepths::of(board);
    return context;
  }

  const CXMLElement* highlight;  // lit by the highlight light, or none
  BoardDepths depths;            // of the board being drawn
  // The frame's camera at the scene origin being drawn: parts outside it are
  // left out, small ones simplified while it moves (see detail/PartSight.h).
  // None: everything is drawn in full (meshes, exports).
  const FrameView* view = nullptr;
  SimplifiedModels* simplified = nullptr;  // where simplified models are kept; none: never simplified
  // Where pictures of the board's sides are kept, drawn in place of their
  // sheets while the view moves; none: the sheets are always drawn.
  SideTextures* textures = nullptr;
  // Drawn to find what lies under the pointer: parts add surfaces that are
  // never seen but can be pointed at (see PartPads.h).
  bool picking = false;
};
