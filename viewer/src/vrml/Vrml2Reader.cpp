#include "vrml/Vrml2Reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vrml/Lexer.h"
#include "vrml/ParseError.h"
#include "vrml/Primitives.h"
#include "vrml/ReaderLimits.h"

namespace vrml {

namespace {

struct Node;
using NodePtr = std::shared_ptr<Node>;

// Every node type we use, in one record; fields of other types stay unused.
struct Node {
  enum Type {
    Transform, Group, Switch, Shape, Appearance, MaterialNode, FaceSet, Coordinate, Normal, Color,
    Box, Cylinder, Cone, Sphere, Inline, Other
  } Kind = Other;
  std::string TypeName;  // as the file names it, for warnings
  size_t Line = 0;
  double Translation[3] = {0, 0, 0}, Center[3] = {0, 0, 0}, Scale[3] = {1, 1, 1};
  double Rotation[4] = {0, 0, 1, 0}, ScaleOrientation[4] = {0, 0, 1, 0};
  std::vector<NodePtr> Children;  // Switch: the choices, NULL ones included
  long WhichChoice = -1;
  NodePtr AppearanceNode, Geometry, MaterialRef, Coord, NormalRef, ColorRef;
  vrml::Material Surface;
  std::vector<int32_t> CoordIndex, NormalIndex, ColorIndex;
  bool NormalPerVertex = true, ColorPerVertex = true, Ccw = true;
  std::vector<float> Values;  // Coordinate points, Normal vectors or Color colours
  double Size[3] = {2, 2, 2};  // Box
  double Radius = 1, Height = 2;  // Cylinder, Sphere; Cone's bottomRadius
  bool Side = true, Top = true, Bottom = true;
};

const std::map<std::string_view, Node::Type>& nodeTypes() {
  static const std::map<std::string_view, Node::Type> types = {
      {"Transform", Node::Transform}, {"Group", Node::Group}, {"Collision", Node::Group},
      {"Anchor", Node::Group}, {"Billboard", Node::Group}, {"Switch", Node::Switch}, {"LOD", Node::Switch},
      {"Shape", Node::Shape}, {"Appearance", Node::Appearance}, {"Material", Node::MaterialNode},
      {"IndexedFaceSet", Node::FaceSet}, {"Coordinate", Node::Coordinate}, {"Normal", Node::Normal},
      {"Color", Node::Color}, {"Box", Node::Box}, {"Cylinder", Node::Cylinder}, {"Cone", Node::Cone},
      {"Sphere", Node::Sphere}, {"Inline", Node::Inline}};
  return types;
}

class Parser {
 public:
  explicit Parser(std::string_view text) : L(text) {}

  std::vector<NodePtr> parseFile() {
    std::vector<NodePtr> roots;
    while (L.kind() != Tok::End) {
      if (L.isWord("ROUTE")) {
        for (int i = 0; i < 4 && L.kind() != Tok::End; ++i) L.advance();
        continue;
      }
      if (L.isWord("PROTO") || L.isWord("EXTERNPROTO")) L.fail("PROTO is not supported");
      if (NodePtr node = parseNode(0)) roots.push_back(node);
    }
    return roots;
  }

 private:
  void expect(Tok kind, const char* what) {
    if (L.kind() != kind) L.fail(std::string("expected ") + what);
    L.advance();
  }

  // [DEF name] Type { fields } | USE name | NULL
  NodePtr parseNode(int depth) {
    if (depth > MaxDepth) L.fail("nodes nested too deeply");
    if (L.kind() != Tok::Word) L.fail("expected a node");
    if (L.isWord("NULL")) {
      L.advance();
      return nullptr;
    }
    if (L.isWord("USE")) {
      L.advance();
      if (L.kind() != Tok::Word) L.fail("expected a name after USE");
      auto found = Defined.find(std::string(L.text()));
      if (found == Defined.end()) L.fail("USE of undefined name '" + std::string(L.text()) + "'");
      L.advance();
      return found->second;
    }
    std::string defName;
    if (L.isWord("DEF")) {
      L.advance();
      if (L.kind() != Tok::Word) L.fail("expected a name after DEF");
      defName = std::string(L.text());
      L.advance();
      if (L.kind() != Tok::Word) L.fail("expected a node after DEF " + defName);
    }
    auto node = std::make_shared<Node>();
    node->Line = L.line();
    node->TypeName = std::string(L.text());
    const auto type = nodeTypes().find(node->TypeName);
    if (type != nodeTypes().end()) node->Kind = type->second;
    if (node->TypeName == "LOD") node->WhichChoice = 0;  // the most detailed level
    L.advance();
    expect(Tok::LBrace, "'{'");
    while (L.kind() != Tok::RBrace) {
      if (L.kind() != Tok::Word) L.fail("expected a field name");
      const std::string field(L.text());
      L.advance();
      parseField(*node, field, depth);
    }
    L.advance();
    if (!defName.empty()) Defined[defName] = node;
    return node;
  }

