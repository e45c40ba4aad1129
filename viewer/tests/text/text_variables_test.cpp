#include <gtest/gtest.h>

#include "text/TextVariables.h"

namespace {

struct ExpansionCase {
  const char* written;
  const char* shown;
};

const text::TextVariables kVariables = {
    {"REFERENCE", "U7"},          {"VALUE", "LM358"},     {"Footprint", "SOIC-8"},
    {"REV", "B"},                 {"BOARD_NAME", "Tarvik ${REV}"},
    {"LOOP", "${LOOP}x"},
};

const ExpansionCase kCases[] = {
    {"${REFERENCE}", "U7"},
    {"${VALUE} on ${REFERENCE}", "LM358 on U7"},
    {"%R", "U7"},
    {"%V (%R)", "LM358 (U7)"},
    {"${FOOTPRINT}", "SOIC-8"},            // a field found whatever its case
    {"${BOARD_NAME}", "Tarvik B"},         // a value with a variable in it
    {"${UNKNOWN} stays", "${UNKNOWN} stays"},
    {"${REV", "${REV"},                    // not closed: as written
    {"100%", "100%"},
    {"%X %", "%X %"},
    {"$REV {REV}", "$REV {REV}"},
    {"", ""},
};

TEST(TextVariables, ExpandsAsKicadShows) {
  for (const auto& c : kCases) EXPECT_EQ(text::expandTextVariables(c.written, kVariables), c.shown) << c.written;
}

TEST(TextVariables, SelfReferenceStops) {
  std::string shown = text::expandTextVariables("${LOOP}", kVariables);
  EXPECT_EQ(shown.rfind("${LOOP}", 0), 0u) << shown;  // left unexpanded at the depth limit
  EXPECT_LT(shown.size(), 64u);
}

TEST(TextVariables, PercentFormsNeedTheirField) {
  EXPECT_EQ(text::expandTextVariables("%R/%V", {}), "%R/%V");
}

}  // namespace
