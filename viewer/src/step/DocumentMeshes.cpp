#include "step/DocumentMeshes.h"

#include <BRepBndLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <Poly.hxx>
#include <Poly_Triangulation.hxx>
#include <RWMesh_FaceIterator.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDocStd_Document.hxx>
#include <TopoDS_Compound.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <XCAFPrs_DocumentExplorer.hxx>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace step {

namespace {

// Every free shape of the document in one compound, for bounds and meshing.
TopoDS_Compound freeShapes(const Handle(TDocStd_Document)& document) {
  BRep_Builder builder;
  TopoDS_Compound all;
  builder.MakeCompound(all);
  const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
  TDF_LabelSequence roots;
  shapes->GetFreeShapes(roots);
  for (const TDF_Label& root : roots) {
    const TopoDS_Shape shape = XCAFDoc_ShapeTool::GetShape(root);
    if (!shape.IsNull()) builder.Add(all, shape);
  }
  return all;
}

using ColourKey = std::tuple<float, float, float, float>;

vrml::Material materialOf(const ColourKey& colour) {
  vrml::Material material;
  material.Diffuse[0] = std::get<0>(colour);
  material.Diffuse[1] = std::get<1>(colour);
  material.Diffuse[2] = std::get<2>(colour);
  material.Transparency = 1.0f - std::get<3>(colour);
  return material;
}

}  // namespace

bool meshDocument(const Handle(TDocStd_Document)& document, const Triangulation& settings, vrml::Model& out,
                  std::string& why) {
  const TopoDS_Compound all = freeShapes(document);
  Bnd_Box bounds;
  BRepBndLib::Add(all, bounds, false);
  if (bounds.IsVoid()) {
    why = "the file holds no shape";
    return false;
  }
  const double diagonal = std::sqrt(bounds.SquareExtent());
  BRepMesh_IncrementalMesh mesher(all, settings.deflectionFor(diagonal), false, settings.AngularDeflection, false);

  // Triangles gathered by colour (RGBA as the document gives them), in the
  // order colours first appear, so that the same file always gives the same meshes.
  std::map<ColourKey, size_t> meshOfColour;
  size_t vertices = 0;
  bool any = false;
  for (XCAFPrs_DocumentExplorer leaves(document, XCAFPrs_DocumentExplorerFlags_OnlyLeafNodes); leaves.More();
       leaves.Next()) {
    const XCAFPrs_DocumentNode& node = leaves.Current();
    for (RWMesh_FaceIterator face(node.RefLabel, node.Location, true, node.Style); face.More(); face.Next()) {
      if (face.IsEmptyMesh()) continue;
      if (!face.Triangulation()->HasNormals()) Poly::ComputeNormals(face.Triangulation());
      ColourKey colour{0.8f, 0.8f, 0.8f, 1.0f};
      if (face.HasFaceColor()) {
        const Quantity_ColorRGBA& c = face.FaceColor();
        colour = ColourKey{static_cast<float>(c.GetRGB().Red()), static_cast<float>(c.GetRGB().Green()),
                           static_cast<float>(c.GetRGB().Blue()), c.Alpha()};
      }
      auto found = meshOfColour.find(colour);
      if (found == meshOfColour.end()) {
        found = meshOfColour.emplace(colour, out.Meshes.size()).first;
        out.Meshes.emplace_back();
        out.Meshes.back().Surface = materialOf(colour);
      }
      vrml::Mesh& mesh = out.Meshes[found->second];
      const size_t corners = 3 * static_cast<size_t>(face.NbTriangles());
      vertices += corners;
      if (vertices > settings.MaxVertices) {
        why = "the triangles would pass " + std::to_string(settings.MaxVertices) + " vertices";
        out = vrml::Model();
        return false;
      }
      mesh.Positions.reserve(mesh.Positions.size() + 3 * corners);
      mesh.Normals.reserve(mesh.Normals.size() + 3 * corners);
      for (int t = face.ElemLower(); t <= face.ElemUpper(); ++t) {
        const Poly_Triangle triangle = face.TriangleOriented(t);
        int nodes[3];
        triangle.Get(nodes[0], nodes[1], nodes[2]);
        if (std::any_of(nodes, nodes + 3, [&](int n) { return n < face.NodeLower() || n > face.NodeUpper(); }))
          continue;
        for (const int n : nodes) {
          const gp_Pnt p = face.NodeTransformed(n);
          const gp_Dir d = face.NormalTransformed(n);
          const float position[3] = {static_cast<float>(p.X()), static_cast<float>(p.Y()), static_cast<float>(p.Z())};
          mesh.Positions.insert(mesh.Positions.end(), position, position + 3);
          mesh.Normals.push_back(static_cast<float>(d.X()));
          mesh.Normals.push_back(static_cast<float>(d.Y()));
          mesh.Normals.push_back(static_cast<float>(d.Z()));
          for (int a = 0; a < 3; ++a) {
            out.Min[a] = any ? std::min(out.Min[a], position[a]) : position[a];
            out.Max[a] = any ? std::max(out.Max[a], position[a]) : position[a];
          }
          any = true;
        }
      }
    }
  }
  if (!any) {
    why = "the file holds no surface that could be triangulated";
    out = vrml::Model();
    return false;
  }
  return true;
}

}  // namespace step
