#include "drawing/PartModels.h"

#include <memory>

#include "board/CXMLBoard.h"
#include "detail/PartSight.h"
#include "detail/SimplifiedModel.h"
#include "drawing/DrawContext.h"
#include "scene/ColumnMatrix.h"
#include "scene/GeometrySink.h"
#include "scene/RenderCache.h"
#include "scene/ScenePrimitives.h"
#include "units/Units.h"

SinkPlacement::SinkPlacement(GeometrySink& sink, const double* start) : sink_(sink) {
  for (int k = 0; k < 16; ++k) matrix_[k] = start ? start[k] : (k % 5 == 0 ? 1 : 0);
}

void SinkPlacement::multiply(const double* m) {
  double result[16];
  multiplyColumnMatrices(matrix_, m, result);
  for (int k = 0; k < 16; ++k) matrix_[k] = result[k];
}

void SinkPlacement::translate(double x, double y, double z) {
  sink_.translate(x, y, z);
  double m[16];
  columnTranslation(x, y, z, m);
  multiply(m);
}

void SinkPlacement::rotate(double degrees, double x, double y, double z) {
  sink_.rotate(degrees, x, y, z);
  double m[16];
  columnRotation(degrees, x, y, z, m);
  multiply(m);
}

void SinkPlacement::scale(double x, double y, double z) {
  sink_.scale(x, y, z);
  double m[16];
  columnScale(x, y, z, m);
  multiply(m);
}

