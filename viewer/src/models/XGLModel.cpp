#include "models/XGLModel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "models/XGLTags.h"
#include "xml/ExpatLoop.h"
#include "xml/XMLStream.h"

using namespace XGLTag;

namespace {

// atoi's rules (leading white space, optional sign, decimal digits up to the
// first other character, 0 when there are none), with values beyond the int
// range clamped instead of wrapping. Written out because it runs for every
// reference of every face.
int toInt(const char* text) {
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  long long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    if (value > 2147483648LL) value = 2147483648LL;  // already out of range
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// Takes the id from the element's first attribute, whatever its name; an
// element without attributes keeps the id it has.
void readId(const char** attributes, int& id) {
  if (attributes && attributes[0] && attributes[1]) id = toInt(attributes[1]);
}

// Every real of a model file is stored through here: NaN and infinities
// become 0 and the rest is clamped to +-kModelRealLimit, so that positions,
// sizes, angles and colours stay finite through the drawing's arithmetic and
// within single precision.
constexpr double kModelRealLimit = 1e6;  // model units: a kilometre

double modelReal(double value) {
  if (!std::isfinite(value)) return 0;
  return std::clamp(value, -kModelRealLimit, kModelRealLimit);
}

void setVector(XGLVector& vector, const double value[3]) {
  vector.X = modelReal(value[0]);
  vector.Y = modelReal(value[1]);
  vector.Z = modelReal(value[2]);
}

void setTriple(double (&field)[3], const double value[3]) {
  field[0] = modelReal(value[0]);
  field[1] = modelReal(value[1]);
  field[2] = modelReal(value[2]);
}

// Corner index 0-2 of an FV1/FV2/FV3 id, or -1 for any other id.
int cornerOf(int32_t id) {
  switch (id) {
    case FV1:
      return 0;
    case FV2:
      return 1;
    case FV3:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

XGLModel::XGLModel() : Path(Empty) { copyText(Name, sizeof Name, "name"); }

XGLModel::~XGLModel() {
  deleteAll(Objects);
  deleteAll(Meshes);
  deleteAll(Texts);
}

Status XGLModel::load(const char* name, const AssetFolders& folders) {
  if (!name) return Status::failure("no model name");
  if (strnlen(name, MaxNameLength + 1) > MaxNameLength) return Status::failure("the model name is too long");
  char fileName[256];
  std::snprintf(fileName, sizeof fileName, "%s.xgl", name);
  const std::string path = folders.find(fileName);
  if (path.empty()) return Status::failure(std::string("no model file ") + fileName);

  std::unique_ptr<CXMLStreamFromFile> stream(new CXMLStreamFromFile());
  if (!stream->open(path.c_str(), nullptr)) return Status::failure(path + ": the file cannot be opened");

  Path.clear();
  copyText(Name, sizeof Name, name);
  // A malformed document only ends the reading early: the model keeps what
  // was read before the error.
  runExpatLoop(*stream, *this, &Parser);
  return Status();
}

void XGLModel::startElement(const char* name, const char** attributes) {
  // A value is the text between two tags; it starts anew at every tag.
  Text.clear();
  const int32_t id = lookupXGLTag(name);
  if (id == Empty) return;
  // Elements beyond the tracked depth are only counted, so that their end
  // tags keep the path balanced; they create nothing.
  const bool tracked = Path.tracked() && Path.depth() < ElementPath::MaxDepth;
  Path.push(id);
  if (!tracked) return;

  // Records that belong to a mesh are skipped while there is none.
  XGLMesh* mesh = Meshes.count() ? Meshes.last() : nullptr;
  switch (id) {
    case Mesh: {
      XGLMesh* created = new XGLMesh();
      readId(attributes, created->Id);
      Meshes.append(created);
      break;
    }
    case P:
    case N: {
      if (!mesh) break;
      XGLVector* vector = new XGLVector();
      readId(attributes, vector->Id);
      (id == P ? mesh->Points : mesh->Normals).append(vector);
      break;
    }
    case Mat: {
      if (!mesh) break;
      XGLMaterial* material = new XGLMaterial();
      readId(attributes, material->Id);
      mesh->Materials.append(material);
      break;
    }
    case F:
      if (mesh) mesh->Faces.append(new XGLFace());
      break;
    case Object:
      Objects.append(new XGLObject());
      break;
    case XGLTag::Text:
      Texts.append(new XGLText());
      break;
    default:
      break;
  }
}

void XGLModel::endElement(const char* name) {
  Text.clear();
  if (lookupXGLTag(name) != Empty) Path.pop();
}

void XGLModel::characterData(const char* characters, int length) {
  // Every value sits at least three levels deep; the rest (white space
  // between elements, most of the file) is dropped without a copy.
  if (!Path.tracked() || Path.depth() < 3) return;
  const int32_t leaf = Path.top();
  switch (leaf) {
    case P:
    case N:
    case PRef:
    case NRef:
    case MatRef:
    case MeshRef:
    case Position:
    case Amb:
    case Diff:
    case Alpha:
    case T:
    case Loc:
    case Rot:
    case Size:
    case Color:
      // expat may report one text in several pieces (at line breaks, entity
      // references and chunk ends): each value is converted from the whole
      // of its text so far, so the last piece leaves the complete value.
      Text.append(characters, length);
      storeValue();
      break;
    default:
      break;
  }
}

void XGLModel::storeValue() {
  const int32_t leaf = Path.top();
  double triple[3];
  switch (leaf) {
    case P:
    case N: {
      if (!Path.is(World, Mesh, leaf) || !Meshes.count()) return;
      ResizeableArray<XGLVector*>& list =
          leaf == P ? Meshes.last()->Points : Meshes.last()->Normals;
      if (list.count() && Text.toTriple(triple)) setVector(*list.last(), triple);
      return;
    }
    case PRef:
    case NRef: {
      const int corner = cornerOf(Path.at(3));
      if (corner < 0 || !Path.is(World, Mesh, F, Path.at(3), leaf) || !Meshes.count()) return;
      ResizeableArray<XGLFace*>& faces = Meshes.last()->Faces;
      if (!faces.count()) return;
      (leaf == PRef ? faces.last()->PointRef : faces.last()->NormalRef)[corner] =
          toInt(Text.text());
      return;
    }
    case MatRef: {
      if (!Path.is(World, Mesh, F, MatRef) || !Meshes.count()) return;
      ResizeableArray<XGLFace*>& faces = Meshes.last()->Faces;
      if (faces.count()) faces.last()->MaterialRef = toInt(Text.text());
      return;
    }
    case MeshRef:
      if (Path.is(World, Object, MeshRef) && Objects.count())
        Objects.last()->MeshRef = toInt(Text.text());
      return;
    case Position:
      if (Path.is(World, Object, Transform, Position) && Objects.count() && Text.toTriple(triple))
        setTriple(Objects.last()->Position, triple);
      return;
    case Amb:
    case Diff:
    case Alpha: {
      if (!Path.is(World, Mesh, Mat, leaf) || !Meshes.count()) return;
      ResizeableArray<XGLMaterial*>& materials = Meshes.last()->Materials;
      if (!materials.count()) return;
      XGLMaterial& material = *materials.last();
      double alpha = 0;
      if (leaf == Alpha) {
        if (Text.firstReal(alpha)) material.Alpha = modelReal(alpha);
      } else if (Text.toTriple(triple))
        setTriple(leaf == Amb ? material.Ambient : material.Diffuse, triple);
      return;
    }
    case T:
    case Loc:
    case Rot:
    case Size:
    case Color: {
      if (!Path.is(World, XGLTag::Text, leaf) || !Texts.count()) return;
      XGLText& text = *Texts.last();
      if (leaf == T) {
        Text.copyTrimmed(text.Text, sizeof text.Text);
        return;
      }
      if (!Text.toTriple(triple)) return;
      setTriple(leaf == Loc    ? text.Location
                : leaf == Rot  ? text.Rotation
                : leaf == Size ? text.Size
                               : text.Color,
                triple);
      return;
    }
    default:
      return;
  }
}
