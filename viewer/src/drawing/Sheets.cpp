/*
 * Draws a flat triangle list at one height: one shaded batch with a single normal, or each
 * triangle through drawTriangle when edges or vertices are shown.
 */
#include "drawing/Sheets.h"

#include <utility>

#include "scene/GeometrySink.h"
#include "scene/RenderSettings.h"
#include "scene/SceneContext.h"
#include "scene/ScenePrimitives.h"

void drawSheet(const SceneContext& context, const std::vector<float>& xy, double z, bool down) {
  if (xy.empty()) return;
  const bool shaded = !context.settings.drawEdges && !context.settings.drawVertices;
  GeometrySink& sink = context.sink;
  if (shaded) {
    sink.begin(ScenePrimitive::Triangles);
    sink.normal({0, 0, down ? -1.0 : 1.0});
  }
  for (size_t i = 0; i + 5 < xy.size(); i += 6) {
    SceneVertex t[3] = {{xy[i], xy[i + 1], z}, {xy[i + 2], xy[i + 3], z}, {xy[i + 4], xy[i + 5], z}};
    // Swapping two corners reverses the winding, so the triangle stays counter-clockwise seen from
    // below.
    if (down) std::swap(t[1], t[2]);
    if (shaded)
      for (const SceneVertex& v : t) sink.vertex(v);
    else
      drawTriangle(context, t);
  }
  if (shaded) sink.end();
}
