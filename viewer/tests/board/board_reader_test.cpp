#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../xml/reader_test_streams.h"
#include "board/BoardReader.h"
#include "board/BoardTags.h"
#include "board/CXMLWorld.h"

namespace {

// Reads a document held in memory, handed out in chunks of chunkSize bytes
// (0: all at once).
class BoardReaderTest : public ::testing::Test {
 protected:
  bool read(const std::string& document, size_t chunkSize = 0) {
    MemoryStream stream(document, chunkSize);
    return Reader.parse(stream).ok();
  }
  CXMLBoard* board() { return Reader.Root ? Reader.Root->Board : nullptr; }
  // After a well-formed file the path is empty and the world is current again.
  void expectBalanced() {
    EXPECT_EQ(Reader.Path.depth(), 0);
    EXPECT_EQ(Reader.Path.overflow(), 0);
    EXPECT_EQ(Reader.Current, Reader.Root);
  }

  BoardReader Reader;
};

const char* const FullBoard = R"(<?xml version="1.0"?>
<BOARD>
  <NAME>Demo &amp; test</NAME>
  <WIRES><X1>0</X1><Y1>-10</Y1><X2>1000000</X2><Y2>2000000</Y2><LAYER>20</LAYER><WIDTH>0</WIDTH></WIRES>
  <WIRES><LAYER>1</LAYER><X1>5</X1></WIRES>
  <LAYERS><NUMBER>1</NUMBER><COLOR>4</COLOR></LAYERS>
  <LAYERS><NUMBER>16</NUMBER><COLOR>1</COLOR></LAYERS>
  <SIGNALS>
    <NAME>GND</NAME>
    <WIRES><X1>10</X1><Y1>20</Y1><X2>30</X2><Y2>40</Y2><LAYER>16</LAYER><WIDTH>254000</WIDTH></WIRES>
    <VIAS><X>50</X><Y>60</Y><DIAMETER>700</DIAMETER><DRILL>400</DRILL><SHAPE>2</SHAPE></VIAS>
    <WIRES><X1>11</X1></WIRES>
  </SIGNALS>
  <SIGNALS><VIAS><X>-1</X></VIAS></SIGNALS>
  <AREA><X1>-1</X1><Y1>-2</Y1><X2>300</X2><Y2>400</Y2></AREA>
  <ELEMENTS>
    <NAME>R1</NAME>
    <VALUE>10k</VALUE>
    <X>1500</X>
    <Y>-2500</Y>
    <ANGLE>90.5</ANGLE>
    <MIRROR>1</MIRROR>
    <PACKAGE>
      <NAME>R0805/W</NAME>
      <PAD><X>100</X><Y>200</Y><ANGLE>45.25</ANGLE><SHAPE>3</SHAPE><DRILL>800</DRILL><ELONGATION>100</ELONGATION></PAD>
      <PAD><X>101</X></PAD>
      <SMD><X>300</X><Y>400</Y><ANGLE>180</ANGLE><DX>500</DX><DY>600</DY></SMD>
    </PACKAGE>
  </ELEMENTS>
  <ELEMENTS><NAME>C1</NAME></ELEMENTS>
</BOARD>
)";

