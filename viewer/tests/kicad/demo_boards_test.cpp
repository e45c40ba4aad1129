// Every board of the kicad-demos package: the reader's counts equal counts
// taken from the file by a separate, character-level scan.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "kicad/KicadBoardReader.h"
#include "testing/KicadDemos.h"

namespace {

std::string slurp(const std::string& path) {
  std::string content;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return content;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, n);
  std::fclose(file);
  return content;
}

// Counts "(keyword" by the keyword and the keyword of the list around it:
// "kicad_pcb/segment", "footprint/pad". Skips quoted strings.
std::map<std::string, int> scanCounts(const std::string& text) {
  std::map<std::string, int> counts;
  std::vector<std::string> stack;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '(') {
      size_t end = i + 1;
      while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) && text[end] != '(' &&
             text[end] != ')')
        ++end;
      std::string keyword = text.substr(i + 1, end - i - 1);
      if (keyword == "module") keyword = "footprint";
      if (!stack.empty()) ++counts[stack.back() + "/" + keyword];
      stack.push_back(keyword);
    } else if (c == ')' && !stack.empty()) {
      stack.pop_back();
    }
  }
  return counts;
}

TEST(KicadDemoBoards, CountsEqualTheFile) {
  const std::vector<std::string> boards = testing_support::kicadDemoBoards();
  ASSERT_GE(boards.size(), 10u) << "the kicad-demos package is missing (scripts/deps installs it)";
  for (const std::string& path : boards) {
    SCOPED_TRACE(path);
    const std::string text = slurp(path);
    const kicad::ReadResult result = kicad::readBoard(text);
    ASSERT_TRUE(result.Ok) << result.Message;
    std::map<std::string, int> expected = scanCounts(text);
    const pcb::Board& board = result.Data;
    int pads = 0, footprintZones = 0, footprintTexts = 0;
    for (const pcb::Part& f : board.Parts) {
      pads += static_cast<int>(f.Pads.size());
      footprintZones += static_cast<int>(f.Zones.size());
      footprintTexts += static_cast<int>(f.Texts.size());
    }
    // Every text, and every field placed on a layer.
    EXPECT_EQ(footprintTexts,
              expected["footprint/fp_text"] + expected["footprint/fp_text_box"] + expected["property/layer"]);
    EXPECT_EQ(static_cast<int>(board.Texts.size()), expected["kicad_pcb/gr_text"] + expected["kicad_pcb/gr_text_box"]);
    EXPECT_EQ(static_cast<int>(board.Parts.size()), expected["kicad_pcb/footprint"]);
    EXPECT_EQ(static_cast<int>(board.Tracks.size()), expected["kicad_pcb/segment"]);
    EXPECT_EQ(static_cast<int>(board.Arcs.size()), expected["kicad_pcb/arc"]);
    EXPECT_EQ(static_cast<int>(board.Vias.size()), expected["kicad_pcb/via"]);
    EXPECT_EQ(static_cast<int>(board.Zones.size()), expected["kicad_pcb/zone"]);
    EXPECT_EQ(pads, expected["footprint/pad"]);
    EXPECT_EQ(footprintZones, expected["footprint/zone"]);
    int fills = 0;
    for (const pcb::Zone& z : board.Zones) fills += static_cast<int>(z.Fills.size());
    EXPECT_EQ(fills, expected["zone/filled_polygon"]);
  }
}

}  // namespace
