#include "vrml/Vrml1Reader.h"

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

// How a material or normal node's values are bound to the shapes after it.
enum class Bind { Default, Overall, PerPart, PerPartIndexed, PerFace, PerFaceIndexed, PerVertex, PerVertexIndexed };

// Parts of a cylinder or cone.
enum : unsigned { Sides = 1, Top = 2, Bottom = 4, AllParts = 7 };

// Every node type we use, in one record; fields of other types stay unused.
struct Node {
  enum Type {
    Separator, Group, TransformSeparator, Switch, Transforming, Coordinate3, MaterialNode, MaterialBinding, Normal,
    NormalBinding, ShapeHints, FaceSet, Cube, Cylinder, Cone, Sphere, Undrawn, Other
  } Kind = Other;
  std::string TypeName;
  size_t Line = 0;
  std::vector<NodePtr> Children;
  long WhichChild = -1;  // Switch: -1 none, -3 every child
  Affine Local;  // Transforming nodes
  std::vector<float> Values;  // points, normal vectors or diffuse colours
  vrml::Material Surface;
  std::vector<int32_t> CoordIndex, MaterialIndex, NormalIndex;
  Bind Binding = Bind::Default;
  bool Clockwise = false;  // ShapeHints
  double Size[3] = {2, 2, 2};  // Cube's width, height and depth
  double Radius = 1, Height = 2;
  unsigned Parts = AllParts;
};

const std::map<std::string_view, Node::Type>& nodeTypes() {
  static const std::map<std::string_view, Node::Type> types = {
      {"Separator", Node::Separator}, {"Group", Node::Group}, {"WWWAnchor", Node::Group},
      {"TransformSeparator", Node::TransformSeparator}, {"Switch", Node::Switch}, {"LOD", Node::Switch},
      {"Transform", Node::Transforming}, {"Translation", Node::Transforming}, {"Rotation", Node::Transforming},
      {"Scale", Node::Transforming}, {"MatrixTransform", Node::Transforming}, {"Coordinate3", Node::Coordinate3},
      {"Material", Node::MaterialNode}, {"MaterialBinding", Node::MaterialBinding}, {"Normal", Node::Normal},
      {"NormalBinding", Node::NormalBinding}, {"ShapeHints", Node::ShapeHints}, {"IndexedFaceSet", Node::FaceSet},
      {"Cube", Node::Cube}, {"Cylinder", Node::Cylinder}, {"Cone", Node::Cone}, {"Sphere", Node::Sphere},
      {"WWWInline", Node::Undrawn}, {"AsciiText", Node::Undrawn}};
  return types;
}

const std::map<std::string_view, Bind>& bindings() {
  static const std::map<std::string_view, Bind> names = {
      {"DEFAULT", Bind::Default}, {"OVERALL", Bind::Overall}, {"PER_PART", Bind::PerPart},
      {"PER_PART_INDEXED", Bind::PerPartIndexed}, {"PER_FACE", Bind::PerFace},
      {"PER_FACE_INDEXED", Bind::PerFaceIndexed}, {"PER_VERTEX", Bind::PerVertex},
      {"PER_VERTEX_INDEXED", Bind::PerVertexIndexed}};
  return names;
}

// The values of a Transform, Translation, Rotation, Scale or MatrixTransform
// while its fields are read.
struct TransformFields {
  double Translation[3] = {0, 0, 0}, Rotation[4] = {0, 0, 1, 0}, Scale[3] = {1, 1, 1};
  double ScaleOrientation[4] = {0, 0, 1, 0}, Center[3] = {0, 0, 0};
  double Matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  bool HasMatrix = false;
};

class Parser {
 public:
  explicit Parser(std::string_view text) : L(text) {}

  std::vector<NodePtr> parseFile() {
    std::vector<NodePtr> roots;
    while (L.kind() != Tok::End) roots.push_back(parseNode(0));
    return roots;
  }

 private:
  // [DEF name] Type { fields and children } | USE name
  NodePtr parseNode(int depth) {
    if (depth > MaxDepth) L.fail("nodes nested too deeply");
    if (L.kind() != Tok::Word) L.fail("expected a node");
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
    const std::string type(L.text());
    const size_t line = L.line();
    L.advance();
    if (L.kind() != Tok::LBrace) L.fail("expected '{'");
    NodePtr node = parseBody(type, line, depth);
    if (!defName.empty()) Defined[defName] = node;
    return node;
  }