// Every field is filled, whatever pieces expat reports the text in: the
// chunk sizes split values, names and the entity reference.
TEST_F(BoardReaderTest, FillsEveryFieldInAnyChunking) {
  for (size_t chunk : {0u, 1u, 2u, 3u, 7u, 64u}) {
    SCOPED_TRACE(chunk);
    ASSERT_TRUE(read(FullBoard, chunk));
    expectBalanced();
    CXMLBoard* b = board();
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(b->Name, "Demo & test");
    EXPECT_EQ(b->Parent, Reader.Root);
    EXPECT_EQ(b->World, Reader.Root);
    EXPECT_EQ(Reader.Root->World, Reader.Root);
    EXPECT_EQ(Reader.Root->Parent, nullptr);

    ASSERT_EQ(b->Wires.count(), 2u);
    CXMLWire* outline = b->Wires.get(0);
    EXPECT_EQ(outline->X1, 0);
    EXPECT_EQ(outline->Y1, -10);
    EXPECT_EQ(outline->X2, 1000000);
    EXPECT_EQ(outline->Y2, 2000000);
    EXPECT_EQ(outline->Layer, 20);
    EXPECT_EQ(outline->Width, 0);
    EXPECT_EQ(outline->Parent, b);
    EXPECT_EQ(b->Wires.get(1)->Layer, 1);
    EXPECT_EQ(b->Wires.get(1)->X1, 5);

    ASSERT_EQ(b->Layers.count(), 2u);
    EXPECT_EQ(b->Layers.get(0)->Number, 1);
    EXPECT_EQ(b->Layers.get(0)->Color, 4);
    EXPECT_EQ(b->Layers.get(1)->Number, 16);
    EXPECT_EQ(b->Layers.get(1)->Color, 1);

    ASSERT_EQ(b->Signals.count(), 2u);
    CXMLSignal* gnd = b->Signals.get(0);
    EXPECT_EQ(gnd->Parent, b);
    ASSERT_EQ(gnd->Wires.count(), 2u);
    CXMLWire* copper = gnd->Wires.get(0);
    EXPECT_EQ(copper->X1, 10);
    EXPECT_EQ(copper->Y1, 20);
    EXPECT_EQ(copper->X2, 30);
    EXPECT_EQ(copper->Y2, 40);
    EXPECT_EQ(copper->Layer, 16);
    EXPECT_EQ(copper->Width, 254000);
    EXPECT_EQ(copper->Parent, gnd);
    EXPECT_EQ(copper->World, Reader.Root);
    EXPECT_EQ(gnd->Wires.get(1)->X1, 11);
    ASSERT_EQ(gnd->Vias.count(), 1u);
    CXMLVia* via = gnd->Vias.get(0);
    EXPECT_EQ(via->X, 50);
    EXPECT_EQ(via->Y, 60);
    EXPECT_EQ(via->Diameter, 700);
    EXPECT_EQ(via->Drill, 400);
    EXPECT_EQ(via->Shape, 2);
    ASSERT_EQ(b->Signals.get(1)->Vias.count(), 1u);
    EXPECT_EQ(b->Signals.get(1)->Vias.get(0)->X, -1);

    ASSERT_NE(b->Area, nullptr);
    EXPECT_EQ(b->Area->X1, -1);
    EXPECT_EQ(b->Area->Y1, -2);
    EXPECT_EQ(b->Area->X2, 300);
    EXPECT_EQ(b->Area->Y2, 400);

    ASSERT_EQ(b->Elements.count(), 2u);
    CXMLElement* r1 = b->Elements.get(0);
    EXPECT_STREQ(r1->Name, "R1");
    EXPECT_STREQ(r1->Value, "10k");
    EXPECT_EQ(r1->X, 1500);
    EXPECT_EQ(r1->Y, -2500);
    EXPECT_DOUBLE_EQ(r1->Angle, 90.5);
    EXPECT_EQ(r1->Mirror, 1);
    ASSERT_NE(r1->Package, nullptr);
    CXMLPackage* package = r1->Package;
    EXPECT_STREQ(package->Name, "R0805/W");
    EXPECT_EQ(package->Parent, r1);
    ASSERT_EQ(package->Pads.count(), 2u);
    CXMLPad* pad = package->Pads.get(0);
    EXPECT_EQ(pad->X, 100);
    EXPECT_EQ(pad->Y, 200);
    EXPECT_DOUBLE_EQ(pad->Angle, 45.25);
    EXPECT_EQ(pad->Shape, 3);
    EXPECT_EQ(pad->Drill, 800);
    EXPECT_EQ(pad->Elongation, 100);
    EXPECT_EQ(pad->Parent, package);
    EXPECT_EQ(package->Pads.get(1)->X, 101);
    ASSERT_EQ(package->Smds.count(), 1u);
    CXMLSmd* smd = package->Smds.get(0);
    EXPECT_EQ(smd->X, 300);
    EXPECT_EQ(smd->Y, 400);
    EXPECT_DOUBLE_EQ(smd->Angle, 180.0);
    EXPECT_EQ(smd->DX, 500);
    EXPECT_EQ(smd->DY, 600);

    CXMLElement* c1 = b->Elements.get(1);
    EXPECT_STREQ(c1->Name, "C1");
    EXPECT_STREQ(c1->Value, "");
    EXPECT_EQ(c1->Package, nullptr);
    EXPECT_EQ(c1->X, 0);
    EXPECT_DOUBLE_EQ(c1->Angle, 0.0);
  }
}

