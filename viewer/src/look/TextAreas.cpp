/*
 * Turns board and part texts into areas. textVariables gathers the names a text may expand, and
 * textItem converts a text into the text layer's item, placed on the board. addText hands that
 * item, or a text box built around it, to the text layer together with those variables, then adds
 * the resulting strokes and polygons to an AreaBuilder.
 */
#include "look/TextAreas.h"

#include "text/TextPlacement.h"

namespace look {

text::TextVariables textVariables(const pcb::Board& board, const pcb::Part* part) {
  text::TextVariables variables;
  for (const pcb::Property& p : board.TextVariables) variables[p.Name] = p.Value;
  if (!part) return variables;
  // The part's properties are written after the board's, so a part field with the same name
  // replaces the board variable; REFERENCE and VALUE are set last and replace any property of
  // those names.
  for (const pcb::Property& p : part->Properties) variables[p.Name] = p.Value;
  variables["REFERENCE"] = part->Reference;
  variables["VALUE"] = part->Value;
  return variables;
}

text::TextItem textItem(const pcb::Text& t, const pcb::Part* part) {
  text::TextItem item;
  item.content = t.Content;
  // A part's text is stored relative to its part, and the Frame of the part's position and angle
  // moves it onto the board; a board text is used as it stands.
  const pcb::Point at = part ? Frame{part->At, part->Angle}(t.At) : t.At;
  item.position = {at.X, at.Y};
  text::TextStyle& style = item.style;
  style.width = t.Size.X;
  style.height = t.Size.Y;
  style.thickness = t.Thickness;
  style.hAlign = t.Horizontal == pcb::Text::Left    ? text::HAlign::Left
                 : t.Horizontal == pcb::Text::Right ? text::HAlign::Right
                                                    : text::HAlign::Center;
  style.vAlign = t.Vertical == pcb::Text::Top      ? text::VAlign::Top
                 : t.Vertical == pcb::Text::Bottom ? text::VAlign::Bottom
                                                   : text::VAlign::Center;
  // Only part texts are turned to read upright; a board text keeps its angle even when KeepUpright
  // is set.
  style.angle = part && t.KeepUpright ? text::uprightAngle(t.Angle) : t.Angle;
  style.mirror = t.Mirrored;
  style.italic = t.Italic;
  style.bold = t.Bold;
  style.face = t.Face;
  item.knockout = t.Knockout;
  // In each cached polygon the first contour is the outline and the rest are holes; an empty
  // polygon is skipped so that no item with an empty outline is added.
  for (const std::vector<pcb::Contour>& polygon : t.RenderCache) {
    if (polygon.empty()) continue;
    text::Polygon cached;
    for (size_t i = 0; i < polygon.size(); ++i) {
      text::Contour ring;
      ring.reserve(polygon[i].size());
      for (const pcb::Point& p : polygon[i]) ring.push_back({p.X, p.Y});
      if (i == 0)
        cached.outline = std::move(ring);
      else
        cached.holes.push_back(std::move(ring));
    }
    item.renderCache.push_back(std::move(cached));
  }
  return item;
}

namespace {

void addGeometry(AreaBuilder& out, const text::TextGeometry& geometry) {
  for (const text::Polyline& line : geometry.strokes) out.stroke(toPath(line), geometry.penWidth);
  for (const text::Polygon& polygon : geometry.polygons) out.fill(polygon);
}

}  // namespace

void addText(AreaBuilder& out, const pcb::Text& t, const pcb::Part* part, const text::TextVariables& variables,
             std::string* warning) {
  if (t.Hidden) return;
  std::string problem;
  if (t.Box) {
    text::TextBoxItem box;
    box.text = textItem(t, part);
    // The box corners are moved by the same part frame as the text in textItem, so the border
    // stays around the words.
    const Frame frame = part ? Frame{part->At, part->Angle} : Frame{};
    for (const pcb::Point& corner : t.BoxCorners) {
      const pcb::Point p = frame(corner);
      box.corners.push_back({p.X, p.Y});
    }
    box.border = t.BoxBorder;
    box.borderWidth = t.BoxBorderWidth;
    const text::TextBoxGeometry geometry = text::textBoxGeometry(box, variables);
    addGeometry(out, geometry.text);
    if (!geometry.border.empty()) out.stroke(toPath(geometry.border), geometry.borderWidth);
    problem = geometry.text.warning;
  } else {
    const text::TextGeometry geometry = text::textGeometry(textItem(t, part), variables);
    addGeometry(out, geometry);
    problem = geometry.warning;
  }
  // Only the first warning is kept: one already in *warning is not overwritten, and a text without
  // a problem leaves it untouched.
  if (warning && !problem.empty() && warning->empty()) *warning = problem;
}

}  // namespace look
