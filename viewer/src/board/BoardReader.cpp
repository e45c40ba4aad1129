#include "board/BoardReader.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "board/BoardTags.h"
#include "xml/ExpatLoop.h"

using namespace BoardTag;

namespace {

// Longest piece of character data that is read; longer pieces are cut.
constexpr int MaxText = 255;

// Integer conversion of a terminated text with atoi's rules: leading white
// space, optional sign, digits up to the first other character, 0 when there
// are none. Values beyond the int range are clamped instead of wrapping.
int toInt(const char* text) {
  long value = std::strtol(text, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

double toReal(const char* text) { return std::atof(text); }

// Copies a piece of text into a 256-byte field, cut to 255 bytes.
void copyField(char (&field)[256], const char* text, int length) {
  std::memcpy(field, text, static_cast<size_t>(length));
  field[length] = '\0';
}

}  // namespace

BoardReader::BoardReader() : Path(Empty) {}

BoardReader::~BoardReader() { delete Root; }

bool BoardReader::parse(CXMLImportStream& stream) {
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
  // Beyond the tracked depth nothing is read; the element is only counted.
  if (Path.depth() >= ElementPath::MaxDepth || !Path.tracked()) {
    Path.push(Unlisted);
    return;
  }
  const int32_t id = boardElementId(name);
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
  if (length > MaxText) length = MaxText;
  if (length < 0) return;

  char text[MaxText + 1];
  auto value = [&]() -> const char* {
    std::memcpy(text, characters, static_cast<size_t>(length));
    text[length] = '\0';
    return text;
  };

  switch (parent) {
    case Board:
      if (child == Name && depth == 2) static_cast<CXMLBoard*>(Current)->setName(characters, length);
      return;
    case Wires: {
      CXMLWire* wire = static_cast<CXMLWire*>(Current);
      switch (child) {
        case X1: wire->X1 = toInt(value()); return;
        case Y1: wire->Y1 = toInt(value()); return;
        case X2: wire->X2 = toInt(value()); return;
        case Y2: wire->Y2 = toInt(value()); return;
        case Layer: wire->Layer = toInt(value()); return;
        case Width: wire->Width = toInt(value()); return;
        default: return;
      }
    }
    case Layers: {
      CXMLLayer* layer = static_cast<CXMLLayer*>(Current);
      if (child == Color) layer->Color = toInt(value());
      else if (child == Number) layer->Number = toInt(value());
      return;
    }
    case Area: {
      CXMLArea* area = static_cast<CXMLArea*>(Current);
      switch (child) {
        case X1: area->X1 = toInt(value()); return;
        case Y1: area->Y1 = toInt(value()); return;
        case X2: area->X2 = toInt(value()); return;
        case Y2: area->Y2 = toInt(value()); return;
        default: return;
      }
    }
    case Vias: {
      CXMLVia* via = static_cast<CXMLVia*>(Current);
      switch (child) {
        case X: via->X = toInt(value()); return;
        case Y: via->Y = toInt(value()); return;
        case Diameter: via->Diameter = toInt(value()); return;
        case Drill: via->Drill = toInt(value()); return;
        case Shape: via->Shape = toInt(value()); return;
        default: return;
      }
    }
    case Elements: {
      CXMLElement* element = static_cast<CXMLElement*>(Current);
      switch (child) {
        case X: element->X = toInt(value()); return;
        case Y: element->Y = toInt(value()); return;
        case Name: copyField(element->Name, characters, length); return;
        case Value: copyField(element->Value, characters, length); return;
        case Angle: element->Angle = toReal(value()); return;
        case Mirror: element->Mirror = toInt(value()); return;
        default: return;
      }
    }
    case Package:
      if (child == Name) copyField(static_cast<CXMLPackage*>(Current)->Name, characters, length);
      return;
    case Pad: {
      CXMLPad* pad = static_cast<CXMLPad*>(Current);
      switch (child) {
        case Angle: pad->Angle = toReal(value()); return;
        case Shape: pad->Shape = toInt(value()); return;
        case Drill: pad->Drill = toInt(value()); return;
        case Elongation: pad->Elongation = toInt(value()); return;
        case X: pad->X = toInt(value()); return;
        case Y: pad->Y = toInt(value()); return;
        default: return;
      }
    }
    case Smd: {
      CXMLSmd* smd = static_cast<CXMLSmd*>(Current);
      switch (child) {
        case Angle: smd->Angle = toReal(value()); return;
        case X: smd->X = toInt(value()); return;
        case Y: smd->Y = toInt(value()); return;
        case DX: smd->DX = toInt(value()); return;
        case DY: smd->DY = toInt(value()); return;
        default: return;
      }
    }
    default:
      return;
  }
}
