// Holes as the drawing extrudes them, and the colours of finishes and
// masks the stack-up names.
#include <gtest/gtest.h>

#include "LookFixtures.h"

namespace {

using namespace lookfixture;

const char* const FourLayers = R"(
  (stackup (layer "F.Cu" (type "copper") (thickness 0.035))
    (layer "dielectric 1" (type "prepreg") (thickness 0.2) (material "FR4"))
    (layer "In1.Cu" (type "copper") (thickness 0.035))
    (layer "dielectric 2" (type "core") (thickness 1.0))
    (layer "In2.Cu" (type "copper") (thickness 0.035))
    (layer "dielectric 3" (type "prepreg") (thickness 0.2))
    (layer "B.Cu" (type "copper") (thickness 0.035))))";

double depthOf(const pcb::Board& board, int layer) {
  for (const pcb::CopperDepth& d : pcb::copperDepths(board))
    if (d.Layer == layer) return d.Depth;
  return -1;
}

TEST(LookHoles, ViasSpanOnlyTheirLayers) {
  const pcb::Board fixture = board(FourLayers, R"(
    (via (at 3 3) (size 0.8) (drill 0.3) (layers "F.Cu" "B.Cu"))
    (via blind (at 6 3) (size 0.6) (drill 0.2) (layers "F.Cu" "In1.Cu"))
    (via blind (at 9 3) (size 0.6) (drill 0.2) (layers "In1.Cu" "In2.Cu"))
    (via blind (at 12 3) (size 0.6) (drill 0.2) (layers "In2.Cu" "B.Cu")))");
  const look::BoardLook look = look::buildBoardLook(fixture);
  ASSERT_EQ(look.Holes.size(), 4u);
  const struct {
    double X;
    int From, To;
    bool Front, Back;  // a ring on that side
  } cases[] = {
      {3, pcb::FrontCopper, pcb::BackCopper, true, true},
      {6, pcb::FrontCopper, 1, true, false},
      {9, 1, 2, false, false},
      {12, 2, pcb::BackCopper, false, true},
  };
  for (size_t i = 0; i < 4; ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.X);
    const look::Hole& h = look.Holes[i];
    EXPECT_DOUBLE_EQ(h.At.x, c.X);
    EXPECT_TRUE(h.Plated);
    EXPECT_TRUE(h.Via);
    EXPECT_EQ(h.From, c.From);
    EXPECT_EQ(h.To, c.To);
    EXPECT_NEAR(h.Top, c.From == pcb::FrontCopper ? 0 : depthOf(fixture, c.From), 1e-9);
    EXPECT_NEAR(h.Bottom, c.To == pcb::BackCopper ? look.Thickness : depthOf(fixture, c.To), 1e-9);
    EXPECT_LT(h.Top, h.Bottom);
    const double ring = (h.Ring.x + h.Size.x) / 4;  // halfway across the ring
    EXPECT_EQ(covers(look.Front.CoveredCopper, c.X + ring, 3), c.Front);
    EXPECT_EQ(covers(look.Back.CoveredCopper, c.X + ring, 3), c.Back);
  }
  EXPECT_DOUBLE_EQ(look.Holes[0].Ring.x, 0.8);
  EXPECT_DOUBLE_EQ(look.Holes[0].Size.x, 0.3);
  EXPECT_NEAR(depthOf(fixture, 1), 0.235, 1e-9);
}