TEST_F(BoardReaderTest, ValuesOnTheirOwnLinesAreReadWholeAndTrimmed) {
  // Text fields lose the white space around them, and only that; pieces
  // split by the chunking join first.
  const char* const spaced[] = {"\n  U1\n", "\t\r\n U1 \t", "U1"};
  for (const char* text : spaced)
    for (size_t chunk : {0u, 3u}) {
      const std::string t = text;
      ASSERT_TRUE(read("<BOARD><NAME>" + t + "</NAME><ELEMENTS><X>\n  12\n</X><NAME>" + t + "</NAME><VALUE>" +
                           t + "</VALUE><PACKAGE><NAME>" + t + "</NAME></PACKAGE></ELEMENTS></BOARD>",
                       chunk));
      const CXMLElement* element = board()->Elements.get(0);
      EXPECT_EQ(element->X, 12);
      EXPECT_STREQ(board()->Name, "U1");
      EXPECT_STREQ(element->Name, "U1");
      EXPECT_STREQ(element->Value, "U1");
      ASSERT_NE(element->Package, nullptr);
      EXPECT_STREQ(element->Package->Name, "U1");
    }
  ASSERT_TRUE(read("<BOARD><ELEMENTS><NAME> \n </NAME><VALUE> 10 k </VALUE></ELEMENTS></BOARD>"));
  EXPECT_STREQ(board()->Elements.get(0)->Name, "");
  EXPECT_STREQ(board()->Elements.get(0)->Value, "10 k");
}

TEST_F(BoardReaderTest, ConversionsFollowAtoiAndAtof) {
  struct Case {
    const char* text;
    int width;
    double angle;
  };
  const Case cases[] = {{" 12 ", 12, 12.0}, {"abc", 0, 0.0},      {"12.7", 12, 12.7},
                        {"", 0, 0.0},       {"-3e2", -3, -300.0}, {"+7", 7, 7.0}};
  for (const Case& c : cases) {
    std::string doc = std::string("<BOARD><WIRES><WIDTH>") + c.text +
                      "</WIDTH></WIRES><ELEMENTS><ANGLE>" + c.text + "</ANGLE></ELEMENTS></BOARD>";
    ASSERT_TRUE(read(doc)) << c.text;
    EXPECT_EQ(board()->Wires.get(0)->Width, c.width) << c.text;
    EXPECT_DOUBLE_EQ(board()->Elements.get(0)->Angle, c.angle) << c.text;
  }
}

TEST_F(BoardReaderTest, TagsAreCaseSensitive) {
  ASSERT_TRUE(read("<BOARD><board/><wires><X1>5</X1></wires><Wires/><ELEMENTS><name>n</name>"
                   "<Name>m</Name></ELEMENTS></BOARD>"));
  expectBalanced();
  EXPECT_EQ(board()->Wires.count(), 0u);
  EXPECT_STREQ(board()->Elements.get(0)->Name, "");

  ASSERT_TRUE(read("<board><WIRES/></board>"));
  EXPECT_EQ(board(), nullptr);
}

TEST_F(BoardReaderTest, UnlistedElementHidesItsContentAndKeepsThePath) {
  ASSERT_TRUE(read("<BOARD><ELEMENTS><DESCRIPTION><X>5</X><NAME>d</NAME></DESCRIPTION>"
                   "<Y>7</Y><NAME>U2</NAME></ELEMENTS><WIRES><X1>3</X1></WIRES></BOARD>"));
  expectBalanced();
  CXMLElement* element = board()->Elements.get(0);
  EXPECT_EQ(element->X, 0);
  EXPECT_EQ(element->Y, 7);
  EXPECT_STREQ(element->Name, "U2");
  ASSERT_EQ(board()->Wires.count(), 1u);
  EXPECT_EQ(board()->Wires.get(0)->X1, 3);
}

TEST_F(BoardReaderTest, ValuesInTheWrongPlaceAreIgnored) {
  ASSERT_TRUE(read("<BOARD><X>5</X><WIRES><NAME>w</NAME><X>1</X><DIAMETER>3</DIAMETER></WIRES>"
                   "<SIGNALS><NAME>sig</NAME><X1>4</X1></SIGNALS>"
                   "<ELEMENTS><NAME>el</NAME><X1>9</X1><PACKAGE><NAME>pk</NAME><X>8</X></PACKAGE>"
                   "</ELEMENTS><NAME>bd</NAME><LAYERS><WIDTH>3</WIDTH></LAYERS></BOARD>"));
  expectBalanced();
  CXMLBoard* b = board();
  EXPECT_STREQ(b->Name, "bd");
  CXMLWire* wire = b->Wires.get(0);
  EXPECT_EQ(wire->X1, 0);
  EXPECT_EQ(wire->Width, 0);
  CXMLElement* element = b->Elements.get(0);
  EXPECT_STREQ(element->Name, "el");
  EXPECT_EQ(element->X, 0);
  EXPECT_STREQ(element->Package->Name, "pk");
  EXPECT_EQ(b->Layers.get(0)->Color, 0);
}

