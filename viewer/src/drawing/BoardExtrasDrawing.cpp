#include "drawing/BoardExtrasDrawing.h"

#include "board/CXMLBoard.h"
#include "drawing/DrawContext.h"
#include "drawing/ExtrasTriangles.h"
#include "drawing/LayerPalette.h"
#include "scene/GeometrySink.h"
#include "scene/ScenePrimitives.h"
#include "units/Units.h"

namespace {

// Height of a sheet on copper layer L, lifted by `lift` copper thicknesses
// away from the board (upwards on top, downwards at the bottom).
double sheetZ(const BoardDepths& depths, int layer, double lift) {
  const double z = depths.layerZ(layer);
  if (layer == 1) return z + lift * kCopperThickness;
  if (layer == 16) return z - lift * kCopperThickness;
  return z;
}

void drawSets(const DrawContext& context, const std::vector<LayerTriangles>& sets, double lift, const float* rgb, const CXMLBoard& board,
              bool copperGroups) {
  GeometrySink& sink = context.sink;
  for (const LayerTriangles& set : sets) {
    if (set.XY.empty()) continue;
    SceneGroup group;
    group.kind = copperGroups ? SceneGroupKind::Copper : SceneGroupKind::Other;
    group.layer = set.Layer;
    GroupScope scope(sink, group);
    if (rgb) {
      sink.color(rgb[0], rgb[1], rgb[2], 1);
    } else {
      const unsigned char* c = wireColour(&board, set.Layer);
      sink.color(c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, 1);
    }
    const double z = sheetZ(context.depths, set.Layer, lift);
    const bool bottom = set.Layer == 16;
    sink.begin(ScenePrimitive::Triangles);
    sink.normal({0, 0, bottom ? -1.0 : 1.0});
    for (size_t i = 0; i + 5 < set.XY.size(); i += 6) {
      // Bottom sheets face downwards: their triangles turn the other way.
      const size_t order[3] = {i, bottom ? i + 4 : i + 2, bottom ? i + 2 : i + 4};
      for (size_t k : order) sink.vertex({set.XY[k], set.XY[k + 1], z});
    }
    sink.end();
  }
}

}  // namespace

void drawBoardExtras(const DrawContext& context, const CXMLBoard& board) {
  const BoardExtras* extras = board.Extras.get();
  if (!extras) return;
  static const float pad[3] = {0.83f, 0.69f, 0.22f};
  static const float silk[3] = {0.95f, 0.95f, 0.95f};
  const ExtrasTriangles& triangles = extrasTriangles(*extras);
  drawSets(context, triangles.Zones, -0.3, nullptr, board, true);
  drawSets(context, triangles.Pads, 0.5, pad, board, true);
  drawSets(context, triangles.Silk, 1.0, silk, board, false);
}

bool drawDerivedBody(const DrawContext& context, const CXMLBoard* board, unsigned int index) {
  if (!board || !board->Extras || index >= board->Extras->Parts.size()) return false;
  const PartBody& body = board->Extras->Parts[index];
  if (body.NothingStands) return true;  // nothing to draw, not even the stand-in
  if (!body.Derived) return false;
  GeometrySink& sink = context.sink;
  sink.color(body.Colour[0], body.Colour[1], body.Colour[2], 1);
  const double x0 = body.MinX, x1 = body.MaxX, y0 = body.MinY, y1 = body.MaxY;
  // The body stands on the top face (z = 0) of the board.
  const double z0 = 0, z1 = body.Height;
  const SceneVertex corners[8] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0},
                                  {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
  // Each face counter-clockwise seen from outside, with its normal.
  static const int faces[6][4] = {{4, 5, 6, 7}, {3, 2, 1, 0}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  static const double normals[6][3] = {{0, 0, 1}, {0, 0, -1}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
  sink.begin(ScenePrimitive::Triangles);
  for (int f = 0; f < 6; ++f) {
    sink.normal({normals[f][0], normals[f][1], normals[f][2]});
    for (int k : {0, 1, 2, 0, 2, 3}) sink.vertex(corners[faces[f][k]]);
  }
  sink.end();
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

}  // namespace

bool drawPartModels(const DrawContext& context, const CXMLBoard* board, unsigned int index) {
  if (!board || !board->Extras || index >= board->Extras->Models.size()) return false;
  const std::vector<PartModel>& models = board->Extras->Models[index];
  if (models.empty()) return false;
  GeometrySink& sink = context.sink;
  for (const PartModel& placed : models) {
    if (!placed.Mesh) continue;
    sink.pushMatrix();
    sink.translate(placed.Offset[0] * kSceneUnitsPerMm, placed.Offset[1] * kSceneUnitsPerMm,
                   placed.Offset[2] * kSceneUnitsPerMm);
    // The file keeps each angle with the sign opposite to the turn it makes;
    // the model turns about x first, then y, then z.
    sink.rotate(-placed.Rotate[2], 0, 0, 1);
    sink.rotate(-placed.Rotate[1], 0, 1, 0);
    sink.rotate(-placed.Rotate[0], 1, 0, 0);
    sink.scale(placed.Scale[0] * kSceneUnitsPerMm, placed.Scale[1] * kSceneUnitsPerMm,
               placed.Scale[2] * kSceneUnitsPerMm);
    {
      InstanceScope instance(sink, placed.Mesh.get());
      drawVrmlMeshes(sink, *placed.Mesh);
    }
    sink.popMatrix();
  }
  return true;
}

bool extrasDrawPads(const CXMLBoard* board) { return board && board->Extras && !board->Extras->Pads.empty(); }