TEST(LookHoles, PadHolesKeepTheirShape) {
  const look::BoardLook look = look::buildBoardLook(board("", R"(
    (footprint "J" (layer "F.Cu") (at 10 10 90)
      (pad "1" thru_hole oval (at 0 0 90) (size 2 3) (drill oval 1 2) (layers "*.Cu" "*.Mask"))
      (pad "2" thru_hole circle (at 4 0 90) (size 1.7 1.7) (drill 1) (layers "*.Cu" "*.Mask"))
      (pad "" np_thru_hole circle (at -4 0 90) (size 2 2) (drill 2) (layers "*.Cu" "*.Mask"))))"));
  ASSERT_EQ(look.Holes.size(), 3u);
  const look::Hole& slot = look.Holes[0];
  EXPECT_TRUE(slot.Slot);
  EXPECT_TRUE(slot.Plated);
  EXPECT_DOUBLE_EQ(slot.Size.x, 1);
  EXPECT_DOUBLE_EQ(slot.Size.y, 2);
  EXPECT_DOUBLE_EQ(slot.Angle, 90);
  EXPECT_DOUBLE_EQ(slot.Ring.y, 3);
  EXPECT_NEAR(slot.Bottom - slot.Top, look.Thickness, 1e-9);
  // The part's turn moves the second pad from (4, 0) to (10, 6).
  EXPECT_NEAR(look.Holes[1].At.x, 10, 1e-9);
  EXPECT_NEAR(look.Holes[1].At.y, 6, 1e-9);
  EXPECT_FALSE(look.Holes[1].Slot);
  const look::Hole& bare = look.Holes[2];
  EXPECT_FALSE(bare.Plated);
  EXPECT_DOUBLE_EQ(bare.Ring.x, 0);
  // Copper is bare on both sides around the holes and absent in them; the
  // slot's long side lies along x once the pad is turned.
  for (const look::Side* side : {&look.Front, &look.Back}) {
    EXPECT_FALSE(covers(side->ExposedCopper, 10, 10));
    EXPECT_FALSE(covers(side->ExposedCopper, 10.8, 10));  // in the 2 mm slot
    EXPECT_TRUE(covers(side->ExposedCopper, 10, 10.75));   // copper beside it
    EXPECT_FALSE(covers(side->Mask, 10, 10.75));
    EXPECT_FALSE(covers(side->ExposedCopper, 10, 14));     // the bare hole has no copper
    EXPECT_FALSE(covers(side->Mask, 10, 14));
  }
}

TEST(LookColours, FinishesAndNamedColours) {
  const look::Colour gold = look::finishColour("ENIG"), silver = look::finishColour("HAL SnPb"),
                     copper = look::finishColour("None");
  auto same = [](look::Colour a, look::Colour b) { return a.R == b.R && a.G == b.G && a.B == b.B; };
  EXPECT_FALSE(same(gold, silver));
  EXPECT_FALSE(same(gold, copper));
  EXPECT_FALSE(same(silver, copper));
  EXPECT_GT(gold.R - gold.B, 0.3f);          // yellow
  EXPECT_LT(silver.B - silver.R, 0.05f);     // grey
  EXPECT_GT(copper.R - copper.G, 0.2f);      // red-brown
  const struct {
    const char* Finish;
    look::Colour Expected;
  } finishes[] = {
      {"ENEPIG", gold},          {"Hard gold", gold},     {"HAL lead-free", silver}, {"HASL", silver},
      {"Immersion tin", silver}, {"Immersion silver", silver}, {"OSP", copper},     {"", copper},
  };
  for (const auto& c : finishes) EXPECT_TRUE(same(look::finishColour(c.Finish), c.Expected)) << c.Finish;

  const struct {
    const char* Written;
    float R, G, B, A;  // -1: anything
  } masks[] = {
      {"#00FF00", 0, 1, 0, -1},    {"#0000FFCC", 0, 0, 1, 0.8f}, {"not a colour", -1, -1, -1, -1},
  };
  const look::Colour green = look::maskColour("");
  EXPECT_GT(green.G, green.R);
  EXPECT_LT(green.A, 1);
  for (const auto& c : masks) {
    SCOPED_TRACE(c.Written);
    const look::Colour m = look::maskColour(c.Written);
    if (c.R < 0) {
      EXPECT_TRUE(same(m, green));
      continue;
    }
    EXPECT_NEAR(m.R, c.R, 1e-6);
    EXPECT_NEAR(m.G, c.G, 1e-6);
    EXPECT_NEAR(m.B, c.B, 1e-6);
    if (c.A >= 0) {
      EXPECT_NEAR(m.A, c.A, 1e-6);
    }
  }
  for (const char* name : {"Red", "Blue", "Black", "White", "Yellow", "Purple", "Matte Black", "Light Green"}) {
    look::Colour c;
    EXPECT_TRUE(look::parseColour(name, c)) << name;
    EXPECT_FALSE(same(look::maskColour(name), green)) << name;
  }
  EXPECT_LT(look::silkColour("Black").R, 0.1f);
  EXPECT_GT(look::silkColour("").R, 0.9f);
  const look::Colour fr4 = look::bodyColour("", "FR4"), polyimide = look::bodyColour("", "Polyimide");
  EXPECT_FALSE(same(fr4, polyimide));
  EXPECT_TRUE(same(look::bodyColour("", ""), fr4));
}

}  // namespace
