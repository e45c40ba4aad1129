// --info: the figures of a small board, its JSON form, missing models as
// warnings (exit 3 with --strict) and unreadable boards (exit 1).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "commands/InfoCommand.h"
#include "testing/ScratchDirectory.h"

using testing_support::ScratchDirectory;
using testing_support::writeFile;

namespace {

// A 50 x 20 mm outline, a board wire on copper, two signals (three wires, one
// via), R1 and R2 with the package "PKG/A" (two pads each) and U1 "SOIC"
// (three lands); only SOIC's model file exists, beside the board.
const char* const kBoard = R"(<?xml version="1.0"?>
<BOARD><NAME>Small &amp; plain</NAME>
  <WIRES><X1>0</X1><Y1>0</Y1><X2>500000</X2><Y2>0</Y2><LAYER>20</LAYER></WIRES>
  <WIRES><X1>500000</X1><Y1>0</Y1><X2>500000</X2><Y2>200000</Y2><LAYER>20</LAYER></WIRES>
  <WIRES><X1>500000</X1><Y1>200000</Y1><X2>0</X2><Y2>200000</Y2><LAYER>20</LAYER></WIRES>
  <WIRES><X1>0</X1><Y1>200000</Y1><X2>0</X2><Y2>0</Y2><LAYER>20</LAYER></WIRES>
  <WIRES><X1>10000</X1><Y1>10000</Y1><X2>20000</X2><Y2>10000</Y2><LAYER>1</LAYER></WIRES>
  <SIGNALS><NAME>A</NAME>
    <WIRES><X1>1</X1><Y1>1</Y1><X2>2</X2><Y2>2</Y2><LAYER>1</LAYER></WIRES>
    <WIRES><X1>2</X1><Y1>2</Y1><X2>3</X2><Y2>3</Y2><LAYER>16</LAYER></WIRES>
    <VIAS><X>3</X><Y>3</Y><DIAMETER>10000</DIAMETER><DRILL>6000</DRILL></VIAS>
  </SIGNALS>
  <SIGNALS><NAME>B</NAME>
    <WIRES><X1>5</X1><Y1>5</Y1><X2>6</X2><Y2>6</Y2><LAYER>1</LAYER></WIRES>
  </SIGNALS>
  <ELEMENTS><NAME>R1</NAME><VALUE>1k</VALUE><X>100000</X><Y>100000</Y>
    <PACKAGE><NAME>PKG/A</NAME><PAD><X>1</X><Y>1</Y></PAD><PAD><X>2</X><Y>2</Y></PAD></PACKAGE></ELEMENTS>
  <ELEMENTS><NAME>R2</NAME><VALUE>2k</VALUE><X>200000</X><Y>100000</Y>
    <PACKAGE><NAME>PKG/A</NAME><PAD><X>1</X><Y>1</Y></PAD><PAD><X>2</X><Y>2</Y></PAD></PACKAGE></ELEMENTS>
  <ELEMENTS><NAME>U1</NAME><VALUE>op</VALUE><X>300000</X><Y>100000</Y>
    <PACKAGE><NAME>SOIC</NAME><SMD><X>1</X><Y>1</Y></SMD><SMD><X>2</X><Y>2</Y></SMD><SMD><X>3</X><Y>3</Y></SMD></PACKAGE></ELEMENTS>
</BOARD>
)";

// What one run of the info command leaves behind: its exit code, everything written to standard
// output, and standard error with the failing status's message appended after any warnings.
struct Outcome {
  int code;
  std::string out;
  std::string err;
};

// Each test gets a fresh scratch directory holding boards/small.xml and, beside it, the only model
// file the board can find.
class InfoCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch.ok());
    // The board sits in a subdirectory so that model files can be placed beside it and found
    // there; mkdir returns 0 only when it creates the directory.
    ASSERT_EQ(mkdir(scratch.file("boards").c_str(), 0755), 0);
    board = "boards/small.xml";
    ASSERT_TRUE(writeFile(scratch.file(board), kBoard));
    // Only SOIC gets a model, so the sole missing model is the one for "PKG/A", which the expected
    // output names PKG_A, with the slash as an underscore.
    ASSERT_TRUE(writeFile(scratch.file("boards/SOIC.xgl"), "<WORLD></WORLD>"));
  }

  // Builds the options the command line would give for --info on a scratch file and runs the
  // command into string streams; json and strict are off unless asked for.
  Outcome info(const std::string& file, bool json = false, bool strict = false) {
    CommandLineOptions options;
    options.command = Command::Info;
    options.board = scratch.file(file);
    options.json = json;
    options.strict = strict;
    options.systemModels = false;  // the machine's KiCad libraries and settings play no part
    std::ostringstream out, err;
    // The summary goes to out and the warnings to err; the returned Status carries the exit code
    // and, on failure, the message.
    const Status status = runInfo(options, out, err);
    // The failure's message follows the warnings, as the program prints it.
    return {status.exitCode(), out.str(), err.str() + (status.ok() ? "" : status.message() + "\n")};
  }

  ScratchDirectory scratch;
  std::string board;
};