TEST_F(BoardReaderTest, ArcLeavesTheWireStraight) {
  ASSERT_TRUE(read("<BOARD><WIRES><X1>1</X1><Y1>2</Y1><X2>3</X2><Y2>4</Y2>"
                   "<ARC><XC>9</XC><YC>9</YC><RADIUS>9</RADIUS><X1>99</X1></ARC></WIRES></BOARD>"));
  expectBalanced();
  CXMLWire* wire = board()->Wires.get(0);
  EXPECT_EQ(wire->X1, 1);
  EXPECT_EQ(wire->Y1, 2);
  EXPECT_EQ(wire->X2, 3);
  EXPECT_EQ(wire->Y2, 4);
}

TEST_F(BoardReaderTest, WiresAndViasElsewhereAreInvisible) {
  ASSERT_TRUE(read("<BOARD>"
                   "<ELEMENTS><PACKAGE><NAME>p</NAME><WIRES><X1>5</X1><WIDTH>9</WIDTH></WIRES>"
                   "<VIAS><X>6</X></VIAS></PACKAGE><X>4</X></ELEMENTS>"
                   "<VIAS><X>1</X></VIAS>"
                   "<SIGNALS><ELEMENTS><WIRES/></ELEMENTS></SIGNALS>"
                   "</BOARD>"));
  expectBalanced();
  CXMLBoard* b = board();
  EXPECT_EQ(b->Wires.count(), 0u);
  ASSERT_EQ(b->Signals.count(), 1u);
  EXPECT_EQ(b->Signals.get(0)->Wires.count(), 0u);
  EXPECT_EQ(b->Signals.get(0)->Vias.count(), 0u);
  CXMLElement* element = b->Elements.get(0);
  EXPECT_EQ(element->X, 4);
  EXPECT_STREQ(element->Package->Name, "p");
  EXPECT_EQ(element->Package->Pads.count(), 0u);
}

TEST_F(BoardReaderTest, ChildrenOfAnInvisibleWireBelongToTheEnclosingElement) {
  // The invisible element pushes nothing, so X sits directly in ELEMENTS.
  ASSERT_TRUE(read("<BOARD><ELEMENTS><WIRES><X>5</X></WIRES></ELEMENTS></BOARD>"));
  expectBalanced();
  EXPECT_EQ(board()->Elements.get(0)->X, 5);
}

TEST_F(BoardReaderTest, SecondPackageReplacesTheFirst) {
  ASSERT_TRUE(read("<BOARD><ELEMENTS><PACKAGE><NAME>first</NAME><PAD><X>1</X></PAD></PACKAGE>"
                   "<PACKAGE><NAME>second</NAME></PACKAGE><PAD><X>2</X></PAD></ELEMENTS></BOARD>"));
  expectBalanced();
  CXMLPackage* package = board()->Elements.get(0)->Package;
  ASSERT_NE(package, nullptr);
  EXPECT_STREQ(package->Name, "second");
  ASSERT_EQ(package->Pads.count(), 1u);
  EXPECT_EQ(package->Pads.get(0)->X, 2);
}

TEST_F(BoardReaderTest, PadsAndSmdsGoToTheLastElementsPackage) {
  ASSERT_TRUE(read("<BOARD><ELEMENTS><NAME>A</NAME><PACKAGE/></ELEMENTS>"
                   "<ELEMENTS><NAME>B</NAME><PACKAGE><NAME>pb</NAME></PACKAGE></ELEMENTS>"
                   "<PAD><X>1</X></PAD><SIGNALS><SMD><DX>2</DX></SMD></SIGNALS>"
                   "<ELEMENTS><NAME>C</NAME></ELEMENTS><PAD><X>3</X></PAD></BOARD>"));
  expectBalanced();
  CXMLBoard* b = board();
  EXPECT_EQ(b->Elements.get(0)->Package->Pads.count(), 0u);
  CXMLPackage* pb = b->Elements.get(1)->Package;
  ASSERT_EQ(pb->Pads.count(), 1u);
  EXPECT_EQ(pb->Pads.get(0)->X, 1);
  EXPECT_EQ(pb->Pads.get(0)->Parent, b);  // created while the board was current
  ASSERT_EQ(pb->Smds.count(), 1u);
  EXPECT_EQ(pb->Smds.get(0)->DX, 2);
  EXPECT_EQ(pb->Smds.get(0)->Parent, b->Signals.get(0));
  // C has no package: the last PAD has no owner and is skipped.
  EXPECT_EQ(b->Elements.get(2)->Package, nullptr);
}