  void numbers(double* out, int count) {
    for (int i = 0; i < count; ++i) {
      if (L.kind() != Tok::Number) L.fail("expected a number");
      out[i] = L.number();
      L.advance();
    }
  }
  double number() {
    double v = 0;
    numbers(&v, 1);
    return v;
  }
  float fraction() { return static_cast<float>(std::clamp(number(), 0.0, 1.0)); }
  void colour(float* out) {
    double v[3];
    numbers(v, 3);
    for (int i = 0; i < 3; ++i) out[i] = static_cast<float>(std::clamp(v[i], 0.0, 1.0));
  }
  bool boolean() {
    if (!L.isWord("TRUE") && !L.isWord("FALSE")) L.fail("expected TRUE or FALSE");
    const bool value = L.text() == "TRUE";
    L.advance();
    return value;
  }
  // [ n n n ... ] or a single value of width numbers.
  template <class T>
  void list(std::vector<T>& out, int width = 1) {
    if (L.kind() != Tok::LBracket) {
      for (int i = 0; i < width; ++i) {
        if (L.kind() != Tok::Number) L.fail("expected a number");
        out.push_back(static_cast<T>(L.number()));
        L.advance();
      }
      return;
    }
    L.advance();
    while (L.kind() == Tok::Number) {
      out.push_back(static_cast<T>(L.number()));
      L.advance();
    }
    expect(Tok::RBracket, "']'");
  }
  void indices(std::vector<int32_t>& out) {
    std::vector<double> values;
    list(values);
    out.reserve(values.size());
    for (double v : values) {
      if (v != std::floor(v) || v < -1 || v > 2147483647.0) L.fail("bad index");
      out.push_back(static_cast<int32_t>(v));
    }
  }
  // A node or a bracketed list of them; NULL entries are kept.
  void children(std::vector<NodePtr>& out, int depth) {
    if (L.kind() != Tok::LBracket) {
      out.push_back(parseNode(depth + 1));
      return;
    }
    L.advance();
    while (L.kind() != Tok::RBracket) {
      if (L.kind() == Tok::End) L.fail("expected ']'");
      out.push_back(parseNode(depth + 1));
    }
    L.advance();
  }