// Worked figures for kBoard: wires 4 is the three signal wires plus the one board wire on layer 1,
// since the four layer-20 wires form the outline; 500000 x 200000 units gives 50.00 x 20.00 mm;
// pads 4 is two each on R1 and R2; R1 and R2 share PKG/A, so one model is missing, not two.
TEST_F(InfoCommandTest, PrintsTheFiguresOfTheBoard) {
  Outcome run = info(board);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out,
            "board: Small & plain\n"
            "elements: 3\n"
            "signals: 2\n"
            "wires: 4\n"
            "vias: 1\n"
            "pads: 4\n"
            "smd lands: 3\n"
            "outline: 50.00 x 20.00 mm\n"
            "models missing: 1\n"
            "  PKG_A: no model file PKG_A.xgl\n");
  // Without --strict a missing model is only a warning and the exit code stays 0.
  EXPECT_EQ(run.err, "tarvik3d: warning: no model file PKG_A.xgl (drawn as the unknown model)\n");
}

TEST_F(InfoCommandTest, JsonCarriesTheSameFigures) {
  Outcome run = info(board, true);
  EXPECT_EQ(run.code, 0);
  // The JSON output must parse as a whole; any stray text on standard output would make parse
  // throw and fail the test.
  nlohmann::json json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["board"], "Small & plain");
  EXPECT_EQ(json["elements"], 3);
  EXPECT_EQ(json["signals"], 2);
  EXPECT_EQ(json["wires"], 4);
  EXPECT_EQ(json["vias"], 1);
  EXPECT_EQ(json["pads"], 4);
  EXPECT_EQ(json["smdLands"], 3);
  EXPECT_DOUBLE_EQ(json["outlineMm"]["width"].get<double>(), 50.0);
  EXPECT_DOUBLE_EQ(json["outlineMm"]["height"].get<double>(), 20.0);
  // In JSON each missing model also carries a "problem" field, here "not found", which the text
  // form of this case leaves out, showing only the reason.
  EXPECT_EQ(json["modelsMissing"], nlohmann::json::parse(
                                     R"([{"model": "PKG_A", "problem": "not found", "reason": "no model file PKG_A.xgl"}])"));
}

// Output that cannot be written (a full disk, a closed pipe) fails the run.
TEST_F(InfoCommandTest, AnUnwritableSummaryIsAFailure) {
  // A stream buffer that accepts nothing: overflow reports end of file and xsputn writes no
  // characters, so any write through it puts the ostream into a failed state.
  struct FullDevice : std::streambuf {
    int overflow(int) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
  } full;
  CommandLineOptions options;
  options.command = Command::Info;
  options.board = scratch.file(board);
  // Both the text and the JSON paths must notice the failed write and report it instead of
  // returning success.
  for (bool json : {false, true}) {
    options.json = json;
    std::ostream out(&full);
    std::ostringstream err;
    const Status status = runInfo(options, out, err);
    // A failed write gives exit code 1, the same as an unreadable board, not 0 or the strict code
    // 3.
    EXPECT_EQ(status.exitCode(), 1);
    EXPECT_NE(status.message().find("cannot write the summary"), std::string::npos) << status.message();
  }
}

// --strict turns the same missing model into exit code 3; once the model file exists beside the
// board, the run is clean with no warnings at all.
TEST_F(InfoCommandTest, StrictTurnsMissingModelsIntoExitCode3) {
  Outcome run = info(board, false, true);
  EXPECT_EQ(run.code, 3);
  EXPECT_NE(run.err.find("PKG_A.xgl"), std::string::npos);
  ASSERT_TRUE(writeFile(scratch.file("boards/PKG_A.xgl"), "<WORLD></WORLD>"));  // found beside the board
  run = info(board, false, true);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("models missing: 0\n"), std::string::npos);
}

