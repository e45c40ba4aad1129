#include "drawing/PartModels.h"

#include "board/CXMLBoard.h"
#include "drawing/DrawContext.h"
#include "scene/GeometrySink.h"
#include "scene/ScenePrimitives.h"
#include "units/Units.h"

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