  void parseField(Node& node, const std::string& field, int depth) {
    switch (node.Kind) {
      case Node::Transform:
        if (field == "translation") return numbers(node.Translation, 3);
        if (field == "rotation") return numbers(node.Rotation, 4);
        if (field == "scale") return numbers(node.Scale, 3);
        if (field == "scaleOrientation") return numbers(node.ScaleOrientation, 4);
        if (field == "center") return numbers(node.Center, 3);
        [[fallthrough]];
      case Node::Group:
        if (field == "children") return children(node.Children, depth);
        break;
      case Node::Switch:
        if (field == "choice" || field == "level" || field == "children") return children(node.Children, depth);
        if (field == "whichChoice") {
          node.WhichChoice = static_cast<long>(number());
          return;
        }
        break;
      case Node::Shape:
        if (field == "appearance") { node.AppearanceNode = parseNode(depth + 1); return; }
        if (field == "geometry") { node.Geometry = parseNode(depth + 1); return; }
        break;
      case Node::Appearance:
        if (field == "material") { node.MaterialRef = parseNode(depth + 1); return; }
        break;
      case Node::MaterialNode:
        if (field == "diffuseColor") return colour(node.Surface.Diffuse);
        if (field == "specularColor") return colour(node.Surface.Specular);
        if (field == "emissiveColor") return colour(node.Surface.Emissive);
        if (field == "ambientIntensity") { node.Surface.Ambient = fraction(); return; }
        if (field == "shininess") { node.Surface.Shininess = fraction(); return; }
        if (field == "transparency") { node.Surface.Transparency = fraction(); return; }
        break;
      case Node::FaceSet:
        if (field == "coord") { node.Coord = parseNode(depth + 1); return; }
        if (field == "normal") { node.NormalRef = parseNode(depth + 1); return; }
        if (field == "color") { node.ColorRef = parseNode(depth + 1); return; }
        if (field == "coordIndex") return indices(node.CoordIndex);
        if (field == "normalIndex") return indices(node.NormalIndex);
        if (field == "colorIndex") return indices(node.ColorIndex);
        if (field == "normalPerVertex") { node.NormalPerVertex = boolean(); return; }
        if (field == "colorPerVertex") { node.ColorPerVertex = boolean(); return; }
        if (field == "ccw") { node.Ccw = boolean(); return; }
        break;
      case Node::Coordinate:
        if (field == "point") return list(node.Values, 3);
        break;
      case Node::Normal:
        if (field == "vector") return list(node.Values, 3);
        break;
      case Node::Color:
        if (field == "color") return list(node.Values, 3);
        break;
      case Node::Box:
        if (field == "size") return numbers(node.Size, 3);
        break;
      case Node::Cylinder:
      case Node::Cone:
      case Node::Sphere:
        if (field == "radius" || field == "bottomRadius") { node.Radius = number(); return; }
        if (field == "height") { node.Height = number(); return; }
        if (field == "side") { node.Side = boolean(); return; }
        if (field == "top") { node.Top = boolean(); return; }
        if (field == "bottom") { node.Bottom = boolean(); return; }
        break;
      case Node::Inline:
      case Node::Other:
        break;
    }
    skipValue(depth);
  }

  // Skips the value of a field we do not use: numbers, a word, a string,
  // a bracketed list or a node.
  void skipValue(int depth) {
    switch (L.kind()) {
      case Tok::Number:
        while (L.kind() == Tok::Number) L.advance();
        return;
      case Tok::String:
        L.advance();
        return;
      case Tok::LBracket: {
        L.advance();
        while (L.kind() != Tok::RBracket) {
          if (L.kind() == Tok::End) L.fail("expected ']'");
          if (L.kind() == Tok::Word && !L.isWord("TRUE") && !L.isWord("FALSE")) parseNode(depth + 1);
          else L.advance();
        }
        L.advance();
        return;
      }
      case Tok::Word:
        if (L.isWord("TRUE") || L.isWord("FALSE")) {
          L.advance();
          return;
        }
        parseNode(depth + 1);
        return;
      default:
        L.fail("expected a field value");
    }
  }

  Lexer L;
  std::map<std::string, NodePtr> Defined;
};

// Binds per-vertex or per-face values the way VRML 2.0 does: per vertex
// through their index, else through coordIndex; per face through their
// index, else in face order.
BoundValues bound(const NodePtr& values, Node::Type kind, const std::vector<int32_t>& index, bool perVertex) {
  BoundValues b;
  if (!values || values->Kind != kind) return b;
  b.Values = &values->Values;
  b.Index = &index;
  b.How = perVertex ? Binding::PerVertexIndexed : Binding::PerFaceIndexed;
  return b;
}

// The nodes the flattener visits below and at node (capped at cap), each
// shared node counted once for each use; known counts are kept in memo.
size_t expandedNodes(const Node& node, int depth, std::map<const Node*, size_t>& memo, size_t cap) {
  if (depth > MaxDepth) throw ParseError(node.Line, "nodes nested too deeply");
  const auto known = memo.find(&node);
  if (known != memo.end()) return known->second;
  size_t count = 1;
  auto add = [&](const NodePtr& child) {
    if (child) count = std::min(cap, count + expandedNodes(*child, depth + 1, memo, cap));
  };
  switch (node.Kind) {
    case Node::Transform:
    case Node::Group:
      for (const NodePtr& child : node.Children) add(child);
      break;
    case Node::Switch:
      if (node.WhichChoice >= 0 && static_cast<size_t>(node.WhichChoice) < node.Children.size())
        add(node.Children[static_cast<size_t>(node.WhichChoice)]);
      break;
    case Node::Shape:
      if (node.Geometry) ++count;
      break;
    default:
      break;
  }
  memo[&node] = count;
  return count;
}

class Flattener {
 public:
  Flattener(Model& model, Budget& budget, Warnings& warnings) : Out(model), Work(budget), Notes(warnings) {}