namespace {

// The six faces of the box lo..hi, each counter-clockwise seen from outside
// with its normal.
void drawBoxFaces(GeometrySink& sink, const double lo[3], const double hi[3]) {
  const double x0 = lo[0], x1 = hi[0], y0 = lo[1], y1 = hi[1], z0 = lo[2], z1 = hi[2];
  const SceneVertex corners[8] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0},
                                  {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
  static const int faces[6][4] = {{4, 5, 6, 7}, {3, 2, 1, 0}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  static const double normals[6][3] = {{0, 0, 1}, {0, 0, -1}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
  sink.begin(ScenePrimitive::Triangles);
  for (int f = 0; f < 6; ++f) {
    sink.normal({normals[f][0], normals[f][1], normals[f][2]});
    for (int k : {0, 1, 2, 0, 2, 3}) sink.vertex(corners[faces[f][k]]);
  }
  sink.end();
}

}  // namespace

bool drawDerivedBody(const DrawContext& context, const CXMLBoard* board, unsigned int index) {
  if (!board || !board->Extras || index >= board->Extras->Parts.size()) return false;
  const PartBody& body = board->Extras->Parts[index];
  if (body.NothingStands) return true;  // nothing to draw, not even the stand-in
  if (!body.Derived) return false;
  GeometrySink& sink = context.sink;
  sink.color(body.Colour[0], body.Colour[1], body.Colour[2], 1);
  // The body stands on the top face (z = 0) of the board.
  const double lo[3] = {body.MinX, body.MinY, 0}, hi[3] = {body.MaxX, body.MaxY, body.Height};
  drawBoxFaces(sink, lo, hi);
  return true;
}

namespace {

// Scene units (0.1 m) a millimetre.
constexpr double kSceneUnitsPerMm = units::kSceneUnitsPerMm;

void drawVrmlMeshes(GeometrySink& sink, const vrml::Model& model) {
  for (const vrml::Mesh& mesh : model.Meshes) {
    const vrml::Material& m = mesh.Surface;
    sink.color(m.Diffuse[0], m.Diffuse[1], m.Diffuse[2], 1.0 - m.Transparency);
    const std::vector<float>& p = mesh.Positions;
    const bool normals = mesh.Normals.size() == p.size();
    // Faces or vertices the file coloured one by one take their own colour.
    const std::vector<float>& c = mesh.Colours;
    const bool coloured = c.size() == p.size();
    sink.begin(ScenePrimitive::Triangles);
    for (size_t i = 0; i + 8 < p.size(); i += 9) {
      const SceneVertex corner[3] = {{p[i], p[i + 1], p[i + 2]}, {p[i + 3], p[i + 4], p[i + 5]},
                                     {p[i + 6], p[i + 7], p[i + 8]}};
      if (!normals) sink.normal(faceNormal(corner[0], corner[1], corner[2]));
      for (size_t k = 0; k < 3; ++k) {
        const size_t n = i + 3 * k;
        if (normals) sink.normal({mesh.Normals[n], mesh.Normals[n + 1], mesh.Normals[n + 2]});
        if (coloured) sink.color(c[n], c[n + 1], c[n + 2], 1.0 - m.Transparency);
        sink.vertex(corner[k]);
      }
    }
    sink.end();
  }
}

// Draws model under the sink's placement, which is placement (when given)
// from the scene origin of the context's view: left out when outside the
// view, a box or its simplified mesh when the view moves and it is small,
// else in full, from one display list per model.
void drawPlacedModel(const DrawContext& context, const std::shared_ptr<const vrml::Model>& shared,
                     const double* placement) {
  GeometrySink& sink = context.sink;
  const vrml::Model& model = *shared;
  PartDetail detail = PartDetail::Full;
  const SimplifiedModel* simple = nullptr;
  if (context.view && placement) {
    const FrameView& view = *context.view;
    double clip[16];
    multiplyColumnMatrices(view.clip, placement, clip);
    const BoxSight sight = sightOfBox(clip, view.width, view.height, model.Min, model.Max);
    // Detail drops only where the simplified forms can be kept.
    const bool moving = view.moving && context.simplified;
    detail = partDetail(sight, moving, -1);
    if (detail == PartDetail::Hidden) return;
    if (moving) {
      simple = &context.simplified->of(shared);
      detail = partDetail(sight, moving, simple->Error);
    }
  }
  if (detail == PartDetail::Box) {
    sink.color(simple->Colour[0], simple->Colour[1], simple->Colour[2], simple->Colour[3]);
    const double lo[3] = {model.Min[0], model.Min[1], model.Min[2]};
    const double hi[3] = {model.Max[0], model.Max[1], model.Max[2]};
    drawBoxFaces(sink, lo, hi);
  } else if (detail == PartDetail::Simplified) {
    drawCached(context, &simple->Mesh, RenderPart::Model, 0, [&] { drawVrmlMeshes(sink, simple->Mesh); });
  } else {
    InstanceScope instance(sink, &model);
    drawCached(context, &model, RenderPart::Model, 0, [&] { drawVrmlMeshes(sink, model); });
  }
}
}  // namespace

bool drawPartModels(const DrawContext& context, const CXMLBoard* board, unsigned int index, const double* placement) {
  if (board && board->Extras && board->Extras->ModelsPending) return true;  // nothing until they arrive
  if (!board || !board->Extras || index >= board->Extras->Models.size()) return false;
  const std::vector<PartModel>& models = board->Extras->Models[index];
  if (models.empty()) return false;
  GeometrySink& sink = context.sink;
  for (const PartModel& placed : models) {
    if (!placed.Mesh) continue;
    sink.pushMatrix();
    SinkPlacement place(sink, placement);
    place.translate(placed.Offset[0] * kSceneUnitsPerMm, placed.Offset[1] * kSceneUnitsPerMm,
                    placed.Offset[2] * kSceneUnitsPerMm);
    // The file keeps each angle with the sign opposite to the turn it makes;
    // the model turns about x first, then y, then z.
    place.rotate(-placed.Rotate[2], 0, 0, 1);
    place.rotate(-placed.Rotate[1], 0, 1, 0);
    place.rotate(-placed.Rotate[0], 1, 0, 0);
    place.scale(placed.Scale[0] * kSceneUnitsPerMm, placed.Scale[1] * kSceneUnitsPerMm,
                placed.Scale[2] * kSceneUnitsPerMm);
    drawPlacedModel(context, placed.Mesh, placement ? place.matrix() : nullptr);
    sink.popMatrix();
  }
  return true;
}