  // The node's body from its '{' on.
  NodePtr parseBody(const std::string& type, size_t line, int depth) {
    if (depth > MaxDepth) L.fail("nodes nested too deeply");
    auto node = std::make_shared<Node>();
    node->Line = line;
    node->TypeName = type;
    const auto known = nodeTypes().find(type);
    if (known != nodeTypes().end()) node->Kind = known->second;
    if (type == "LOD") node->WhichChild = 0;  // the most detailed level
    TransformFields transform;
    L.advance();
    while (L.kind() != Tok::RBrace) {
      if (L.kind() == Tok::End) L.fail("expected '}'");
      if (L.kind() != Tok::Word) L.fail("expected a field or a node");
      if (L.isWord("DEF") || L.isWord("USE")) {
        node->Children.push_back(parseNode(depth + 1));
        continue;
      }
      const std::string name(L.text());
      const size_t at = L.line();
      L.advance();
      if (L.kind() == Tok::LBrace) node->Children.push_back(parseBody(name, at, depth + 1));
      else parseField(*node, name, transform);
    }
    L.advance();
    if (node->Kind == Node::Transforming) node->Local = local(type, transform);
    return node;
  }

  static Affine local(const std::string& type, const TransformFields& t) {
    if (type == "MatrixTransform") {
      // Rows of the file's matrix act on row vectors: the transpose of ours,
      // its translation in the last row.
      Affine a;
      for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) a.M[r][c] = t.Matrix[4 * c + r];
        a.M[r][3] = t.Matrix[12 + r];
      }
      return a;
    }
    return Affine::transform(t.Translation, t.Rotation, t.Scale, t.ScaleOrientation, t.Center);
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
  // [ n n n ... ] or a single value of width numbers.
  std::vector<double> list(int width = 1) {
    std::vector<double> out;
    if (L.kind() != Tok::LBracket) {
      out.resize(size_t(width));
      numbers(out.data(), width);
      return out;
    }
    L.advance();
    while (L.kind() == Tok::Number) {
      out.push_back(L.number());
      L.advance();
    }
    if (L.kind() != Tok::RBracket) L.fail("expected ']'");
    L.advance();
    return out;
  }
  void vectors(std::vector<float>& out) {
    for (double v : list(3)) out.push_back(static_cast<float>(v));
  }
  // A list of colours; the first becomes the material's.
  void colours(std::vector<float>* all, float* first) {
    const std::vector<double> values = list(3);
    if (values.size() < 3) return;
    for (int i = 0; i < 3; ++i) first[i] = static_cast<float>(std::clamp(values[size_t(i)], 0.0, 1.0));
    if (all)
      for (double v : values) all->push_back(static_cast<float>(std::clamp(v, 0.0, 1.0)));
  }
  float firstFraction() {
    const std::vector<double> values = list();
    return values.empty() ? 0 : static_cast<float>(std::clamp(values[0], 0.0, 1.0));
  }
  // An index list; a lone -1 (the default) means none is given.
  void indices(std::vector<int32_t>& out) {
    for (double v : list()) {
      if (v != std::floor(v) || v < -1 || v > 2147483647.0) L.fail("bad index");
      out.push_back(static_cast<int32_t>(v));
    }
    if (out.size() == 1 && out[0] == -1) out.clear();
  }
  std::string word() {
    if (L.kind() != Tok::Word) L.fail("expected a name");
    std::string w(L.text());
    L.advance();
    return w;
  }
  // SIDES, (SIDES | TOP), ALL ...
  unsigned parts() {
    std::string text = word();
    if (text.front() == '(')
      while (text.back() != ')' && L.kind() == Tok::Word) text += word();
    unsigned bits = 0;
    std::string name;
    for (char c : text + "|") {
      if (c == '(' || c == ')' || c == ' ') continue;
      if (c != '|') {
        name += c;
        continue;
      }
      if (name == "SIDES") bits |= Sides;
      else if (name == "TOP") bits |= Top;
      else if (name == "BOTTOM") bits |= Bottom;
      else if (name == "ALL") bits |= AllParts;
      else if (!name.empty()) L.fail("unknown part '" + name + "'");
      name.clear();
    }
    return bits;
  }

  void parseField(Node& node, const std::string& field, TransformFields& t) {
    switch (node.Kind) {
      case Node::Switch:
        if (field == "whichChild") { node.WhichChild = static_cast<long>(number()); return; }
        break;
      case Node::Transforming:
        if (field == "translation") return numbers(t.Translation, 3);
        if (field == "rotation") return numbers(t.Rotation, 4);
        if (field == "scaleFactor") return numbers(t.Scale, 3);
        if (field == "scaleOrientation") return numbers(t.ScaleOrientation, 4);
        if (field == "center") return numbers(t.Center, 3);
        if (field == "matrix") return numbers(t.Matrix, 16);
        break;
      case Node::Coordinate3:
        if (field == "point") return vectors(node.Values);
        break;
      case Node::Normal:
        if (field == "vector") return vectors(node.Values);
        break;
      case Node::MaterialNode:
        if (field == "diffuseColor") return colours(&node.Values, node.Surface.Diffuse);
        if (field == "specularColor") return colours(nullptr, node.Surface.Specular);
        if (field == "emissiveColor") return colours(nullptr, node.Surface.Emissive);
        if (field == "shininess") { node.Surface.Shininess = firstFraction(); return; }
        if (field == "transparency") { node.Surface.Transparency = firstFraction(); return; }
        break;
      case Node::MaterialBinding:
      case Node::NormalBinding:
        if (field == "value") {
          const auto found = bindings().find(word());
          if (found == bindings().end()) L.fail("unknown binding");
          node.Binding = found->second;
          return;
        }
        break;
      case Node::ShapeHints:
        if (field == "vertexOrdering") { node.Clockwise = word() == "CLOCKWISE"; return; }
        break;
      case Node::FaceSet:
        if (field == "coordIndex") return indices(node.CoordIndex);
        if (field == "materialIndex") return indices(node.MaterialIndex);
        if (field == "normalIndex") return indices(node.NormalIndex);
        break;
      case Node::Cube:
        if (field == "width") { node.Size[0] = number(); return; }
        if (field == "height") { node.Size[1] = number(); return; }
        if (field == "depth") { node.Size[2] = number(); return; }
        break;
      case Node::Cylinder:
      case Node::Cone:
      case Node::Sphere:
        if (field == "radius" || field == "bottomRadius") { node.Radius = number(); return; }
        if (field == "height") { node.Height = number(); return; }
        if (field == "parts") { node.Parts = parts(); return; }
        break;
      default:
        break;
    }
    skipValue();
  }

  // Skips the value of a field we do not use: numbers, a string, a word, a
  // bit mask in parentheses or a bracketed list.
  void skipValue() {
    switch (L.kind()) {
      case Tok::Number:
        while (L.kind() == Tok::Number) L.advance();
        return;
      case Tok::String:
        L.advance();
        return;
      case Tok::LBracket:
        L.advance();
        while (L.kind() != Tok::RBracket) {
          if (L.kind() == Tok::End || L.kind() == Tok::LBrace || L.kind() == Tok::RBrace) L.fail("expected ']'");
          L.advance();
        }
        L.advance();
        return;
      case Tok::Word:
        if (L.text().front() == '(') {
          std::string_view last = L.text();
          L.advance();
          while (last.back() != ')' && L.kind() == Tok::Word) {
            last = L.text();
            L.advance();
          }
          return;
        }
        L.advance();
        return;
      default:
        L.fail("expected a field value");
    }
  }

  Lexer L;
  std::map<std::string, NodePtr> Defined;
};

