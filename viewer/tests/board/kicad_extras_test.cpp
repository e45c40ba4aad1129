// The extras of KiCad boards: the bodies derived from footprints.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "board/KicadExtrasBuilder.h"
#include "kicad/KicadBoardReader.h"

namespace {

// The footprint of text, naming a model file unless told not to: a body is
// derived only to stand in for a model that cannot be shown.
pcb::Part footprintOf(std::string text, const char* model = " (model \"part.wrl\")") {
  text.insert(text.size() - 1, model);
  const kicad::ReadResult result = kicad::readBoard("(kicad_pcb " + text + ")");
  EXPECT_TRUE(result.Ok) << result.Message;
  return result.Ok ? result.Data.Parts.at(0) : pcb::Part();
}

TEST(KicadDerivedBody, ChipFromItsFabricationOutline) {
  const PartBody body = derivedBody(footprintOf(
      "(footprint \"R\" (layer \"F.Cu\") (at 0 0) (attr smd)"
      " (fp_rect (start -0.8 -0.4) (end 0.8 0.6) (layer \"F.Fab\") (width 0.1))"
      " (fp_rect (start -2 -2) (end 2 2) (layer \"F.CrtYd\") (width 0.05))"
      " (pad 1 smd rect (at -0.8 0) (size 0.8 0.9) (layers \"F.Cu\")) (pad 2 smd rect (at 0.8 0) (size 0.8 0.9) (layers \"F.Cu\")))"));
  ASSERT_TRUE(body.Derived);
  EXPECT_FLOAT_EQ(body.MinX, -0.008f);
  EXPECT_FLOAT_EQ(body.MaxX, 0.008f);
  EXPECT_FLOAT_EQ(body.MinY, -0.006f);  // y turns upwards
  EXPECT_FLOAT_EQ(body.MaxY, 0.004f);
  EXPECT_FLOAT_EQ(body.Height, 0.006f);
  EXPECT_GT(body.Colour[0], 0.5f);  // a light passive
}

TEST(KicadDerivedBody, IcFromItsPadsOnTheBack) {
  std::string pads;
  for (int i = 0; i < 8; ++i)
    pads += " (pad " + std::to_string(i + 1) + " smd rect (at " + std::to_string(i % 4) + " " +
            std::string(i < 4 ? "-2" : "2") + ") (size 0.5 1) (layers \"B.Cu\"))";
  const PartBody body = derivedBody(footprintOf("(footprint \"U\" (layer \"B.Cu\") (at 5 5)" + pads + ")"));
  ASSERT_TRUE(body.Derived);
  EXPECT_NEAR(body.MinX, -0.0025, 1e-6);
  EXPECT_NEAR(body.MaxX, 0.0325, 1e-6);
  EXPECT_NEAR(body.MinY, -0.025, 1e-6);  // back side: the file's y, turned over when placed
  EXPECT_NEAR(body.MaxY, 0.025, 1e-6);
  EXPECT_FLOAT_EQ(body.Height, 0.012f);
  EXPECT_LT(body.Colour[0], 0.3f);  // a dark IC
}

TEST(KicadDerivedBody, ThroughHolePartsStandTallMountingHolesAndEmptyFootprintsGetNone) {
  const PartBody tall = derivedBody(footprintOf(
      "(footprint \"C\" (layer \"F.Cu\") (at 0 0)"
      " (pad 1 thru_hole circle (at 0 0) (size 1.6 1.6) (drill 0.8) (layers \"*.Cu\"))"
      " (pad 2 thru_hole circle (at 5 0) (size 1.6 1.6) (drill 0.8) (layers \"*.Cu\")))"));
  ASSERT_TRUE(tall.Derived);
  EXPECT_FLOAT_EQ(tall.Height, 0.05f);
  const PartBody none = derivedBody(footprintOf(
      "(footprint \"Logo\" (layer \"F.Cu\") (at 0 0) (fp_line (start 0 0) (end 1 1) (layer \"F.SilkS\") (width 0.1))"
      " (pad \"\" np_thru_hole circle (at 0 0) (size 3 3) (drill 3) (layers \"*.Cu\")))"));
  EXPECT_FALSE(none.Derived);
  EXPECT_TRUE(none.NothingStands) << "a mounting hole has nothing standing on the board";
  const PartBody hole = derivedBody(footprintOf(
      "(footprint \"Hole\" (layer \"F.Cu\") (at 0 0) (fp_circle (center 0 0) (end 3 0) (layer \"F.CrtYd\") (width 0.05))"
      " (pad \"\" np_thru_hole circle (at 0 0) (size 3 3) (drill 3) (layers \"*.Cu\")))"));
  EXPECT_FALSE(hole.Derived) << "even with a courtyard";
  EXPECT_TRUE(hole.NothingStands);
  const PartBody empty = derivedBody(footprintOf("(footprint \"Odd\" (layer \"F.Cu\") (at 0 0))"));
  EXPECT_FALSE(empty.Derived);
  EXPECT_FALSE(empty.NothingStands) << "a model named, no pads at all: the stand-in shows";
}

TEST(KicadDerivedBody, NothingStandsForAFootprintThatNamesNoModelToShow) {
  const std::string contacts =
      "(footprint \"USB_Edge\" (layer \"F.Cu\") (at 0 0) (attr smd)"
      " (fp_rect (start -6 -5) (end 6 6) (layer \"F.Fab\") (width 0.1))"
      " (pad 1 smd rect (at 0 0) (size 2 6) (layers \"F.Cu\")))";
  for (const char* models : {"", " (model \"gone.wrl\" (hide yes))", " (model \"a.wrl\" hide)"}) {
    const PartBody body = derivedBody(footprintOf(contacts, models));
    EXPECT_FALSE(body.Derived) << models;
    EXPECT_TRUE(body.NothingStands) << models;
  }
  EXPECT_TRUE(derivedBody(footprintOf(contacts)).Derived) << "a named model that cannot be shown gets its stand-in";
}

}  // namespace
