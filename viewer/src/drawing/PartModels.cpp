#include "drawing/PartModels.h"

#include <algorithm>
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

bool standsIn(const CXMLBoard* board, unsigned int index) {
  if (!board || !board->Extras || board->Extras->ModelsPending || board->Extras->ModelsLeftOut) return false;
  const BoardExtras& extras = *board->Extras;
  if (index >= extras.Parts.size() || index >= extras.Models.size() || !extras.Models[index].empty()) return false;
  return extras.Parts[index].Derived && !extras.Parts[index].NothingStands;
}

namespace {

constexpr float kStandInAlpha = 0.4f;  // the stand-in's faces let the board show through
constexpr double kFrameMm = 0.12;      // width of the bars along its edges

// The twelve edges of the box lo..hi as bars of width w inside it.
void drawBoxFrame(GeometrySink& sink, const double lo[3], const double hi[3], double w) {
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (int corner = 0; corner < 4; ++corner) {
      double a[3], b[3];
      a[axis] = lo[axis], b[axis] = hi[axis];
      a[u] = corner & 1 ? hi[u] - w : lo[u], b[u] = a[u] + w;
      a[v] = corner & 2 ? hi[v] - w : lo[v], b[v] = a[v] + w;
      drawBoxFaces(sink, a, b);
    }
  }
}

}  // namespace

bool drawDerivedBody(const DrawContext& context, const CXMLBoard* board, unsigned int index) {
  if (!board || !board->Extras || index >= board->Extras->Parts.size()) return false;
  const PartBody& body = board->Extras->Parts[index];
  if (body.NothingStands) return true;  // nothing to draw, not even the stand-in
  if (!body.Derived) return false;
  GeometrySink& sink = context.sink;
  // The body stands on the top face (z = 0) of the board.
  const double lo[3] = {body.MinX, body.MinY, 0}, hi[3] = {body.MaxX, body.MaxY, body.Height};
  const float* c = body.Colour;
  if (board->Extras->ModelsLeftOut) {  // the part itself, as solid as a model
    sink.color(c[0], c[1], c[2], 1);
    drawBoxFaces(sink, lo, hi);
    return true;
  }
  double thinnest = hi[2] - lo[2];
  for (int k = 0; k < 2; ++k) thinnest = std::min(thinnest, hi[k] - lo[k]);
  const double w = std::min(kFrameMm * units::kSceneUnitsPerMm, 0.3 * thinnest);
  // The frame in a shade that stands apart from the body's colour: lighter
  // on a dark body, darker on a light one.
  const bool dark = 0.3f * c[0] + 0.59f * c[1] + 0.11f * c[2] < 0.5f;
  auto shade = [&](float v) { return dark ? 0.5f + 0.5f * v : 0.5f * v; };
  if (w > 0) {
    sink.color(shade(c[0]), shade(c[1]), shade(c[2]), 1);
    drawBoxFrame(sink, lo, hi, w);
  }
  sink.color(c[0], c[1], c[2], kStandInAlpha);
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