TEST_F(BoardReaderTest, LaterAreaReplacesTheEarlierOne) {
  ASSERT_TRUE(read("<BOARD><AREA><X1>1</X1></AREA><AREA><X2>2</X2></AREA></BOARD>"));
  ASSERT_NE(board()->Area, nullptr);
  EXPECT_EQ(board()->Area->X1, 0);
  EXPECT_EQ(board()->Area->X2, 2);
}

TEST_F(BoardReaderTest, NestedBoardBecomesTheWorldsBoard) {
  ASSERT_TRUE(read("<BOARD><NAME>outer</NAME><WIRES/>"
                   "<BOARD><NAME>inner</NAME><SIGNALS/></BOARD>"
                   "<NAME>outer again</NAME><WIRES><X1>7</X1></WIRES></BOARD>"));
  expectBalanced();
  CXMLBoard* inner = board();
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->Name, nullptr);  // only NAME directly in the document's BOARD names it
  CXMLBoard* outer = static_cast<CXMLBoard*>(inner->Parent);
  ASSERT_NE(outer, nullptr);
  EXPECT_NE(outer, inner);
  EXPECT_EQ(outer->Parent, Reader.Root);
  // After the inner board's end tag the outer board is current again ...
  EXPECT_STREQ(outer->Name, "outer again");
  EXPECT_EQ(outer->Wires.count(), 1u);
  // ... while new objects still go to the world's board.
  ASSERT_EQ(inner->Wires.count(), 1u);
  EXPECT_EQ(inner->Wires.get(0)->X1, 7);
  EXPECT_EQ(inner->Wires.get(0)->Parent, outer);
  EXPECT_EQ(inner->Signals.count(), 1u);
}

TEST_F(BoardReaderTest, SignalWireAfterANestedBoardWithoutSignalsIsSkipped) {
  // Inside the outer SIGNALS the path is BOARD, SIGNALS again, but the
  // world's board is now the inner one, which has no signal to own the wire.
  ASSERT_TRUE(read("<BOARD><SIGNALS><BOARD/><WIRES><X1>5</X1><LAYER>1</LAYER></WIRES>"
                   "<VIAS><X>3</X></VIAS><NAME>n</NAME></SIGNALS><WIRES><X1>6</X1></WIRES></BOARD>"));
  expectBalanced();
  CXMLBoard* inner = board();
  EXPECT_EQ(inner->Signals.count(), 0u);
  ASSERT_EQ(inner->Wires.count(), 1u);
  EXPECT_EQ(inner->Wires.get(0)->X1, 6);
  EXPECT_EQ(inner->Wires.get(0)->Layer, 0);
}

TEST_F(BoardReaderTest, FileWithoutBoardGivesAnEmptyWorld) {
  ASSERT_TRUE(read("<DOCUMENT><WIRES><X1>1</X1></WIRES><NAME>x</NAME></DOCUMENT>"));
  expectBalanced();
  ASSERT_NE(Reader.Root, nullptr);
  EXPECT_EQ(board(), nullptr);
}

TEST_F(BoardReaderTest, EachParseBuildsANewWorld) {
  ASSERT_TRUE(read("<BOARD><NAME>one</NAME><ELEMENTS/></BOARD>"));
  ASSERT_TRUE(read("<BOARD><NAME>two</NAME></BOARD>"));
  EXPECT_STREQ(board()->Name, "two");
  EXPECT_EQ(board()->Elements.count(), 0u);
  // A broken document after a good one: the new world holds what was read.
  EXPECT_FALSE(read("<BOARD><NAME>three</NAME><WIRES></BOARD>"));
  EXPECT_STREQ(board()->Name, "three");
}

