#include "vrml/VrmlModel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>

namespace vrml {

size_t Model::triangleCount() const {
  size_t count = 0;
  for (const Mesh& mesh : Meshes) count += mesh.triangleCount();
  return count;
}

namespace {

// Nested nodes deeper than this are refused: no real model comes close.
constexpr int MaxDepth = 100;

struct ParseError : std::runtime_error {
  ParseError(size_t line, const std::string& why) : std::runtime_error(why), Line(line) {}
  size_t Line;
};

enum class Tok { Word, Number, String, LBrace, RBrace, LBracket, RBracket, End };

class Lexer {
 public:
  explicit Lexer(std::string_view text) : Text(text) { advance(); }

  Tok kind() const { return Kind; }
  std::string_view text() const { return Value; }
  double number() const { return Number; }
  size_t line() const { return TokenLine; }
  [[noreturn]] void fail(const std::string& why) const { throw ParseError(TokenLine, why); }

  void advance() {
    skipSpace();
    TokenLine = Line;
    if (Pos >= Text.size()) {
      Kind = Tok::End;
      Value = {};
      return;
    }
    const char c = Text[Pos];
    switch (c) {
      case '{': single(Tok::LBrace); return;
      case '}': single(Tok::RBrace); return;
      case '[': single(Tok::LBracket); return;
      case ']': single(Tok::RBracket); return;
      case '"': {
        size_t end = Pos + 1;
        while (end < Text.size() && Text[end] != '"') {
          if (Text[end] == '\\') ++end;
          else if (Text[end] == '\n') ++Line;
          ++end;
        }
        if (end >= Text.size()) fail("unterminated string");
        Kind = Tok::String;
        Value = Text.substr(Pos + 1, end - Pos - 1);
        Pos = end + 1;
        return;
      }
      default: break;
    }
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) fail("unexpected control character");
    size_t end = Pos;
    while (end < Text.size()) {
      const unsigned char d = static_cast<unsigned char>(Text[end]);
      if (d <= ' ' || d == ',' || d == '{' || d == '}' || d == '[' || d == ']' || d == '"' || d == '#' || d == 0x7f)
        break;
      ++end;
    }
    Value = Text.substr(Pos, end - Pos);
    Pos = end;
    if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
      const char* first = Value.data();
      const char* last = first + Value.size();
      if (*first == '+') ++first;
      const auto result = std::from_chars(first, last, Number);
      if (result.ec != std::errc() || result.ptr != last || !std::isfinite(Number) || std::fabs(Number) > 1e9)
        fail("bad number '" + std::string(Value) + "'");
      Kind = Tok::Number;
    } else {
      Kind = Tok::Word;
    }
  }

 private:
  void single(Tok kind) {
    Kind = kind;
    Value = Text.substr(Pos, 1);
    ++Pos;
  }
  void skipSpace() {
    while (Pos < Text.size()) {
      const char c = Text[Pos];
      if (c == '\n') {
        ++Line;
        ++Pos;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == ',') {
        ++Pos;
      } else if (c == '#') {
        while (Pos < Text.size() && Text[Pos] != '\n') ++Pos;
      } else {
        break;
      }
    }
  }

  std::string_view Text;
  size_t Pos = 0;
  size_t Line = 1;
  size_t TokenLine = 1;
  Tok Kind = Tok::End;
  std::string_view Value;
  double Number = 0;
};

struct Node;
using NodePtr = std::shared_ptr<Node>;

// Every node type we use, in one record; fields of other types stay unused.
struct Node {
  enum Type { Transform, Group, Shape, Appearance, MaterialNode, FaceSet, Coordinate, Normal, Other } Kind = Other;
  double Translation[3] = {0, 0, 0}, Center[3] = {0, 0, 0}, Scale[3] = {1, 1, 1};
  double Rotation[4] = {0, 0, 1, 0}, ScaleOrientation[4] = {0, 0, 1, 0};
  std::vector<NodePtr> Children;
  NodePtr AppearanceNode, Geometry, MaterialRef, Coord, NormalRef;
  vrml::Material Surface;
  std::vector<int32_t> CoordIndex, NormalIndex;
  bool NormalPerVertex = true, Ccw = true;
  std::vector<float> Values;  // Coordinate points or Normal vectors
};

