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

}  // namespace

BoardReader::BoardReader() : Path(Empty) {}

BoardReader::~BoardReader() { delete Root; }

bool BoardReader::parse(CXMLImportStream& stream, ErrorSink* errorSink) {
  delete Root;
  Root = nullptr;
  Path.clear();
  std::memset(Invisible, 0, sizeof Invisible);
  Root = new CXMLWorld();
  Current = Root;
  return runExpatLoop(stream, *this, &Parser, errorSink);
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
    case Wires: {
      CXMLWire* wire = static_cast<CXMLWire*>(Current);
      switch (child) {
        case X1: wire->X1 = number(); return;
        case Y1: wire->Y1 = number(); return;
        case X2: wire->X2 = number(); return;
        case Y2: wire->Y2 = number(); return;
        case Layer: wire->Layer = number(); return;
        case Width: wire->Width = number(); return;
        default: return;
      }
    }
    case Layers: {
      CXMLLayer* layer = static_cast<CXMLLayer*>(Current);
      if (child == Color) layer->Color = number();
      else if (child == Number) layer->Number = number();
      return;
    }
    case Area: {
      CXMLArea* area = static_cast<CXMLArea*>(Current);
      switch (child) {
        case X1: area->X1 = number(); return;
        case Y1: area->Y1 = number(); return;
        case X2: area->X2 = number(); return;
        case Y2: area->Y2 = number(); return;
        default: return;
      }
    }
    case Vias: {
      CXMLVia* via = static_cast<CXMLVia*>(Current);
      switch (child) {
        case X: via->X = number(); return;
        case Y: via->Y = number(); return;
        case Diameter: via->Diameter = number(); return;
        case Drill: via->Drill = number(); return;
        case Shape: via->Shape = number(); return;
        default: return;
      }
    }
    case Elements: {
      CXMLElement* element = static_cast<CXMLElement*>(Current);
      switch (child) {
        case X: element->X = number(); return;
        case Y: element->Y = number(); return;
        case Name: copyField(element->Name, Text); return;
        case Value: copyField(element->Value, Text); return;
        case Angle: element->Angle = angle(); return;
        case Mirror: element->Mirror = number(); return;
        default: return;
      }
    }
    case Package:
      if (child == Name) copyField(static_cast<CXMLPackage*>(Current)->Name, Text);
      return;
    case Pad: {
      CXMLPad* pad = static_cast<CXMLPad*>(Current);
      switch (child) {
        case Angle: pad->Angle = angle(); return;
        case Shape: pad->Shape = number(); return;
        case Drill: pad->Drill = number(); return;
        case Elongation: pad->Elongation = number(); return;
        case X: pad->X = number(); return;
        case Y: pad->Y = number(); return;
        default: return;
      }
    }
    case Smd: {
      CXMLSmd* smd = static_cast<CXMLSmd*>(Current);
      switch (child) {
        case Angle: smd->Angle = angle(); return;
        case X: smd->X = number(); return;
        case Y: smd->Y = number(); return;
        case DX: smd->DX = number(); return;
        case DY: smd->DY = number(); return;
        default: return;
      }
    }
    default:
      return;
  }
}
