#include <gtest/gtest.h>

#include <cmath>

#include "text/PolygonOps.h"
#include "text/TextGeometry.h"

namespace {

double area(const std::vector<text::Polygon>& polygons) {
  double sum = 0;
  for (const auto& polygon : polygons) {
    sum += std::fabs(text::signedArea2(polygon.outline)) / 2;
    for (const auto& hole : polygon.holes) sum -= std::fabs(text::signedArea2(hole)) / 2;
  }
  return sum;
}

text::TextItem knockoutItem(const char* content, double angle = 0) {
  text::TextItem item;
  item.content = content;
  item.position = {20, 30};
  item.style.width = item.style.height = 2;
  item.style.thickness = 0.3;
  item.style.angle = angle;
  item.knockout = true;
  return item;
}

TEST(Knockout, TheTextIsCutOutOfItsBox) {
  for (double angle : {0.0, 30.0, 90.0}) {
    SCOPED_TRACE(angle);
    text::TextItem item = knockoutItem("II", angle);
    auto geometry = text::textGeometry(item, {});
    EXPECT_TRUE(geometry.strokes.empty());
    // One box with the two strokes of "II" as its holes.
    ASSERT_EQ(geometry.polygons.size(), 1u);
    EXPECT_EQ(geometry.polygons[0].holes.size(), 2u);
    // What is cut away is exactly the filled text.
    item.knockout = false;
    auto filled = text::filledPolygons(text::textGeometry(item, {}));
    const double boxArea = std::fabs(text::signedArea2(geometry.polygons[0].outline)) / 2;
    EXPECT_NEAR(boxArea - area(geometry.polygons), area(filled), 1e-3);
    ASSERT_EQ(geometry.box.size(), 4u);
  }
}

TEST(Knockout, BoxIsTheInkGrownByKicadsMargin) {
  text::TextItem item = knockoutItem("I");
  const double margin = text::knockoutMargin(item.style);
  EXPECT_NEAR(margin, 2.0 / 9, 1e-12);  // the height's ninth beats half the pen
  auto geometry = text::textGeometry(item, {});
  ASSERT_EQ(geometry.polygons.size(), 1u);
  text::Box box = text::boundsOf(geometry.polygons);
  item.knockout = false;
  text::Box ink = text::boundsOf(text::filledPolygons(text::textGeometry(item, {})));
  EXPECT_NEAR(box.minX, ink.minX - margin, 1e-5);
  EXPECT_NEAR(box.maxX, ink.maxX + margin, 1e-5);
  EXPECT_NEAR(box.minY, ink.minY - margin, 1e-5);
  EXPECT_NEAR(box.maxY, ink.maxY + margin, 1e-5);
}

TEST(Knockout, CountersBecomeIslands) {
  // The inside of an 'O' is not cut: it stays as an island in the O's hole.
  auto geometry = text::textGeometry(knockoutItem("O"), {});
  ASSERT_EQ(geometry.polygons.size(), 2u);
  size_t withHole = geometry.polygons[0].holes.size() + geometry.polygons[1].holes.size();
  EXPECT_EQ(withHole, 1u);
}

TEST(Knockout, EmptyTextLeavesNothing) {
  EXPECT_TRUE(text::textGeometry(knockoutItem(""), {}).polygons.empty());
}

TEST(FilledPolygons, StrokesBecomeOneAreaPerTouchingGroup) {
  text::TextItem item;
  item.content = "H";
  auto geometry = text::textGeometry(item, {});
  ASSERT_FALSE(geometry.strokes.empty());
  auto filled = text::filledPolygons(geometry);
  ASSERT_EQ(filled.size(), 1u);  // the three strokes of H touch
  EXPECT_TRUE(filled[0].holes.empty());
  // Bounds are the centre lines grown by half the pen (round ends within a
  // micrometre of the circle).
  text::Box lines = text::boundsOf(geometry.strokes);
  text::Box area = text::boundsOf(filled);
  EXPECT_NEAR(area.minY, lines.minY - geometry.penWidth / 2, 1e-3);
  EXPECT_NEAR(area.maxX, lines.maxX + geometry.penWidth / 2, 1e-3);
}

TEST(PolygonOps, BrokenCoordinatesAreDropped) {
  const double nan = std::nan("");
  std::vector<text::Contour> rings = {{{0, 0}, {nan, 1}, {1, 0}, {1, 1}, {0, 1}}, {{1e300, 0}, {0, 1e300}, {-1e300, 0}}};
  auto filled = text::fillNonZero(rings);
  ASSERT_EQ(filled.size(), 1u);
  EXPECT_NEAR(area(filled), 1.0, 1e-9);
  EXPECT_TRUE(text::thickenStrokes({{{0, 0}, {1, 1}}}, nan).empty());
}

}  // namespace
