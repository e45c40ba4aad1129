/*
 * Builds the board file as XML text: outline wires and an area box, layer colours, one SIGNALS
 * block per routed net, and one ELEMENTS block per placed element with its PACKAGE, pads and SMD
 * lands. XmlOut collects the text and tracks the nesting depth for indentation. boardText walks
 * the plan, then the routed nets, then the placed elements, and puts the XML declaration in front
 * of the result.
 */
#include "BoardWriter.h"

#include <algorithm>
#include <cmath>

#include "NumberFormat.h"

namespace {

const double kUnitsPerMillimetre = 10000;

// Converts millimetres to whole file units, rounded to nearest: 1.27 mm gives 12700.
std::string units(double mm) {
  return std::to_string(static_cast<long long>(std::llround(mm * kUnitsPerMillimetre)));
}

// Escapes &, < and > only; every value is written as element text and no attributes are written.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

// Indentation follows depth_, two spaces per level, so each open needs a matching close with the
// same tag; nothing here checks that they match.
class XmlOut {
 public:
  void open(const char* tag) {
    indent();
    text_ += std::string("<") + tag + ">\n";
    ++depth_;
  }
  void close(const char* tag) {
    --depth_;
    indent();
    text_ += std::string("</") + tag + ">\n";
  }
  // A line of value elements: <A>1</A><B>2</B>...
  void values(std::initializer_list<std::pair<const char*, std::string>> items) {
    indent();
    for (const auto& item : items)
      text_ += std::string("<") + item.first + ">" + escaped(item.second) + "</" + item.first + ">";
    text_ += "\n";
  }
  // Writes <tag> with its values inside, all on one line, without changing the depth.
  void item(const char* tag, std::initializer_list<std::pair<const char*, std::string>> items) {
    indent();
    text_ += std::string("<") + tag + ">";
    for (const auto& i : items)
      text_ += std::string("<") + i.first + ">" + escaped(i.second) + "</" + i.first + ">";
    text_ += std::string("</") + tag + ">\n";
  }
  const std::string& text() const { return text_; }

 private:
  void indent() { text_.append(static_cast<size_t>(depth_) * 2, ' '); }
  std::string text_;
  int depth_ = 0;
};

void writeWire(XmlOut& out, const Point2& a, const Point2& b, int layer, double width) {
  out.item("WIRES", {{"X1", units(a.x)},
                     {"Y1", units(a.y)},
                     {"X2", units(b.x)},
                     {"Y2", units(b.y)},
                     {"LAYER", std::to_string(layer)},
                     {"WIDTH", units(width)}});
}

}  // namespace

std::string boardText(const BoardPlan& board, const std::vector<PlacedElement>& elements,
                      const std::vector<RoutedNet>& nets) {
  XmlOut out;
  out.open("BOARD");
  out.values({{"NAME", board.name}});
  const size_t corners = board.outline.size();
  // outline[0] seeds the bounding box, so the outline must not be empty; load rejects a plan that
  // has none.
  Point2 lo = board.outline[0], hi = board.outline[0];
  for (size_t i = 0; i < corners; ++i) {
    // (i + 1) % corners closes the loop: with three corners the edges are 0-1, 1-2 and 2-0.
    // Outline wires go on layer 20 and are 0.2 mm wide.
    writeWire(out, board.outline[i], board.outline[(i + 1) % corners], 20, 0.2);
    lo = {std::min(lo.x, board.outline[i].x), std::min(lo.y, board.outline[i].y)};
    hi = {std::max(hi.x, board.outline[i].x), std::max(hi.y, board.outline[i].y)};
  }
  out.item("AREA", {{"X1", units(lo.x)}, {"Y1", units(lo.y)}, {"X2", units(hi.x)}, {"Y2", units(hi.y)}});
  for (const LayerSpec& l : board.layers)
    out.item("LAYERS", {{"NUMBER", std::to_string(l.number)}, {"COLOR", std::to_string(l.colour)}});
  for (const RoutedNet& net : nets) {
    out.open("SIGNALS");
    out.values({{"NAME", net.spec->name}});
    // Track width comes from the net. Via diameter and drill are the same for the whole board, and
    // only the via shape is set per net.
    for (const RoutedWire& w : net.wires) writeWire(out, w.a, w.b, w.layer, net.spec->width);
    for (const Point2& v : net.vias) {
      out.item("VIAS", {{"X", units(v.x)},
                        {"Y", units(v.y)},
                        {"DIAMETER", units(board.viaDiameter)},
                        {"DRILL", units(board.viaDrill)},
                        {"SHAPE", std::to_string(net.spec->viaShape)}});
    }
    out.close("SIGNALS");
  }
  for (const PlacedElement& e : elements) {
    out.open("ELEMENTS");
    // The angle is brought into [0, 360), so -90 is written as 270.
    out.values({{"NAME", e.spec->name},
                {"VALUE", e.spec->value},
                {"X", units(e.spec->x)},
                {"Y", units(e.spec->y)},
                {"ANGLE", formatNumber(normalAngle(e.spec->angle))},
                {"MIRROR", e.spec->mirror ? "1" : "0"}});
    out.open("PACKAGE");
    out.values({{"NAME", e.spec->package}});
    // Pad and land positions are already in board coordinates from placement.
    for (const PlacedPad& p : e.pads) {
      out.item("PAD", {{"X", units(p.at.x)},
                       {"Y", units(p.at.y)},
                       {"ANGLE", formatNumber(p.angle)},
                       {"SHAPE", std::to_string(p.shape)},
                       {"DRILL", units(p.drill)},
                       {"ELONGATION", std::to_string(p.elongation)}});
    }
    for (const PlacedLand& l : e.lands) {
      out.item("SMD", {{"X", units(l.at.x)},
                       {"Y", units(l.at.y)},
                       {"ANGLE", formatNumber(l.angle)},
                       {"DX", units(l.dx)},
                       {"DY", units(l.dy)}});
    }
    out.close("PACKAGE");
    out.close("ELEMENTS");
  }
  out.close("BOARD");
  // The declaration goes in front of the body, which starts at depth 0.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + out.text();
}