  void visit(const Node& node, const Affine& transform, int depth) {
    if (depth > MaxDepth) throw ParseError(node.Line, "nodes nested too deeply");
    Work.node(node.Line);
    switch (node.Kind) {
      case Node::Transform: {
        const Affine combined = transform * Affine::transform(node.Translation, node.Rotation, node.Scale,
                                                              node.ScaleOrientation, node.Center);
        children(node.Children, combined, depth);
        return;
      }
      case Node::Group:
        children(node.Children, transform, depth);
        return;
      case Node::Switch:
        // Only the chosen child is drawn; -1 or a choice past the list: none.
        if (node.WhichChoice >= 0 && static_cast<size_t>(node.WhichChoice) < node.Children.size())
          if (const NodePtr& child = node.Children[static_cast<size_t>(node.WhichChoice)])
            visit(*child, transform, depth + 1);
        return;
      case Node::Shape:
        if (node.Geometry) shape(node, *node.Geometry, transform);
        return;
      case Node::Inline:
        Notes.add(node.Line, "Inline (a model in another file) is not drawn");
        return;
      default:
        return;
    }
  }

 private:
  void children(const std::vector<NodePtr>& list, const Affine& transform, int depth) {
    for (const NodePtr& child : list)
      if (child) visit(*child, transform, depth + 1);
  }

  void shape(const Node& node, const Node& geometry, const Affine& m) {
    Work.node(geometry.Line);
    Material surface;
    if (node.AppearanceNode && node.AppearanceNode->MaterialRef &&
        node.AppearanceNode->MaterialRef->Kind == Node::MaterialNode)
      surface = node.AppearanceNode->MaterialRef->Surface;
    const PrimitiveTarget target{m, surface, Work, Out, geometry.Line};
    switch (geometry.Kind) {
      case Node::FaceSet: {
        if (!geometry.Coord || geometry.Coord->Kind != Node::Coordinate) return;
        FaceSet faces;
        faces.Points = &geometry.Coord->Values;
        faces.CoordIndex = &geometry.CoordIndex;
        faces.Normals = bound(geometry.NormalRef, Node::Normal, geometry.NormalIndex, geometry.NormalPerVertex);
        faces.Colours = bound(geometry.ColorRef, Node::Color, geometry.ColorIndex, geometry.ColorPerVertex);
        faces.Ccw = geometry.Ccw;
        faces.Line = geometry.Line;
        writeFaceSet(faces, m, surface, Work, Out);
        return;
      }
      case Node::Box: writeBox(geometry.Size, target); return;
      case Node::Cylinder:
        writeCylinder(geometry.Radius, geometry.Height, geometry.Side, geometry.Top, geometry.Bottom, target);
        return;
      case Node::Cone: writeCone(geometry.Radius, geometry.Height, geometry.Side, geometry.Bottom, target); return;
      case Node::Sphere: writeSphere(geometry.Radius, target); return;
      default:
        // Lines and points bound no surface; other geometry is worth a word.
        if (geometry.TypeName != "IndexedLineSet" && geometry.TypeName != "PointSet")
          Notes.add(geometry.Line, geometry.TypeName + " geometry is not drawn");
        return;
    }
  }

  Model& Out;
  Budget& Work;
  Warnings& Notes;
};

}  // namespace

void readVrml2(std::string_view text, Budget& budget, Model& model, Warnings& warnings) {
  Parser parser(text);
  const std::vector<NodePtr> roots = parser.parseFile();
  std::map<const Node*, size_t> memo;
  size_t nodes = 0;
  for (const NodePtr& root : roots) {
    nodes = std::min(budget.nodeCap(), nodes + expandedNodes(*root, 0, memo, budget.nodeCap()));
    budget.expansion(nodes, root->Line);
  }
  Flattener flattener(model, budget, warnings);
  for (const NodePtr& root : roots) flattener.visit(*root, Affine(), 0);
}

}  // namespace vrml