// KiCad parts: a model file found, model entries whose file is missing or
// unreadable (named as written, with why), and footprints that name no
// model (a logo, edge contacts): nothing stands there and nothing is missing.
TEST_F(InfoCommandTest, KicadPartsNameTheirMissingModelFilesOnly) {
  ASSERT_TRUE(writeFile(scratch.file("boards/bad.wrl"), "#VRML V2.0 utf8\nShape {\n"));
  // One triangle is a readable model, so Lib:Found is neither missing nor unreadable.
  ASSERT_TRUE(writeFile(scratch.file("boards/m.wrl"),
                        "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord Coordinate { point [0 0 0, 1 0 0, "
                        "0 1 0] } coordIndex [0 1 2 -1] } }\n"));
  // Lib:Derived and Lib:Lost get a fabrication outline; Lib:Derived and Lib:Bare name no model,
  // and neither may appear among the missing.
  const std::string fab = "(fp_rect (start -1 -1) (end 1 1) (layer \"F.Fab\") (width 0.1))";
  ASSERT_TRUE(writeFile(scratch.file("boards/k.kicad_pcb"),
                        "(kicad_pcb (version 20221018)\n"
                        "(footprint \"Lib:Found\" (at 0 0) (model \"m.wrl\"))\n"
                        "(footprint \"Lib:Derived\" (at 5 0) " + fab + ")\n"
                        "(footprint \"Lib:Lost\" (at 10 0) " + fab + " (model \"${KIPRJMOD}/gone.wrl\"))\n"
                        "(footprint \"Lib:Bad\" (at 10 5) " + fab + " (model \"bad.wrl\"))\n"
                        "(footprint \"Lib:Bare\" (at 15 0)))\n"));
  // JSON and --strict together: the JSON goes to standard output, while the warnings and the
  // strict summary go to standard error.
  const Outcome run = info("boards/k.kicad_pcb", true, true);
  EXPECT_EQ(run.code, 3);
  const std::string bad = scratch.file("boards/bad.wrl");
  // The warnings follow the order of the footprints in the file, and each model is named exactly
  // as written, ${KIPRJMOD} left unexpanded.
  EXPECT_EQ(run.err,
            "tarvik3d: warning: model ${KIPRJMOD}/gone.wrl not found: no such file in 5 places (the part is drawn "
            "without it)\n"
            "tarvik3d: warning: model bad.wrl unreadable: " + bad + ": line 3: expected a field name (the part is drawn "
            "without it)\n"
            "tarvik3d: --strict: 2 models are missing or unreadable\n");
  EXPECT_EQ(nlohmann::json::parse(run.out)["modelsMissing"],
            nlohmann::json::parse(R"([{"model": "${KIPRJMOD}/gone.wrl", "problem": "not found", "reason": "no such file in 5 places"},
                                      {"model": "bad.wrl", "problem": "unreadable", "reason": ")" + bad + R"(: line 3: expected a field name"}])"));
  // Without --strict the same board exits 0; each missing entry is listed as "name: problem
  // (reason)".
  const Outcome text = info("boards/k.kicad_pcb");
  EXPECT_NE(text.out.find("models missing: 2\n"
                          "  ${KIPRJMOD}/gone.wrl: not found (no such file in 5 places)\n"
                          "  bad.wrl: unreadable (" + bad + ": line 3: expected a field name)\n"),
            std::string::npos)
      << text.out;
}

// An arc track is one wire, however many pieces draw it.
TEST_F(InfoCommandTest, KicadArcTracksCountOnce) {
  // One segment and two arcs on two layers: the expected count is 3, one per arc or segment
  // element.
  ASSERT_TRUE(writeFile(scratch.file("boards/arcs.kicad_pcb"), R"((kicad_pcb (version 20221018)
    (layers (0 "F.Cu" signal) (31 "B.Cu" signal))
    (segment (start 0 0) (end 5 0) (width 0.2) (layer "F.Cu"))
    (arc (start 0 0) (mid 5 5) (end 10 0) (width 0.2) (layer "B.Cu"))
    (arc (start 0 0) (mid 1 1) (end 2 0) (width 0.2) (layer "F.Cu"))))"));
  Outcome run = info("boards/arcs.kicad_pcb");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("wires: 3\n"), std::string::npos) << run.out;
}