TEST_F(BoardReaderTest, MalformedDocumentKeepsWhatWasRead) {
  for (size_t chunk : {0u, 5u}) {
    EXPECT_FALSE(read("<BOARD><WIRES><X1>1</X1></WIRES><ELEMENTS><X>2</X><oops></BOARD>"
                      "<WIRES/>", chunk));
    ASSERT_NE(board(), nullptr);
    ASSERT_EQ(board()->Wires.count(), 1u);
    EXPECT_EQ(board()->Wires.get(0)->X1, 1);
    ASSERT_EQ(board()->Elements.count(), 1u);
    EXPECT_EQ(board()->Elements.get(0)->X, 2);
  }
}

TEST_F(BoardReaderTest, StoppedParseSaysWhereAndWhy) {
  struct Case {
    const char* document;
    const char* problem;
  };
  const Case cases[] = {
      {"<BOARD>\n<WIRES>\n<X1>1</X1>\n</BOARD>", "line 4: mismatched tag"},
      {"<BOARD>\n<WIRES><X1>1</X1></WIRES>\n<ELEMENTS><NAME>E1", "line 3: no element found"},
      {"<BOARD></BOARD>\n\njunk", "line 3: junk after document element"},
      {"", "line 1: no element found"},
  };
  for (const Case& c : cases)
    for (size_t chunk : {0u, 4u}) {
      MemoryStream stream(c.document, chunk);
      const Status parsed = Reader.parse(stream);
      EXPECT_FALSE(parsed.ok()) << c.document;
      EXPECT_EQ(parsed.message(), c.problem) << c.document << " in chunks of " << chunk;
    }
  MemoryStream whole("<BOARD/>");
  const Status parsed = Reader.parse(whole);
  EXPECT_TRUE(parsed.ok());
  EXPECT_EQ(parsed.message(), "");
}

TEST_F(BoardReaderTest, FailedReadKeepsWhatWasRead) {
  MemoryStream stream("<BOARD><WIRES><X1>1</X1></WIRES><WIRES><X1>2</X1></WIRES></BOARD>", 20, 1);
  EXPECT_EQ(Reader.parse(stream).message(), "ReadFile did not return enough bytes");
  ASSERT_NE(board(), nullptr);
  ASSERT_EQ(board()->Wires.count(), 1u);
  EXPECT_EQ(board()->Wires.get(0)->X1, 1);
}

// Every name gives its id, object and value elements alike; near misses give
// their own id where they are names too, else Unlisted.
TEST(BoardTags, LookupGivesEachNamesId) {
  struct Name {
    const char* name;
    int32_t id;
  };
  const Name names[] = {{"BOARD", 0},   {"WIRES", 1},      {"VIAS", 2},      {"SIGNALS", 3}, {"LAYERS", 4},
                        {"AREA", 5},    {"ELEMENTS", 12},  {"PACKAGE", 13},  {"PAD", 26},    {"SMD", 29},
                        {"NAME", 8},    {"LAYER", 9},      {"COLOR", 10},    {"NUMBER", 11}, {"DIAMETER", 14},
                        {"DRILL", 15},  {"X1", 16},        {"Y1", 17},       {"X2", 18},     {"Y2", 19},
                        {"X", 20},      {"Y", 21},         {"WIDTH", 22},    {"ANGLE", 23},  {"MIRROR", 24},
                        {"VALUE", 25},  {"SHAPE", 27},     {"ELONGATION", 28}, {"DX", 30},   {"DY", 31},
                        {"ARC", 32},    {"XC", 33},        {"YC", 34},       {"RADIUS", 35}};
  auto idOf = [&](const std::string& text) {
    for (const Name& n : names)
      if (text == n.name) return n.id;
    return static_cast<int32_t>(BoardTag::Unlisted);
  };
  for (const Name& n : names) {
    EXPECT_EQ(lookupBoardTag(n.name), n.id) << n.name;
    const std::string name = n.name;
    for (std::string miss : {name + "S", name.substr(0, name.size() - 1), "x" + name,
                             std::string(1, static_cast<char>(name[0] + 32)) + name.substr(1)})
      EXPECT_EQ(lookupBoardTag(miss.c_str()), idOf(miss)) << miss;
  }
  int entries = 0;
  for (const BoardTagEntry* e = BoardTags; e->Name; ++e, ++entries) EXPECT_EQ(lookupBoardTag(e->Name), e->Id) << e->Name;
  EXPECT_EQ(entries, static_cast<int>(sizeof names / sizeof names[0])) << "the table holds exactly these names";
  EXPECT_EQ(lookupBoardTag("DESCRIPTION"), BoardTag::Unlisted);
  EXPECT_EQ(lookupBoardTag(""), BoardTag::Unlisted);
}

}  // namespace
