// Every board of the kicad-demos package gets a look whose areas agree with
// each other, in good time.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "LookFixtures.h"
#include "look/Areas.h"
#include "testing/KicadDemos.h"

namespace {

using namespace lookfixture;

look::Paths pathsOf(const std::vector<look::Polygon>& polygons) {
  look::AreaBuilder area;
  for (const look::Polygon& p : polygons) area.fill(p);
  return area.fills();
}

// Square millimetres where the two areas overlap.
double overlap(const std::vector<look::Polygon>& a, const std::vector<look::Polygon>& b) {
  return look::areaMm2(look::intersect(pathsOf(a), pathsOf(b)));
}

TEST(LookDemoBoards, AreasAgree) {
  const std::vector<std::string> boards = testing_support::kicadDemoBoards();
  ASSERT_GE(boards.size(), 10u) << "the kicad-demos package is missing (scripts/deps installs it)";
  for (const std::string& path : boards) {
    SCOPED_TRACE(path);
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const kicad::ReadResult result = kicad::readBoard(bytes.str());
    ASSERT_TRUE(result.Ok) << result.Message;
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    const look::BoardLook look = look::buildBoardLook(result.Data);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    std::printf("%-60s %6.3f s (%.3f s of processor time)\n", path.c_str(), seconds, cpu);
    const double board = area(look.Outline);
    for (const look::Side* side : {&look.Front, &look.Back}) {
      EXPECT_LE(area(side->Mask), board + 1e-3);
      EXPECT_LE(area(side->ExposedCopper), area(side->Openings) + 1e-3);
      EXPECT_GE(area(side->CoveredCopper), 0);
      // Bare copper lies in the openings, covered copper outside them.
      EXPECT_NEAR(overlap(side->ExposedCopper, side->CoveredCopper), 0, 1e-3);
      EXPECT_NEAR(overlap(side->CoveredCopper, side->Openings), 0, 1e-3);
      EXPECT_NEAR(overlap(side->ExposedCopper, side->Openings), area(side->ExposedCopper), 1e-3);
      EXPECT_NEAR(overlap(side->Silk, side->ExposedCopper), 0, 1e-3);
    }
    if (board > 0) {
      EXPECT_GT(area(look.Front.Mask), 0);
    }
  }
}

}  // namespace
