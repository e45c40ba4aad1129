#include "board/BoardReader.h"

#include <cstring>

#include "board/BoardTags.h"
#include "board/BoardValues.h"
#include "xml/ExpatLoop.h"

using namespace BoardTag;

namespace {

// Copies the text without its surrounding white space into a 256-byte field.
void copyField(char (&field)[256], const XMLText& text) { text.copyTrimmed(field, sizeof field); }

// True for the ids of elements that make objects (when they have an owner).
inline bool isObjectId(int32_t id) {
  return (id >= Board && id <= Area) || id == Elements || id == Package || id == Pad || id == Smd;
}

// A whole-number field of a board object and the tag whose text sets it.
template <typename T>
struct NumberField {
  int32_t tag;
  int T::*field;
};

constexpr NumberField<CXMLWire> kWireNumbers[] = {{X1, &CXMLWire::X1}, {Y1, &CXMLWire::Y1}, {X2, &CXMLWire::X2},
                                                   {Y2, &CXMLWire::Y2}, {Layer, &CXMLWire::Layer},
                                                   {Width, &CXMLWire::Width}};
constexpr NumberField<CXMLLayer> kLayerNumbers[] = {{Color, &CXMLLayer::Color}, {Number, &CXMLLayer::Number}};
constexpr NumberField<CXMLArea> kAreaNumbers[] = {
    {X1, &CXMLArea::X1}, {Y1, &CXMLArea::Y1}, {X2, &CXMLArea::X2}, {Y2, &CXMLArea::Y2}};
constexpr NumberField<CXMLVia> kViaNumbers[] = {{X, &CXMLVia::X},
                                                {Y, &CXMLVia::Y},
                                                {Diameter, &CXMLVia::Diameter},
                                                {Drill, &CXMLVia::Drill},
                                                {Shape, &CXMLVia::Shape}};
constexpr NumberField<CXMLElement> kElementNumbers[] = {
    {X, &CXMLElement::X}, {Y, &CXMLElement::Y}, {Mirror, &CXMLElement::Mirror}};
constexpr NumberField<CXMLPad> kPadNumbers[] = {{Shape, &CXMLPad::Shape}, {Drill, &CXMLPad::Drill},
                                                {Elongation, &CXMLPad::Elongation}, {X, &CXMLPad::X},
                                                {Y, &CXMLPad::Y}};
constexpr NumberField<CXMLSmd> kSmdNumbers[] = {
    {X, &CXMLSmd::X}, {Y, &CXMLSmd::Y}, {DX, &CXMLSmd::DX}, {DY, &CXMLSmd::DY}};

// Stores number() (the element's text, bounded) in the field of object that
// tag sets; a tag that sets none of its fields is ignored.
template <typename T, size_t N, typename Number>
void storeNumber(T& object, const NumberField<T> (&fields)[N], int32_t tag, const Number& number) {
  for (const NumberField<T>& f : fields)
    if (f.tag == tag) {
      object.*f.field = number();
      return;
    }
}

}  // namespace

BoardReader::BoardReader() : Path(Empty) {}

BoardReader::~BoardReader() { delete Root; }

Status BoardReader::parse(CXMLImportStream& stream) {
  delete Root;
  Root = nullptr;
  Path.clear();
  std::memset(Invisible, 0, sizeof Invisible);
  Root = new CXMLWorld();
  Current = Root;
  return runExpatLoop(stream, *this, &Parser);
}

void BoardReader::open(CXMLObject* object, int32_t id) {
  Current = object;
  Path.push(id);
}

