#pragma once
// Drawing with the window's storage: on OpenGL, under renderSettings, with
// selectedElement highlighted and no display lists. The plain overloads of
// the drawing functions (a single object drawn on its own) go through here.

#include "drawing/BoardScene.h"
#include "drawing/DrawContext.h"
#include "scene/GlSink.h"
#include "scene/RenderSettings.h"

// Calls draw with that context, at the copper depths of board (the usual
// board's without one).
template <typename Draw>
void onWindow(const CXMLBoard* board, const Draw& draw) {
  GlSink sink;
  DrawContext context(sink, renderSettings, nullptr, selectedElement);
  if (board) context.depths = BoardDepths::of(*board);
  draw(static_cast<const DrawContext&>(context));
}
