#include "kicad/KicadBoardReader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <memory>
#include <map>
#include <new>

#include "kicad/KicadGeometry.h"
#include "kicad/KicadLayers.h"
#include "kicad/SexprTokens.h"

namespace kicad {

using namespace pcb;

namespace {

// Coordinates, sizes and angles beyond this are refused as broken input.
constexpr double NumberLimit = 1e9;

// The plain decimals boards are written in ("-12.7", "0.25", "3"), read
// exactly: at most 15 digits make a whole number below 2^53, and dividing it
// by a power of ten up to 10^15 (exact in a double) rounds once, as
// from_chars does. False for anything else, which from_chars then reads.
bool plainDecimal(const char* first, const char* last, double& value) {
  static const double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const bool negative = first != last && *first == '-';
  if (negative) ++first;
  uint64_t whole = 0;
  int digits = 0, fraction = 0;
  bool point = false;
  for (const char* p = first; p != last; ++p) {
    const char c = *p;
    if (c >= '0' && c <= '9') {
      whole = whole * 10 + static_cast<uint64_t>(c - '0');
      if (++digits > 15) return false;
      fraction += point;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (digits == 0) return false;
  value = static_cast<double>(whole) / powers[fraction];
  if (negative) value = -value;
  return true;
}

class Reader {
 public:
  explicit Reader(const SexprTokens& tokens) : T(tokens) {}

  void readBoard(Board& board);

 private:
  void embeddedFiles(size_t list, std::vector<EmbeddedFile>& files) const;
  [[noreturn]] void fail(size_t token, const std::string& why) const {
    throw SexprError(T[token].Begin, why);
  }

  // Index of the k-th argument (0 = the token after the keyword) of the list
  // opened at `list`, or 0 when it has fewer arguments.
  size_t argument(size_t list, int k) const {
    size_t i = body(list);
    for (; k > 0 && T[i].Kind != SexprKind::Close; --k) i = T.next(i);
    return T[i].Kind == SexprKind::Close ? 0 : i;
  }
  size_t requireArgument(size_t list, int k) const {
    const size_t i = argument(list, k);
    if (!i) fail(list, "'" + std::string(T.head(list)) + "' lacks a value");
    return i;
  }
  // The first token after the keyword of the list at `list` (its Close when none).
  size_t body(size_t list) const {
    return T[list + 1].Kind == SexprKind::Close ? list + 1 : T.next(list + 1);
  }
  bool isAtom(size_t i) const { return T[i].Kind == SexprKind::Atom || T[i].Kind == SexprKind::String; }

  double number(size_t i) const {
    if (!isAtom(i)) fail(i, "expected a number");
    const std::string_view text = T.raw(i);
    double value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    if (plainDecimal(first, last, value) && std::fabs(value) <= NumberLimit) return value;
    const auto result = std::from_chars(first, last, value);
    if (result.ec == std::errc::result_out_of_range) fail(i, "number out of range: " + std::string(text));
    if (result.ec != std::errc() || result.ptr != last) fail(i, "expected a number, found '" + std::string(text) + "'");
    if (!std::isfinite(value) || std::fabs(value) > NumberLimit)
      fail(i, "number out of range: " + std::string(text));
    return value;
  }
  double numberArgument(size_t list, int k) const { return number(requireArgument(list, k)); }
  double optionalNumber(size_t list, int k, double fallback) const {
    const size_t i = argument(list, k);
    return i && isAtom(i) ? number(i) : fallback;
  }
  long integer(size_t i) const {
    if (!isAtom(i)) fail(i, "expected a whole number");
    const std::string_view text = T.raw(i);
    long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < 0 || value > 1000000000L)
      fail(i, "expected a whole number, found '" + std::string(text) + "'");
    return value;
  }
  std::string text(size_t i) const {
    if (!isAtom(i)) fail(i, "expected a name");
    return T.value(i);
  }
  Point point(size_t list) const { return {numberArgument(list, 0), numberArgument(list, 1)}; }
  Vector3d xyz(size_t list) const {
    // (offset (xyz x y z))
    for (size_t i = body(list); T[i].Kind != SexprKind::Close; i = T.next(i))
      if (T[i].Kind == SexprKind::Open && T.head(i) == "xyz")
        return {numberArgument(i, 0), numberArgument(i, 1), numberArgument(i, 2)};
    fail(list, "'" + std::string(T.head(list)) + "' lacks (xyz ...)");
  }
  bool yes(size_t list) const {
    // (hide), (hide yes) or (hide no)
    const size_t i = argument(list, 0);
    return !i || T.raw(i) != "no";
  }

  // Calls visit(index, keyword) for every sub-list of the list at `list`.
  template <class Visit>
  void forEachList(size_t list, Visit visit) const {
    for (size_t i = body(list); T[i].Kind != SexprKind::Close; i = T.next(i))
      if (T[i].Kind == SexprKind::Open) visit(i, T.head(i));
  }

  // The layer a name stands for: a canonical name first, else a user name
  // from the board's layer table (KiCad 5 wrote those into every item).
  int layerNamed(std::string_view name) const {
    const int layer = layerByName(name);
    if (layer != UserOther && layer != NoLayer) return layer;
    const auto alias = LayerAliases.find(name);
    return alias != LayerAliases.end() ? alias->second : layer;
  }
  LayerSet layerPattern(std::string_view pattern) const {
    const auto alias = LayerAliases.find(pattern);
    if (alias != LayerAliases.end() && layerByName(pattern) == UserOther) return layerBit(alias->second);
    return layersByPattern(pattern, Copper);
  }

  int copperLayer(size_t list, size_t token) const {
    const std::string name = text(token);
    const int layer = layerNamed(name);
    if (!isCopper(layer) || !(Copper & layerBit(layer))) fail(token, "unknown copper layer '" + name + "'");
    (void)list;
    return layer;
  }
  int anyLayer(size_t token) const { return layerNamed(text(token)); }

  std::string net(size_t list) const {
    // (net 3), (net 3 "GND") or (net "GND")
    const size_t i = requireArgument(list, 0);
    if (T[i].Kind == SexprKind::String || !isAtom(i)) return text(i);
    const std::string_view code = T.raw(i);
    long value = -1;
    const auto result = std::from_chars(code.data(), code.data() + code.size(), value);
    if (result.ec != std::errc() || result.ptr != code.data() + code.size()) return std::string(code);
    const size_t name = argument(list, 1);
    if (name && isAtom(name)) return text(name);
    return value >= 0 && static_cast<size_t>(value) < Nets->size() ? (*Nets)[static_cast<size_t>(value)]
                                                                     : std::string();
  }

  std::vector<Point> pts(size_t list) const;
  Shape shape(size_t list, std::string_view keyword) const;
  void layersTable(size_t list, Board& board);
  void setup(size_t list, Board& board) const;
  Pad pad(size_t list) const;
  ModelEntry model(size_t list) const;
  void effects(size_t list, Text& text) const;
  void textLayer(size_t list, Text& text) const;
  Text textItem(size_t list, Text::Kind source, std::string name, size_t content) const;
  Text textBox(size_t list) const;
  std::vector<std::vector<Contour>> renderCache(size_t list) const;
  Tenting tenting(size_t list, bool front) const;
  Zone zone(size_t list) const;
  Part footprint(size_t list) const;

  const SexprTokens& T;
  LayerSet Copper = layerBit(FrontCopper) | layerBit(BackCopper);
  std::map<std::string, int, std::less<>> LayerAliases;  // user names of layers
  const std::vector<std::string>* Nets = nullptr;
};

std::vector<Point> Reader::pts(size_t list) const {
  std::vector<Point> points;
  forEachList(list, [&](size_t item, std::string_view keyword) {
    if (keyword == "xy") {
      points.push_back(point(item));
    } else if (keyword == "arc") {
      Point start, mid, end;
      forEachList(item, [&](size_t part, std::string_view name) {
        if (name == "start") start = point(part);
        else if (name == "mid") mid = point(part);
        else if (name == "end") end = point(part);
      });
      for (const Point& p : arcPoints(start, mid, end)) points.push_back(p);
    }
  });
  return points;
}

// gr_* / fp_* graphics and custom pad primitives.
Shape Reader::shape(size_t list, std::string_view keyword) const {
  Shape s;
  const std::string_view kind = keyword.substr(3);
  if (kind == "line") s.Type = Shape::Line;
  else if (kind == "arc") s.Type = Shape::Arc;
  else if (kind == "circle") s.Type = Shape::Circle;
  else if (kind == "rect") s.Type = Shape::Rect;
  else if (kind == "poly") s.Type = Shape::Polygon;
  else s.Type = Shape::Curve;
  bool hasMid = false, hasAngle = false;
  double angle = 0;
  forEachList(list, [&](size_t item, std::string_view name) {
    if (name == "start" || name == "center") s.Start = point(item);
    else if (name == "mid") { s.Mid = point(item); hasMid = true; }
    else if (name == "end") s.End = point(item);
    else if (name == "angle") { angle = numberArgument(item, 0); hasAngle = true; }
    else if (name == "pts") s.Points = pts(item);
    else if (name == "layer") s.Layer = anyLayer(requireArgument(item, 0));
    else if (name == "width") s.Width = numberArgument(item, 0);
    else if (name == "stroke")
      forEachList(item, [&](size_t part, std::string_view n) { if (n == "width") s.Width = numberArgument(part, 0); });
    else if (name == "fill") {
      const size_t value = argument(item, 0);
      if (value && isAtom(value)) {
        const std::string_view v = T.raw(value);
        s.Filled = v == "solid" || v == "yes";
      } else {
        // (fill (type solid)) in newer files
        forEachList(item, [&](size_t part, std::string_view n) {
          if (n == "type") { const size_t t = argument(part, 0); s.Filled = t && T.raw(t) != "none"; }
        });
      }
    }
  });
  if (s.Type == Shape::Arc && !hasMid) {
    // Older form: start = centre, end = where the arc begins, angle = sweep.
    if (!hasAngle) fail(list, "arc lacks (mid ...) and (angle ...)");
    const Point centre = s.Start, begin = s.End;
    s.Start = begin;
    s.Mid = sweep(centre, begin, angle / 2);
    s.End = sweep(centre, begin, angle);
  }
  if (s.Type == Shape::Curve && s.Points.size() != 4) fail(list, "a curve needs four points");
  if (s.Type == Shape::Polygon && s.Points.empty()) fail(list, "a polygon needs points");
  return s;
}

void Reader::layersTable(size_t list, Board& board) {
  LayerSet copper = 0;
  for (size_t i = body(list); T[i].Kind != SexprKind::Close; i = T.next(i)) {
    if (T[i].Kind != SexprKind::Open) continue;
    LayerInfo layer;
    layer.Ordinal = static_cast<int>(integer(i + 1));
    layer.Name = text(requireArgument(i, 0));
    const size_t type = argument(i, 1);
    if (type && isAtom(type)) layer.Type = text(type);
    const size_t user = argument(i, 2);
    if (user && isAtom(user)) layer.UserName = text(user);
    layer.Id = layerByName(layer.Name);
    const bool copperType = layer.Type == "signal" || layer.Type == "power" || layer.Type == "mixed" ||
                            layer.Type == "jumper";
    if ((layer.Id == UserOther || layer.Id == NoLayer) && copperType) {
      // KiCad 5: a renamed copper layer carries only the user's name.
      const int byOrdinal = copperLayerByOrdinal(layer.Ordinal);
      if (byOrdinal != NoLayer) {
        layer.Id = byOrdinal;
        if (layer.UserName.empty()) layer.UserName = layer.Name;
        layer.Name = canonicalLayerName(byOrdinal);
      }
    }
    if (!layer.UserName.empty() && layer.Id != NoLayer && layer.Id != UserOther)
      LayerAliases.emplace(layer.UserName, layer.Id);
    if (isCopper(layer.Id)) copper |= layerBit(layer.Id);
    board.Layers.push_back(layer);
  }
  if (copper) board.Copper = Copper = copper;
}

void Reader::setup(size_t list, Board& board) const {
  forEachList(list, [&](size_t item, std::string_view keyword) {
    if (keyword == "pad_to_mask_clearance") {
      board.Mask.PadClearance = numberArgument(item, 0);
    } else if (keyword == "tenting") {
      board.Mask.TentViasFront = tenting(item, true) != Tenting::Open;
      board.Mask.TentViasBack = tenting(item, false) != Tenting::Open;
    } else if (keyword == "pcbplotparams") {
      // Before KiCad 9 a plot setting said whether vias are left open.
      forEachList(item, [&](size_t part, std::string_view name) {
        if (name == "viasonmask") {
          const size_t value = argument(part, 0);
          const bool open = value && (T.raw(value) == "true" || T.raw(value) == "yes");
          board.Mask.TentViasFront = board.Mask.TentViasBack = !open;
        }
      });
    } else if (keyword == "stackup") {
      forEachList(item, [&](size_t entry, std::string_view name) {
        if (name == "copper_finish") {
          board.Stack.CopperFinish = text(requireArgument(entry, 0));
          return;
        }
        if (name != "layer") return;
        StackLayer layer;
        layer.Name = text(requireArgument(entry, 0));
        const int role = layerNamed(layer.Name);
        if (role != UserOther && role != NoLayer) layer.Name = canonicalLayerName(role);
        forEachList(entry, [&](size_t part, std::string_view n) {
          if (n == "type") layer.Type = text(requireArgument(part, 0));
          else if (n == "color") layer.Colour = text(requireArgument(part, 0));
          else if (n == "material" && layer.Material.empty()) layer.Material = text(requireArgument(part, 0));
          // A layer split into sub-layers ("addsublayer") lists one thickness each.
          else if (n == "thickness") layer.Thickness += numberArgument(part, 0);
        });
        board.Stack.Layers.push_back(layer);
      });
    }
  });
}

// (tenting front back), (tenting none), (tenting (front yes) (back no)):
// whether the mask covers the side's vias.
Tenting Reader::tenting(size_t list, bool front) const {
  const std::string_view side = front ? "front" : "back";
  bool sawAtom = false;
  for (size_t i = body(list); T[i].Kind != SexprKind::Close; i = T.next(i)) {
    if (T[i].Kind == SexprKind::Open) {
      if (T.head(i) == side) return yes(i) ? Tenting::Covered : Tenting::Open;
      continue;
    }
    sawAtom = true;
    if (T.raw(i) == side) return Tenting::Covered;
  }
  return sawAtom ? Tenting::Open : Tenting::FromBoard;
}

Pad Reader::pad(size_t list) const {
  Pad p;
  p.Number = text(requireArgument(list, 0));
  const size_t typeToken = requireArgument(list, 1);
  const std::string_view type = T.raw(typeToken);
  if (type == "smd") p.Type = Pad::Smd;
  else if (type == "thru_hole") p.Type = Pad::ThroughHole;
  else if (type == "np_thru_hole") p.Type = Pad::NonPlated;
  else if (type == "connect") p.Type = Pad::Connect;
  else fail(typeToken, "unknown pad type '" + std::string(type) + "'");
  const size_t shapeToken = requireArgument(list, 2);
  const std::string_view form = T.raw(shapeToken);
  if (form == "circle") p.Shape = Pad::Circle;
  else if (form == "rect") p.Shape = Pad::Rect;
  else if (form == "oval") p.Shape = Pad::Oval;
  else if (form == "roundrect") p.Shape = Pad::RoundRect;
  else if (form == "trapezoid") p.Shape = Pad::Trapezoid;
  else if (form == "custom") p.Shape = Pad::Custom;
  else fail(shapeToken, "unknown pad shape '" + std::string(form) + "'");
  forEachList(list, [&](size_t item, std::string_view keyword) {
    if (keyword == "at") {
      p.At = point(item);
      p.Angle = optionalNumber(item, 2, 0);
    } else if (keyword == "size") {
      p.Size = point(item);
    } else if (keyword == "drill") {
      int numbers = 0;
      for (size_t i = body(item); T[i].Kind != SexprKind::Close; i = T.next(i)) {
        if (T[i].Kind == SexprKind::Open) {
          if (T.head(i) == "offset") p.DrillOffset = point(i);
        } else if (T.raw(i) == "oval") {
          p.DrillOval = true;
        } else if (numbers == 0) {
          p.Drill.X = p.Drill.Y = number(i);
          ++numbers;
        } else if (numbers == 1) {
          p.Drill.Y = number(i);
          ++numbers;
        }
      }
    } else if (keyword == "layers") {
      for (size_t i = body(item); T[i].Kind != SexprKind::Close; i = T.next(i))
        if (isAtom(i)) p.Layers |= layerPattern(T.value(i));
    } else if (keyword == "roundrect_rratio") {
      p.RoundRatio = numberArgument(item, 0);
    } else if (keyword == "chamfer_ratio") {
      p.ChamferRatio = numberArgument(item, 0);
    } else if (keyword == "chamfer") {
      for (size_t i = body(item); T[i].Kind != SexprKind::Close; i = T.next(i)) {
        const std::string_view corner = T.raw(i);
        if (corner == "top_left") p.Chamfered |= Pad::TopLeft;
        else if (corner == "top_right") p.Chamfered |= Pad::TopRight;
        else if (corner == "bottom_left") p.Chamfered |= Pad::BottomLeft;
        else if (corner == "bottom_right") p.Chamfered |= Pad::BottomRight;
      }
    } else if (keyword == "rect_delta") {
      p.Delta = point(item);
    } else if (keyword == "options") {
      forEachList(item, [&](size_t option, std::string_view name) {
        if (name == "anchor") p.Anchor = T.raw(requireArgument(option, 0)) == "rect" ? Pad::Rect : Pad::Circle;
      });
    } else if (keyword == "primitives") {
      forEachList(item, [&](size_t primitive, std::string_view name) {
        if (name.size() > 3 && name.substr(0, 3) == "gr_" &&
            (name == "gr_line" || name == "gr_arc" || name == "gr_circle" || name == "gr_rect" ||
             name == "gr_poly" || name == "gr_curve")) {
          Shape s = shape(primitive, name);
          // Polygons are filled, and so is a circle of no width (KiCad 5
          // wrote filled circles so): its outline would show nothing.
          if (s.Type == Shape::Polygon || (s.Type == Shape::Circle && s.Width == 0)) s.Filled = true;
          p.Primitives.push_back(std::move(s));
        }
      });
    } else if (keyword == "net") {
      p.Net = net(item);
    } else if (keyword == "solder_mask_margin") {
      p.HasMaskMargin = true;
      p.MaskMargin = numberArgument(item, 0);
    }
  });
  if (!(p.Size.X >= 0 && p.Size.Y >= 0) || !(p.Drill.X >= 0 && p.Drill.Y >= 0))
    fail(list, "negative pad size");
  return p;
}

ModelEntry Reader::model(size_t list) const {
  ModelEntry m;
  m.Path = text(requireArgument(list, 0));
  for (size_t i = T.next(requireArgument(list, 0)); T[i].Kind != SexprKind::Close; i = T.next(i)) {
    if (T[i].Kind != SexprKind::Open) {
      if (T.raw(i) == "hide") m.Hidden = true;
      continue;
    }
    const std::string_view keyword = T.head(i);
    if (keyword == "offset") m.Offset = xyz(i);
    else if (keyword == "at") {
      // KiCad 5 wrote the offset in inches.
      const Vector3d inches = xyz(i);
      m.Offset = {inches.X * 25.4, inches.Y * 25.4, inches.Z * 25.4};
    } else if (keyword == "scale") m.Scale = xyz(i);
    else if (keyword == "rotate") m.Rotate = xyz(i);
    else if (keyword == "hide") m.Hidden = yes(i);
    else if (keyword == "opacity") m.Opacity = std::clamp(numberArgument(i, 0), 0.0, 1.0);
  }
  return m;
}

Zone Reader::zone(size_t list) const {
  Zone z;
  int singleLayer = NoLayer;
  forEachList(list, [&](size_t item, std::string_view keyword) {
    if (keyword == "net") {
      const std::string name = net(item);
      if (z.Net.empty()) z.Net = name;
    } else if (keyword == "net_name") {
      const size_t i = argument(item, 0);
      if (i) z.Net = text(i);
    } else if (keyword == "layer") {
      singleLayer = anyLayer(requireArgument(item, 0));
      if (singleLayer != NoLayer) z.Layers |= layerBit(singleLayer);
    } else if (keyword == "layers") {
      for (size_t i = body(item); T[i].Kind != SexprKind::Close; i = T.next(i))
        if (isAtom(i)) z.Layers |= layerPattern(T.value(i));
    } else if (keyword == "keepout") {
      z.RuleArea = true;
    } else if (keyword == "polygon") {
      forEachList(item, [&](size_t part, std::string_view name) {
        if (name == "pts") z.Outlines.push_back(pts(part));
      });
    } else if (keyword == "filled_polygon") {
      Zone::Fill fill;
      fill.Layer = singleLayer;
      forEachList(item, [&](size_t part, std::string_view name) {
        if (name == "layer") fill.Layer = anyLayer(requireArgument(part, 0));
        else if (name == "pts") fill.Points = pts(part);
      });
      if (fill.Points.size() >= 3) z.Fills.push_back(std::move(fill));
    }
  });
  return z;
}

// (effects (font (face "Arial") (size H W) (thickness T) bold italic)
//          (justify left top mirror) hide): newer files write (bold yes),
// (italic yes), (hide yes).
void Reader::effects(size_t list, Text& t) const {
  auto flag = [&](size_t i) { return T[i].Kind != SexprKind::Open || yes(i); };
  for (size_t i = body(list); T[i].Kind != SexprKind::Close; i = T.next(i)) {
    const std::string_view name = T[i].Kind == SexprKind::Open ? T.head(i) : T.raw(i);
    if (name == "hide") {
      t.Hidden = flag(i);
    } else if (name == "font" && T[i].Kind == SexprKind::Open) {
      for (size_t j = body(i); T[j].Kind != SexprKind::Close; j = T.next(j)) {
        const std::string_view part = T[j].Kind == SexprKind::Open ? T.head(j) : T.raw(j);
        if (part == "bold") t.Bold = flag(j);
        else if (part == "italic") t.Italic = flag(j);
        else if (T[j].Kind != SexprKind::Open) continue;
        else if (part == "face") t.Face = text(requireArgument(j, 0));
        else if (part == "thickness") t.Thickness = numberArgument(j, 0);
        else if (part == "size") {
          t.Size.Y = numberArgument(j, 0);
          t.Size.X = optionalNumber(j, 1, t.Size.Y);
        }
      }
    } else if (name == "justify" && T[i].Kind == SexprKind::Open) {
      for (size_t j = body(i); T[j].Kind != SexprKind::Close; j = T.next(j)) {
        const std::string_view how = T.raw(j);
        if (how == "left") t.Horizontal = Text::Left;
        else if (how == "right") t.Horizontal = Text::Right;
        else if (how == "top") t.Vertical = Text::Top;
        else if (how == "bottom") t.Vertical = Text::Bottom;
        else if (how == "mirror") t.Mirrored = true;
      }
    }
  }
  if (!(t.Size.X >= 0 && t.Size.Y >= 0 && t.Thickness >= 0)) fail(list, "negative text size");
}

// (layer "F.SilkS" knockout)
void Reader::textLayer(size_t list, Text& t) const {
  t.Layer = anyLayer(requireArgument(list, 0));
  for (size_t i = T.next(requireArgument(list, 0)); T[i].Kind != SexprKind::Close; i = T.next(i))
    if (T[i].Kind != SexprKind::Open && T.raw(i) == "knockout") t.Knockout = true;
}

// (render_cache "TEXT" ANGLE (polygon (pts ...) (pts ...)) ...): each polygon
// its outline, then its holes, already placed on the board.
std::vector<std::vector<Contour>> Reader::renderCache(size_t list) const {
  std::vector<std::vector<Contour>> polygons;
  forEachList(list, [&](size_t item, std::string_view keyword) {
    if (keyword != "polygon") return;
    std::vector<Contour> polygon;
    forEachList(item, [&](size_t part, std::string_view name) {
      if (name == "pts") polygon.push_back(pts(part));
    });
    if (!polygon.empty()) polygons.push_back(std::move(polygon));
  });
  return polygons;
}

// gr_text, fp_text and placed properties: the content token is given.
Text Reader::textItem(size_t list, Text::Kind source, std::string name, size_t content) const {
  Text t;
  t.Source = source;
  t.Name = std::move(name);
  t.Content = text(content);
  for (size_t i = body(list); T[i].Kind != SexprKind::Close; i = T.next(i)) {
    if (T[i].Kind != SexprKind::Open) {
      if (T.raw(i) == "hide") t.Hidden = true;  // KiCad 5 to 7: (fp_text value "X" ... hide ...)
      continue;
    }
    const std::string_view keyword = T.head(i);
    if (keyword == "at") {
      // (at X Y [ANGLE] [unlocked])
      t.At = point(i);
      const size_t angle = argument(i, 2);
      if (angle && isAtom(angle) && T.raw(angle) != "unlocked") t.Angle = number(angle);
      for (size_t j = body(i); T[j].Kind != SexprKind::Close; j = T.next(j))
        if (T[j].Kind != SexprKind::Open && T.raw(j) == "unlocked") t.KeepUpright = false;
    } else if (keyword == "layer") {
      textLayer(i, t);
    } else if (keyword == "effects") {
      const bool hidden = t.Hidden;
      effects(i, t);
      t.Hidden = t.Hidden || hidden;
    } else if (keyword == "hide") {
      t.Hidden = yes(i);
    } else if (keyword == "unlocked") {
      t.KeepUpright = !yes(i);
    } else if (keyword == "render_cache") {
      t.RenderCache = renderCache(i);
    }
  }
  return t;
}

// gr_text_box and fp_text_box: (start) (end) or (pts), (angle), (border yes),
// (stroke (width W)).
Text Reader::textBox(size_t list) const {
  Text t = textItem(list, Text::BoardText, "", requireArgument(list, 0));
  t.Box = true;
  t.Horizontal = Text::Left;
  t.Vertical = Text::Top;
  Point start, end;
  bool corners = false;
  forEachList(list, [&](size_t item, std::string_view keyword) {
    if (keyword == "start") start = point(item), corners = true;
    else if (keyword == "end") end = point(item);
    else if (keyword == "pts") t.BoxCorners = pts(item);
    else if (keyword == "angle") t.Angle = numberArgument(item, 0);
    else if (keyword == "border") t.BoxBorder = yes(item);
    else if (keyword == "stroke")
      forEachList(item, [&](size_t part, std::string_view n) {
        if (n == "width") t.BoxBorderWidth = numberArgument(part, 0);
      });
  });
  if (corners && t.BoxCorners.empty()) t.BoxCorners = {start, {end.X, start.Y}, end, {start.X, end.Y}};
  if (!t.BoxCorners.empty()) t.At = t.BoxCorners.front();
  return t;
}

Part Reader::footprint(size_t list) const {
  Part f;
  f.Name = text(requireArgument(list, 0));
  forEachList(list, [&](size_t item, std::string_view keyword) {
    if (keyword == "layer") {
      const size_t token = requireArgument(item, 0);
      f.Layer = anyLayer(token) == BackCopper ? BackCopper : FrontCopper;
    } else if (keyword == "at") {
      f.At = point(item);
      f.Angle = optionalNumber(item, 2, 0);
    } else if (keyword == "attr") {
      for (size_t i = body(item); T[i].Kind != SexprKind::Close; i = T.next(i)) {
        const std::string_view attribute = T.raw(i);
        if (attribute == "smd") f.Smd = true;
        else if (attribute == "through_hole") f.ThroughHole = true;
        else if (attribute == "board_only") f.BoardOnly = true;
        else if (attribute == "exclude_from_bom") f.ExcludeFromBom = true;
        else if (attribute == "dnp") f.DoNotPopulate = true;
        else if (attribute == "virtual") f.BoardOnly = f.ExcludeFromBom = true;  // KiCad 5
      }
    } else if (keyword == "solder_mask_margin") {
      f.HasMaskMargin = true;
      f.MaskMargin = numberArgument(item, 0);
    } else if (keyword == "fp_text") {
      const size_t kind = argument(item, 0);
      const size_t value = argument(item, 1);
      if (!kind || !value) return;
      const std::string_view role = T.raw(kind);
      const Text::Kind source = role == "reference" ? Text::Reference : role == "value" ? Text::Value : Text::PartText;
      if (source == Text::Reference) f.Reference = text(value);
      else if (source == Text::Value) f.Value = text(value);
      f.Texts.push_back(textItem(item, source, source == Text::Reference ? "Reference"
                                             : source == Text::Value  ? "Value"
                                                                      : "",
                             value));
    } else if (keyword == "fp_text_box") {
      f.Texts.push_back(textBox(item));
      f.Texts.back().Source = Text::PartText;
    } else if (keyword == "property") {
      Property property{text(requireArgument(item, 0)), text(requireArgument(item, 1))};
      if (property.Name == "Reference") f.Reference = property.Value;
      else if (property.Name == "Value") f.Value = property.Value;
      // A field with a place and a layer is drawn unless hidden.
      bool placed = false;
      forEachList(item, [&](size_t, std::string_view name) { placed = placed || name == "layer"; });
      if (placed) {
        const Text::Kind source = property.Name == "Reference" ? Text::Reference
                                  : property.Name == "Value"   ? Text::Value
                                                               : Text::Field;
        f.Texts.push_back(textItem(item, source, property.Name, requireArgument(item, 1)));
      }
      f.Properties.push_back(std::move(property));
    } else if (keyword == "fp_line" || keyword == "fp_arc" || keyword == "fp_circle" || keyword == "fp_rect" ||
               keyword == "fp_poly" || keyword == "fp_curve") {
      f.Shapes.push_back(shape(item, keyword));
    } else if (keyword == "pad") {
      f.Pads.push_back(pad(item));
    } else if (keyword == "model") {
      f.Models.push_back(model(item));
    } else if (keyword == "zone") {
      f.Zones.push_back(zone(item));
    } else if (keyword == "embedded_files") {
      embeddedFiles(item, f.EmbeddedFiles);
    }
  });
  return f;
}

// (embedded_files (file (name "R.step") (type model) (data |KLUv...|) (checksum "...")) ...):
// the data may be split over several atoms (lines) between its bars.
void Reader::embeddedFiles(size_t list, std::vector<EmbeddedFile>& files) const {
  forEachList(list, [&](size_t item, std::string_view keyword) {
    if (keyword != "file") return;
    EmbeddedFile file;
    forEachList(item, [&](size_t part, std::string_view name) {
      if (name == "name") file.Name = text(requireArgument(part, 0));
      else if (name == "type") file.Type = text(requireArgument(part, 0));
      else if (name == "checksum") file.Checksum = text(requireArgument(part, 0));
      else if (name == "data") {
        for (size_t i = body(part); T[i].Kind != SexprKind::Close; i = T.next(i)) {
          if (!isAtom(i)) {
            file.Data += '(';  // not base64: the decoding says so when a model needs the file
            continue;
          }
          std::string_view piece = T.raw(i);
          if (!piece.empty() && piece.front() == '|') piece.remove_prefix(1);
          if (!piece.empty() && piece.back() == '|') piece.remove_suffix(1);
          file.Data.append(piece.data(), piece.size());
        }
      }
    });
    if (!file.Name.empty()) files.push_back(std::move(file));
  });
}

void Reader::readBoard(Board& board) {
  if (T[0].Kind != SexprKind::Open || T.head(0) != "kicad_pcb") fail(0, "not a KiCad board: expected (kicad_pcb ...)");
  Nets = &board.Nets;
  forEachList(0, [&](size_t item, std::string_view keyword) {
    if (keyword.empty()) return;
    switch (keyword[0]) {
      case 'a':
        if (keyword == "arc") {
          TrackArc a;
          forEachList(item, [&](size_t part, std::string_view name) {
            if (name == "start") a.Start = point(part);
            else if (name == "mid") a.Mid = point(part);
            else if (name == "end") a.End = point(part);
            else if (name == "width") a.Width = numberArgument(part, 0);
            else if (name == "layer") a.Layer = copperLayer(part, requireArgument(part, 0));
            else if (name == "net") a.Net = net(part);
          });
          board.Arcs.push_back(std::move(a));
        }
        return;
      case 'e':
        if (keyword == "embedded_files") embeddedFiles(item, board.EmbeddedFiles);
        return;
      case 'f':
        if (keyword == "footprint") board.Parts.push_back(footprint(item));
        return;
      case 'g':
        if (keyword == "general") {
          forEachList(item, [&](size_t part, std::string_view name) {
            if (name == "thickness") board.Thickness = numberArgument(part, 0);
          });
        } else if (keyword == "generator") {
          board.Generator = text(requireArgument(item, 0));
        } else if (keyword == "gr_line" || keyword == "gr_arc" || keyword == "gr_circle" || keyword == "gr_rect" ||
                   keyword == "gr_poly" || keyword == "gr_curve") {
          board.Shapes.push_back(shape(item, keyword));
        } else if (keyword == "gr_text") {
          board.Texts.push_back(textItem(item, Text::BoardText, "", requireArgument(item, 0)));
        } else if (keyword == "gr_text_box") {
          board.Texts.push_back(textBox(item));
        }
        return;
      case 'l':
        if (keyword == "layers") layersTable(item, board);
        return;
      case 'm':
        if (keyword == "module") board.Parts.push_back(footprint(item));
        return;
      case 'p':
        // The board's own text variables.
        if (keyword == "property")
          board.TextVariables.push_back({text(requireArgument(item, 0)), text(requireArgument(item, 1))});
        return;
      case 'n':
        if (keyword == "net") {
          const long code = integer(requireArgument(item, 0));
          if (code > 1000000) fail(item, "net code out of range");
          const size_t name = argument(item, 1);
          if (board.Nets.size() <= static_cast<size_t>(code)) board.Nets.resize(static_cast<size_t>(code) + 1);
          board.Nets[static_cast<size_t>(code)] = name ? text(name) : std::string();
        }
        return;
      case 's':
        if (keyword == "segment") {
          Track t;
          forEachList(item, [&](size_t part, std::string_view name) {
            if (name == "start") t.Start = point(part);
            else if (name == "end") t.End = point(part);
            else if (name == "width") t.Width = numberArgument(part, 0);
            else if (name == "layer") t.Layer = copperLayer(part, requireArgument(part, 0));
            else if (name == "net") t.Net = net(part);
          });
          board.Tracks.push_back(std::move(t));
        } else if (keyword == "setup") {
          setup(item, board);
        }
        return;
      case 'v':
        if (keyword == "version") {
          board.Version = static_cast<int>(integer(requireArgument(item, 0)));
        } else if (keyword == "via") {
          Via v;
          for (size_t i = body(item); T[i].Kind != SexprKind::Close; i = T.next(i)) {
            if (T[i].Kind != SexprKind::Open) {
              if (T.raw(i) == "blind") v.Type = Via::Blind;
              else if (T.raw(i) == "micro") v.Type = Via::Micro;
              continue;
            }
            const std::string_view name = T.head(i);
            if (name == "at") v.At = point(i);
            else if (name == "size") v.Size = numberArgument(i, 0);
            else if (name == "drill") v.Drill = numberArgument(i, 0);
            else if (name == "layers") {
              v.From = copperLayer(i, requireArgument(i, 0));
              v.To = copperLayer(i, requireArgument(i, 1));
            } else if (name == "net") v.Net = net(i);
            else if (name == "tenting") {
              v.Front = tenting(i, true);
              v.Back = tenting(i, false);
            }
          }
          board.Vias.push_back(std::move(v));
        }
        return;
      case 'z':
        if (keyword == "zone") board.Zones.push_back(zone(item));
        return;
      default:
        return;
    }
  });
}

}  // namespace

ReadResult readBoard(std::string_view bytes) {
  ReadResult result;
  std::unique_ptr<SexprTokens> tokens;
  try {
    tokens.reset(new SexprTokens(bytes));
    Reader(*tokens).readBoard(result.Data);
    result.Ok = true;
  } catch (const SexprError& error) {
    result.Data = Board();
    result.Line = tokens ? tokens->lineOf(error.Offset) : 1 + static_cast<size_t>(std::count(
                                                                  bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(error.Offset, bytes.size())), '\n'));
    result.Message = "line " + std::to_string(result.Line) + ": " + error.what();
  } catch (const std::bad_alloc&) {
    result.Data = Board();
    result.Message = "out of memory";
  }
  return result;
}

}  // namespace kicad