void BoardReader::startElement(const char* name, const char**) {
  Text.clear();
  // Beyond the tracked depth nothing is read; the element is only counted.
  if (Path.depth() >= ElementPath::MaxDepth || !Path.tracked()) {
    Path.push(Unlisted);
    return;
  }
  const int32_t id = lookupBoardTag(name);
  CXMLBoard* board = Root->Board;
  switch (id) {
    case Board: {
      CXMLBoard* created = new CXMLBoard(Current);
      Root->retire(Root->Board);
      Root->Board = created;
      open(created, Board);
      return;
    }
    case Wires:
    case Vias: {
      const bool inBoard = id == Wires && Path.is(Board);
      const bool inSignal = Path.is(Board, Signals);
      if (!inBoard && !inSignal) {
        // Invisible here: its children count as the enclosing element's.
        ++Invisible[Path.depth()];
        return;
      }
      if (!board || (inSignal && board->Signals.count() == 0)) break;  // no owner
      if (id == Vias) {
        CXMLVia* via = new CXMLVia(Current);
        board->Signals.last()->Vias.append(via);
        open(via, Vias);
      } else {
        CXMLWire* wire = new CXMLWire(Current);
        if (inBoard)
          board->Wires.append(wire);
        else
          board->Signals.last()->Wires.append(wire);
        open(wire, Wires);
      }
      return;
    }
    case Signals:
      if (!board) break;
      {
        CXMLSignal* signal = new CXMLSignal(Current);
        board->Signals.append(signal);
        open(signal, Signals);
      }
      return;
    case Layers:
      if (!board) break;
      {
        CXMLLayer* layer = new CXMLLayer(Current);
        board->Layers.append(layer);
        open(layer, Layers);
      }
      return;
    case Area:
      if (!board) break;
      {
        CXMLArea* area = new CXMLArea(Current);
        Root->retire(board->Area);
        board->Area = area;
        open(area, Area);
      }
      return;
    case Elements:
      if (!board) break;
      {
        CXMLElement* element = new CXMLElement(Current);
        board->Elements.append(element);
        open(element, Elements);
      }
      return;
    case Package:
      if (!board || board->Elements.count() == 0) break;
      {
        CXMLElement* element = board->Elements.last();
        CXMLPackage* package = new CXMLPackage(Current);
        Root->retire(element->Package);
        element->Package = package;
        open(package, Package);
      }
      return;
    case Pad:
    case Smd: {
      if (!board || board->Elements.count() == 0) break;
      CXMLPackage* package = board->Elements.last()->Package;
      if (!package) break;
      if (id == Pad) {
        CXMLPad* pad = new CXMLPad(Current);
        package->Pads.append(pad);
        open(pad, Pad);
      } else {
        CXMLSmd* smd = new CXMLSmd(Current);
        package->Smds.append(smd);
        open(smd, Smd);
      }
      return;
    }
    default:
      // A value element, or an unlisted one; either keeps the path balanced.
      Path.push(id);
      return;
  }
  // An object element without an owner: skipped. It is recorded as unlisted,
  // so its end tag stays balanced and nothing inside it is read as its values.
  Path.push(Unlisted);
}

void BoardReader::endElement(const char*) {
  Text.clear();
  // expat reports end tags in the reverse order of their start tags, so the
  // element closing now is the innermost open one: an uncounted deep element,
  // an invisible WIRES or VIAS, or the innermost entry of the path.
  if (!Path.tracked()) {
    Path.pop();
    return;
  }
  uint32_t& invisible = Invisible[Path.depth()];
  if (invisible > 0) {
    --invisible;
    return;
  }
  switch (Path.top()) {
    case Board:
    case Wires:
    case Vias:
    case Signals:
    case Layers:
    case Area:
    case Elements:
    case Package:
    case Pad:
    case Smd:
      // Entries with these ids are pushed only by elements that made an object.
      if (Current->Parent) Current = Current->Parent;
      break;
    default:
      break;
  }
  Path.pop();
}

void BoardReader::characterData(const char* characters, int length) {
  // Only text directly inside a value element that sits in an object element
  // can match a rule; the path decides before anything is copied.
  const int depth = Path.depth();
  if (depth < 2 || !Path.tracked()) return;
  const int32_t child = Path.at(depth - 1);
  const int32_t parent = Path.at(depth - 2);
  if (child == Unlisted || isObjectId(child) || !isObjectId(parent)) return;

  // The whole text of the element so far decides, not just this piece.
  Text.append(characters, length);
  // Every number is stored through these two, which bound it (BoardValues.h).
  const auto number = [&] { return boardNumber(child, Text.toInt()); };
  const auto angle = [&] { return boardAngle(Text.toReal()); };

  switch (parent) {
    case Board:
      if (child == Name && depth == 2) {
        size_t nameLength = 0;
        const char* name = Text.trimmed(nameLength);
        static_cast<CXMLBoard*>(Current)->setName(name, nameLength);
      }
      return;
    case Signals:
      if (child == Name) {
        size_t nameLength = 0;
        const char* name = Text.trimmed(nameLength);
        static_cast<CXMLSignal*>(Current)->Name.assign(name, nameLength);
      }
      return;
    case Wires:
      storeNumber(*static_cast<CXMLWire*>(Current), kWireNumbers, child, number);
      return;
    case Layers:
      storeNumber(*static_cast<CXMLLayer*>(Current), kLayerNumbers, child, number);
      return;
    case Area:
      storeNumber(*static_cast<CXMLArea*>(Current), kAreaNumbers, child, number);
      return;
    case Vias:
      storeNumber(*static_cast<CXMLVia*>(Current), kViaNumbers, child, number);
      return;
    case Elements: {
      CXMLElement* element = static_cast<CXMLElement*>(Current);
      if (child == Name) copyField(element->Name, Text);
      else if (child == Value) copyField(element->Value, Text);
      else if (child == Angle) element->Angle = angle();
      else storeNumber(*element, kElementNumbers, child, number);
      return;
    }
    case Package:
      if (child == Name) copyField(static_cast<CXMLPackage*>(Current)->Name, Text);
      return;
    case Pad: {
      CXMLPad* pad = static_cast<CXMLPad*>(Current);
      if (child == Angle) pad->Angle = angle();
      else storeNumber(*pad, kPadNumbers, child, number);
      return;
    }
    case Smd: {
      CXMLSmd* smd = static_cast<CXMLSmd*>(Current);
      if (child == Angle) smd->Angle = angle();
      else storeNumber(*smd, kSmdNumbers, child, number);
      return;
    }
    default:
      return;
  }
}