// The figures of a board from another tool come from what its file says:
// nets that carry copper (copper on no net is on none), tracks, vias, plated
// pads (a hole without copper is none) and lands, and the outline as drawn,
// its arc included, far from the origin.
TEST_F(InfoCommandTest, KicadBoardFiguresComeFromItsModel) {
  // Worked figures: GND carries a segment and an arc and VCC a via, while net 0 and UNROUTED carry
  // neither; wires 3 counts both segments, including the one on net 0, and the arc; the
  // np_thru_hole pad is not counted, leaving 1 pad; both smd pads count; the outline spans x 100
  // to 150, its arc reaching x 150, and y 50 to 70, giving 50.00 x 20.00 mm.
  ASSERT_TRUE(writeFile(scratch.file("boards/figures.kicad_pcb"), R"((kicad_pcb (version 20221018)
    (layers (0 "F.Cu" signal) (31 "B.Cu" signal) (44 "Edge.Cuts" user))
    (net 0 "") (net 1 "GND") (net 2 "VCC") (net 3 "UNROUTED")
    (footprint "R" (layer "F.Cu") (at 110 60)
      (pad "1" thru_hole circle (at 0 0) (size 1.6 1.6) (drill 0.8) (layers "*.Cu" "*.Mask") (net 1 "GND"))
      (pad "" np_thru_hole circle (at 3 0) (size 1 1) (drill 1) (layers "*.Cu" "*.Mask")))
    (footprint "C" (layer "B.Cu") (at 120 60)
      (pad "1" smd rect (at 0 0) (size 1 1) (layers "B.Cu" "B.Paste" "B.Mask") (net 3 "UNROUTED"))
      (pad "2" smd rect (at 1 0) (size 1 1) (layers "B.Cu" "B.Paste" "B.Mask")))
    (gr_line (start 100 50) (end 140 50) (layer "Edge.Cuts") (width 0.1))
    (gr_arc (start 140 50) (mid 150 60) (end 140 70) (layer "Edge.Cuts") (width 0.1))
    (gr_line (start 140 70) (end 100 70) (layer "Edge.Cuts") (width 0.1))
    (gr_line (start 100 70) (end 100 50) (layer "Edge.Cuts") (width 0.1))
    (segment (start 110 60) (end 115 60) (width 0.25) (layer "F.Cu") (net 1))
    (segment (start 115 60) (end 120 60) (width 0.25) (layer "B.Cu") (net 0))
    (arc (start 110 60) (mid 112 62) (end 114 60) (width 0.25) (layer "F.Cu") (net 1))
    (via (at 115 60) (size 0.8) (drill 0.4) (layers "F.Cu" "B.Cu") (net 2))))"));
  Outcome run = info("boards/figures.kicad_pcb");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("elements: 2\n"
                         "signals: 2\n"
                         "wires: 3\n"
                         "vias: 1\n"
                         "pads: 1\n"
                         "smd lands: 2\n"
                         "outline: 50.00 x 20.00 mm\n"),
            std::string::npos)
      << run.out;
}

// A board with no outline wires still reads without error; the text says "none" and the JSON holds
// null rather than a zero-sized box.
TEST_F(InfoCommandTest, BoardWithoutOutlineHasNone) {
  ASSERT_TRUE(writeFile(scratch.file("bare.xml"), "<BOARD><NAME>x</NAME></BOARD>"));
  Outcome run = info("bare.xml");
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.out.find("outline: none\n"), std::string::npos) << run.out;
  EXPECT_TRUE(nlohmann::json::parse(info("bare.xml", true).out)["outlineMm"].is_null());
}

TEST_F(InfoCommandTest, UnreadableBoardsGiveExitCode1AndTheReason) {
  ASSERT_TRUE(writeFile(scratch.file("cut.xml"), "<BOARD>\n<NAME>x</NAME>\n<WIRES><X1>1</X1>\n"));
  ASSERT_TRUE(writeFile(scratch.file("bad.xml"), "<BOARD>\n<NAME>x</NAME>\n</WIRES>\n</BOARD>\n"));
  ASSERT_TRUE(writeFile(scratch.file("other.xml"), "<WORLD></WORLD>"));
  // The content is a good board, but the name lacks .xml, and the error must say so.
  ASSERT_TRUE(writeFile(scratch.file("board.txt"), kBoard));
  struct Case {
    std::string file;
    std::string says;
  };
  // Each case pairs a file with a fragment its error message must contain: a missing file, a wrong
  // extension, truncated XML, mismatched tags and a root that is not BOARD.
  const Case cases[] = {
      {"absent.xml", "Unable to open file"},
      {"board.txt", ".xml"},
      {"cut.xml", ": line 4: no element found"},
      {"bad.xml", ": line 3: mismatched tag"},
      {"other.xml", "no BOARD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Outcome run = info(c.file);
    EXPECT_EQ(run.code, 1);
    // A board that cannot be read must leave standard output empty, with no partial summary.
    EXPECT_EQ(run.out, "");
    // rfind with position 0 matches only at the start, so this checks that the error message
    // begins with the prefix naming the full path.
    EXPECT_EQ(run.err.rfind("Error reading file " + scratch.file(c.file) + ": ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

}  // namespace