// What the property nodes met so far say, for the shapes that follow.
struct State {
  Affine M;
  const Node* Coordinates = nullptr;
  const Node* Materials = nullptr;
  const Node* Normals = nullptr;
  Bind MaterialBind = Bind::Default, NormalBind = Bind::Default;
  bool Ccw = true;
};

// A face set's binding of materials (or, with isNormal, normals) in the
// terms of the mesh writer.
BoundValues bound(const Node* values, Bind how, const std::vector<int32_t>& index, bool isNormal) {
  BoundValues b;
  if (!values) return b;
  b.Values = &values->Values;
  b.Index = &index;
  switch (how) {
    case Bind::Default: b.How = isNormal ? Binding::PerVertexIndexed : Binding::None; break;
    case Bind::Overall: b.How = Binding::None; break;
    case Bind::PerPart:
    case Bind::PerFace: b.How = Binding::PerFace; break;
    case Bind::PerPartIndexed:
    case Bind::PerFaceIndexed: b.How = Binding::PerFaceIndexed; break;
    case Bind::PerVertex: b.How = Binding::PerVertex; break;
    case Bind::PerVertexIndexed: b.How = Binding::PerVertexIndexed; break;
  }
  return b;
}

// The nodes the flattener visits below and at node (capped at cap), each
// shared node counted once for each use; known counts are kept in memo.
size_t expandedNodes(const Node& node, int depth, std::map<const Node*, size_t>& memo, size_t cap) {
  if (depth > MaxDepth) throw ParseError(node.Line, "nodes nested too deeply");
  const auto known = memo.find(&node);
  if (known != memo.end()) return known->second;
  size_t count = 1;
  auto add = [&](const Node& child) { count = std::min(cap, count + expandedNodes(child, depth + 1, memo, cap)); };
  switch (node.Kind) {
    case Node::Separator:
    case Node::TransformSeparator:
    case Node::Group:
      for (const NodePtr& child : node.Children) add(*child);
      break;
    case Node::Switch:
      if (node.WhichChild == -3)
        for (const NodePtr& child : node.Children) add(*child);
      else if (node.WhichChild >= 0 && static_cast<size_t>(node.WhichChild) < node.Children.size())
        add(*node.Children[static_cast<size_t>(node.WhichChild)]);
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

  void visit(const Node& node, State& state, int depth) {
    if (depth > MaxDepth) throw ParseError(node.Line, "nodes nested too deeply");
    Work.node(node.Line);
    switch (node.Kind) {
      case Node::Separator: {
        State inner = state;
        children(node, inner, depth);
        return;
      }
      case Node::TransformSeparator: {
        const Affine saved = state.M;
        children(node, state, depth);
        state.M = saved;
        return;
      }
      case Node::Group: children(node, state, depth); return;
      case Node::Switch:
        if (node.WhichChild == -3) {
          children(node, state, depth);
        } else if (node.WhichChild >= 0 && static_cast<size_t>(node.WhichChild) < node.Children.size()) {
          visit(*node.Children[static_cast<size_t>(node.WhichChild)], state, depth + 1);
        }
        return;
      case Node::Transforming: state.M = state.M * node.Local; return;
      case Node::Coordinate3: state.Coordinates = &node; return;
      case Node::MaterialNode: state.Materials = &node; return;
      case Node::MaterialBinding: state.MaterialBind = node.Binding; return;
      case Node::Normal: state.Normals = &node; return;
      case Node::NormalBinding: state.NormalBind = node.Binding; return;
      case Node::ShapeHints: state.Ccw = !node.Clockwise; return;
      case Node::FaceSet: faceSet(node, state); return;
      case Node::Cube: writeBox(node.Size, target(node, state)); return;
      case Node::Cylinder:
        writeCylinder(node.Radius, node.Height, node.Parts & Sides, node.Parts & Top, node.Parts & Bottom,
                      target(node, state));
        return;
      case Node::Cone:
        writeCone(node.Radius, node.Height, node.Parts & Sides, node.Parts & Bottom, target(node, state));
        return;
      case Node::Sphere: writeSphere(node.Radius, target(node, state)); return;
      case Node::Undrawn: Notes.add(node.Line, node.TypeName + " is not drawn"); return;
      case Node::Other: return;
    }
  }

 private:
  void children(const Node& node, State& state, int depth) {
    for (const NodePtr& child : node.Children) visit(*child, state, depth + 1);
  }

  const Material& surface(const State& state) const {
    static const Material plain;
    return state.Materials ? state.Materials->Surface : plain;
  }

  PrimitiveTarget target(const Node& node, const State& state) {
    return PrimitiveTarget{state.M, surface(state), Work, Out, node.Line};
  }

  void faceSet(const Node& node, const State& state) {
    static const std::vector<float> noPoints;
    FaceSet faces;
    faces.Points = state.Coordinates ? &state.Coordinates->Values : &noPoints;
    faces.CoordIndex = &node.CoordIndex;
    faces.Normals = bound(state.Normals, state.NormalBind, node.NormalIndex, true);
    // One material a face or vertex: their diffuse colours colour the mesh.
    if (state.Materials && state.Materials->Values.size() > 3)
      faces.Colours = bound(state.Materials, state.MaterialBind, node.MaterialIndex, false);
    faces.Ccw = state.Ccw;
    faces.Line = node.Line;
    writeFaceSet(faces, state.M, surface(state), Work, Out);
  }

  Model& Out;
  Budget& Work;
  Warnings& Notes;
};

}  // namespace

void readVrml1(std::string_view text, Budget& budget, Model& model, Warnings& warnings) {
  Parser parser(text);
  const std::vector<NodePtr> roots = parser.parseFile();
  std::map<const Node*, size_t> memo;
  size_t nodes = 0;
  for (const NodePtr& root : roots) {
    nodes = std::min(budget.nodeCap(), nodes + expandedNodes(*root, 0, memo, budget.nodeCap()));
    budget.expansion(nodes, root->Line);
  }
  Flattener flattener(model, budget, warnings);
  State state;
  for (const NodePtr& root : roots) flattener.visit(*root, state, 0);
}

}  // namespace vrml