class Parser {
 public:
  explicit Parser(std::string_view text) : L(text) {}

  std::vector<NodePtr> parseFile() {
    std::vector<NodePtr> roots;
    while (L.kind() != Tok::End) {
      if (L.kind() == Tok::Word && (L.text() == "ROUTE")) {
        for (int i = 0; i < 4 && L.kind() != Tok::End; ++i) L.advance();
        continue;
      }
      if (L.kind() == Tok::Word && (L.text() == "PROTO" || L.text() == "EXTERNPROTO"))
        L.fail("PROTO is not supported");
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
    if (L.text() == "NULL") {
      L.advance();
      return nullptr;
    }
    if (L.text() == "USE") {
      L.advance();
      if (L.kind() != Tok::Word) L.fail("expected a name after USE");
      auto found = Defined.find(std::string(L.text()));
      if (found == Defined.end()) L.fail("USE of undefined name '" + std::string(L.text()) + "'");
      L.advance();
      return found->second;
    }
    std::string defName;
    if (L.text() == "DEF") {
      L.advance();
      if (L.kind() != Tok::Word) L.fail("expected a name after DEF");
      defName = std::string(L.text());
      L.advance();
      if (L.kind() != Tok::Word) L.fail("expected a node after DEF " + defName);
    }
    auto node = std::make_shared<Node>();
    const std::string_view type = L.text();
    if (type == "Transform") node->Kind = Node::Transform;
    else if (type == "Group" || type == "Collision" || type == "Anchor" || type == "Billboard") node->Kind = Node::Group;
    else if (type == "Shape") node->Kind = Node::Shape;
    else if (type == "Appearance") node->Kind = Node::Appearance;
    else if (type == "Material") node->Kind = Node::MaterialNode;
    else if (type == "IndexedFaceSet") node->Kind = Node::FaceSet;
    else if (type == "Coordinate") node->Kind = Node::Coordinate;
    else if (type == "Normal") node->Kind = Node::Normal;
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
  float fraction() {
    double v = 0;
    numbers(&v, 1);
    return static_cast<float>(std::clamp(v, 0.0, 1.0));
  }
  void colour(float* out) {
    double v[3];
    numbers(v, 3);
    for (int i = 0; i < 3; ++i) out[i] = static_cast<float>(std::clamp(v[i], 0.0, 1.0));
  }
  bool boolean() {
    if (L.kind() != Tok::Word || (L.text() != "TRUE" && L.text() != "FALSE")) L.fail("expected TRUE or FALSE");
    const bool value = L.text() == "TRUE";
    L.advance();
    return value;
  }
  // [ n n n ... ] or a single value.
  template <class T>
  void list(std::vector<T>& out) {
    if (L.kind() != Tok::LBracket) {
      if (L.kind() != Tok::Number) L.fail("expected a number");
      out.push_back(static_cast<T>(L.number()));
      L.advance();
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
  void children(std::vector<NodePtr>& out, int depth) {
    if (L.kind() != Tok::LBracket) {
      if (NodePtr node = parseNode(depth + 1)) out.push_back(node);
      return;
    }
    L.advance();
    while (L.kind() != Tok::RBracket) {
      if (L.kind() == Tok::End) L.fail("expected ']'");
      if (NodePtr node = parseNode(depth + 1)) out.push_back(node);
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
        if (field == "coordIndex") return indices(node.CoordIndex);
        if (field == "normalIndex") return indices(node.NormalIndex);
        if (field == "normalPerVertex") { node.NormalPerVertex = boolean(); return; }
        if (field == "ccw") { node.Ccw = boolean(); return; }
        break;
      case Node::Coordinate:
        if (field == "point") return list(node.Values);
        break;
      case Node::Normal:
        if (field == "vector") return list(node.Values);
        break;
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
          if (L.kind() == Tok::Word && L.text() != "TRUE" && L.text() != "FALSE") parseNode(depth + 1);
          else L.advance();
        }
        L.advance();
        return;
      }
      case Tok::Word:
        if (L.text() == "TRUE" || L.text() == "FALSE") {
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

// Column-major-free plain 3x4 affine matrix: rows of [m00 m01 m02 t].
struct Affine {
  double M[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

  static Affine translation(const double* t) {
    Affine a;
    for (int i = 0; i < 3; ++i) a.M[i][3] = t[i];
    return a;
  }
  static Affine scaling(const double* s) {
    Affine a;
    for (int i = 0; i < 3; ++i) a.M[i][i] = s[i];
    return a;
  }
  static Affine rotation(const double* r, double sign = 1) {
    Affine a;
    double x = r[0], y = r[1], z = r[2];
    const double length = std::sqrt(x * x + y * y + z * z);
    if (length <= 0) return a;
    x /= length, y /= length, z /= length;
    const double angle = sign * r[3], c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    const double m[3][3] = {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                            {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                            {t * x * z - s * y, t * y * z + s * x, t * z * z + c}};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) a.M[i][j] = m[i][j];
    return a;
  }
  Affine operator*(const Affine& b) const {
    Affine r;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 4; ++j) {
        double v = j == 3 ? M[i][3] : 0;
        for (int k = 0; k < 3; ++k) v += M[i][k] * b.M[k][j];
        r.M[i][j] = v;
      }
    }
    return r;
  }
  double determinant() const {
    return M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) - M[0][1] * (M[1][0] * M[2][2] - M[1][2] * M[2][0]) +
           M[0][2] * (M[1][0] * M[2][1] - M[1][1] * M[2][0]);
  }
};

class Flattener {
 public:
  Flattener(Model& model, size_t maxVertices) : Out(model), MaxVertices(maxVertices) {}

  void visit(const Node& node, const Affine& transform, int depth) {
    if (depth > MaxDepth) throw ParseError(0, "nodes nested too deeply");
    switch (node.Kind) {
      case Node::Transform: {
        const double minusCenter[3] = {-node.Center[0], -node.Center[1], -node.Center[2]};
        const Affine local = Affine::translation(node.Translation) * Affine::translation(node.Center) *
                             Affine::rotation(node.Rotation) * Affine::rotation(node.ScaleOrientation) *
                             Affine::scaling(node.Scale) * Affine::rotation(node.ScaleOrientation, -1) *
                             Affine::translation(minusCenter);
        const Affine combined = transform * local;
        for (const NodePtr& child : node.Children)
          if (child) visit(*child, combined, depth + 1);
        return;
      }
      case Node::Group:
        for (const NodePtr& child : node.Children)
          if (child) visit(*child, transform, depth + 1);
        return;
      case Node::Shape:
        if (node.Geometry && node.Geometry->Kind == Node::FaceSet) shape(node, transform);
        return;
      default:
        return;
    }
  }

 private:
  void shape(const Node& node, const Affine& m) {
    const Node& faces = *node.Geometry;
    if (!faces.Coord || faces.Coord->Kind != Node::Coordinate) return;
    const std::vector<float>& points = faces.Coord->Values;
    const size_t pointCount = points.size() / 3;
    const std::vector<float>* normals =
        faces.NormalRef && faces.NormalRef->Kind == Node::Normal ? &faces.NormalRef->Values : nullptr;
    const size_t normalCount = normals ? normals->size() / 3 : 0;
    Mesh mesh;
    if (node.AppearanceNode && node.AppearanceNode->MaterialRef &&
        node.AppearanceNode->MaterialRef->Kind == Node::MaterialNode)
      mesh.Surface = node.AppearanceNode->MaterialRef->Surface;
    // Normals go through the inverse transpose of the linear part, which is
    // the cofactor matrix up to a positive or negative factor.
    double cof[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
        cof[i][j] = m.M[i1][j1] * m.M[i2][j2] - m.M[i1][j2] * m.M[i2][j1];
      }
    const double det = m.determinant();
    const bool flip = (det < 0) != !faces.Ccw;
    const std::vector<int32_t>& index = faces.CoordIndex;
    size_t triangles = 0, run = 0;
    for (size_t i = 0; i <= index.size(); ++i) {
      if (i < index.size() && index[i] >= 0) {
        ++run;
        continue;
      }
      triangles += run > 2 ? run - 2 : 0;
      run = 0;
    }
    Vertices += 3 * triangles;
    if (Vertices > MaxVertices) throw ParseError(0, "model too large");
    mesh.Positions.reserve(9 * triangles);
    mesh.Normals.reserve(9 * triangles);
    size_t faceStart = 0, faceNumber = 0;
    for (size_t i = 0; i <= index.size(); ++i) {
      if (i < index.size() && index[i] >= 0) continue;
      const size_t count = i - faceStart;
      for (size_t k = 1; k + 1 < count; ++k) {
        size_t corner[3] = {faceStart, faceStart + k, faceStart + k + 1};
        if (flip) std::swap(corner[1], corner[2]);
        float p[3][3];
        for (int c = 0; c < 3; ++c) {
          const int32_t v = index[corner[c]];
          if (static_cast<size_t>(v) >= pointCount) throw ParseError(0, "coordIndex out of range");
          const float* src = &points[3 * static_cast<size_t>(v)];
          for (int r = 0; r < 3; ++r)
            p[c][r] = static_cast<float>((m.M[r][0] * src[0] + m.M[r][1] * src[1] + m.M[r][2] * src[2] + m.M[r][3]) *
                                         MillimetresPerUnit);
        }
        // The face's own normal, used where the file gives none.
        const float e1[3] = {p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
        const float e2[3] = {p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
        float flat[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
        normalise(flat);
        for (int c = 0; c < 3; ++c) {
          mesh.Positions.insert(mesh.Positions.end(), p[c], p[c] + 3);
          float n[3] = {flat[0], flat[1], flat[2]};
          long which = -1;
          if (normals) {
            if (faces.NormalPerVertex)
              which = faces.NormalIndex.empty() ? index[corner[c]]
                      : corner[c] < faces.NormalIndex.size() ? faces.NormalIndex[corner[c]] : -1;
            else
              which = faces.NormalIndex.empty() ? static_cast<long>(faceNumber)
                      : faceNumber < faces.NormalIndex.size() ? faces.NormalIndex[faceNumber] : -1;
          }
          if (which >= 0 && static_cast<size_t>(which) < normalCount) {
            const float* src = &(*normals)[3 * static_cast<size_t>(which)];
            for (int r = 0; r < 3; ++r)
              n[r] = static_cast<float>((cof[r][0] * src[0] + cof[r][1] * src[1] + cof[r][2] * src[2]) *
                                        (det < 0 ? -1 : 1) * (faces.Ccw ? 1 : -1));
            normalise(n);
          }
          mesh.Normals.insert(mesh.Normals.end(), n, n + 3);
        }
      }
      faceStart = i + 1;
      ++faceNumber;
    }
    if (!mesh.Positions.empty()) Out.Meshes.push_back(std::move(mesh));
  }

  static void normalise(float* v) {
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length > 0) {
      v[0] /= length, v[1] /= length, v[2] /= length;
    } else {
      v[0] = v[1] = 0, v[2] = 1;
    }
  }

  Model& Out;
  size_t MaxVertices;
  size_t Vertices = 0;
};

}  // namespace

ReadResult readModel(std::string_view bytes, size_t maxVertices) {
  ReadResult result;
  try {
    if (bytes.substr(0, 10) != "#VRML V2.0") throw ParseError(1, "not a VRML 2.0 file");
    Parser parser(bytes);
    const std::vector<NodePtr> roots = parser.parseFile();
    Flattener flattener(result.Data, maxVertices);
    for (const NodePtr& root : roots) flattener.visit(*root, Affine(), 0);
    bool any = false;
    for (const Mesh& mesh : result.Data.Meshes)
      for (size_t i = 0; i < mesh.Positions.size(); i += 3)
        for (size_t a = 0; a < 3; ++a) {
          const float v = mesh.Positions[i + a];
          result.Data.Min[a] = any ? std::min(result.Data.Min[a], v) : v;
          result.Data.Max[a] = any ? std::max(result.Data.Max[a], v) : v;
          any = any || a == 2;
        }
    result.Ok = true;
  } catch (const ParseError& error) {
    result.Data = Model();
    result.Line = error.Line;
    result.Message = (error.Line ? "line " + std::to_string(error.Line) + ": " : std::string()) + error.what();
  } catch (const std::bad_alloc&) {
    result.Data = Model();
    result.Message = "out of memory";
  }
  return result;
}

}  // namespace vrml
