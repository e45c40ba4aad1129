// The board reader against hostile files: every file of the corpus in
// tests/data/boards is read through the file stream and in small chunks; the
// reader must stop cleanly and keep what it read.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../xml/reader_test_streams.h"
#include "board/BoardReader.h"
#include "board/CXMLWorld.h"
#include "testing/Image.h"
#include "testing/ScratchDirectory.h"

namespace {

std::string corpusDir() {
  return testing_support::sourcePath("viewer/tests/data/boards");
}

std::string slurp(const std::string& path) {
  std::string content;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return content;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, n);
  std::fclose(file);
  return content;
}

// A text picture of a world's object tree, to compare two reads of one file.
std::string describe(const CXMLWorld* world) {
  if (!world) return "no world";
  const CXMLBoard* b = world->Board;
  if (!b) return "no board";
  std::string out = "board " + std::string(b->Name ? b->Name : "(none)") + "\n";
  auto wire = [&](const CXMLWire* w) {
    out += "  wire " + std::to_string(w->X1) + " " + std::to_string(w->Y1) + " " +
           std::to_string(w->X2) + " " + std::to_string(w->Y2) + " " + std::to_string(w->Layer) +
           " " + std::to_string(w->Width) + "\n";
  };
  for (const CXMLWire* w : b->Wires) wire(w);
  for (const CXMLLayer* l : b->Layers)
    out += "  layer " + std::to_string(l->Number) + " " + std::to_string(l->Color) + "\n";
  for (const CXMLSignal* s : b->Signals) {
    out += "  signal\n";
    for (const CXMLWire* w : s->Wires) wire(w);
    for (const CXMLVia* v : s->Vias)
      out += "  via " + std::to_string(v->X) + " " + std::to_string(v->Y) + " " +
             std::to_string(v->Diameter) + " " + std::to_string(v->Drill) + " " +
             std::to_string(v->Shape) + "\n";
  }
  if (b->Area)
    out += "  area " + std::to_string(b->Area->X1) + " " + std::to_string(b->Area->Y1) + " " +
           std::to_string(b->Area->X2) + " " + std::to_string(b->Area->Y2) + "\n";
  for (const CXMLElement* e : b->Elements) {
    out += "  element " + std::string(e->Name) + "|" + e->Value + " " + std::to_string(e->X) + " " +
           std::to_string(e->Y) + " " + std::to_string(e->Angle) + " " + std::to_string(e->Mirror) +
           "\n";
    if (!e->Package) continue;
    out += "   package " + std::string(e->Package->Name) + "\n";
    for (const CXMLPad* p : e->Package->Pads)
      out += "   pad " + std::to_string(p->X) + " " + std::to_string(p->Y) + " " +
             std::to_string(p->Angle) + " " + std::to_string(p->Shape) + " " +
             std::to_string(p->Drill) + " " + std::to_string(p->Elongation) + "\n";
    for (const CXMLSmd* s : e->Package->Smds)
      out += "   smd " + std::to_string(s->X) + " " + std::to_string(s->Y) + " " +
             std::to_string(s->Angle) + " " + std::to_string(s->DX) + " " + std::to_string(s->DY) +
             "\n";
  }
  return out;
}

struct CorpusCase {
  const char* file;
  bool accepted;
  std::function<void(const CXMLWorld&)> check;
  // Where and why the reader stopped, for a file it did not accept.
  const char* problem = "";
};

const std::vector<CorpusCase>& corpus() {
  static const std::vector<CorpusCase> cases = {
      {"empty.xml", false, [](const CXMLWorld& w) { EXPECT_EQ(w.Board, nullptr); }, "line 1: no element found"},
      {"binary_junk.xml", false, [](const CXMLWorld& w) { EXPECT_EQ(w.Board, nullptr); }, "line 1: not well-formed (invalid token)"},
      {"text_only.xml", false, [](const CXMLWorld& w) { EXPECT_EQ(w.Board, nullptr); }, "line 1: syntax error"},
      {"bad_encoding.xml", false, [](const CXMLWorld& w) { EXPECT_EQ(w.Board, nullptr); }, "line 1: unknown encoding"},
      {"no_board.xml", true, [](const CXMLWorld& w) { EXPECT_EQ(w.Board, nullptr); }},
      {"junk_after_start.xml", false,
       [](const CXMLWorld& w) {
         ASSERT_NE(w.Board, nullptr);
         ASSERT_EQ(w.Board->Wires.count(), 1u);
         EXPECT_EQ(w.Board->Wires.get(0)->X1, 5);
         EXPECT_EQ(w.Board->Wires.get(0)->Layer, 20);
       },
       "line 3: not well-formed (invalid token)"},
      {"malformed_partway.xml", false,
       [](const CXMLWorld& w) {
         const CXMLBoard* b = w.Board;
         ASSERT_NE(b, nullptr);
         EXPECT_STREQ(b->Name, "partial");
         ASSERT_EQ(b->Wires.count(), 1u);
         EXPECT_EQ(b->Wires.get(0)->Y1, 2);
         ASSERT_EQ(b->Signals.count(), 1u);
         ASSERT_EQ(b->Signals.get(0)->Wires.count(), 1u);
         EXPECT_EQ(b->Signals.get(0)->Wires.get(0)->X1, 3);
         ASSERT_EQ(b->Elements.count(), 1u);
         EXPECT_STREQ(b->Elements.get(0)->Name, "E1");
         EXPECT_EQ(b->Elements.get(0)->X, 5);
       },
       "line 5: mismatched tag"},
      {"truncated.xml", false,
       [](const CXMLWorld& w) {
         const CXMLBoard* b = w.Board;
         ASSERT_NE(b, nullptr);
         ASSERT_EQ(b->Wires.count(), 1u);
         EXPECT_EQ(b->Wires.get(0)->X1, 1);
         ASSERT_EQ(b->Elements.count(), 1u);
         EXPECT_STREQ(b->Elements.get(0)->Name, "E1");
       },
       "line 3: no element found"},
      {"deep_nesting.xml", true,
       [](const CXMLWorld& w) {
         const CXMLBoard* b = w.Board;
         ASSERT_NE(b, nullptr);
         // Nothing below the 32nd level is read, and the path stays balanced.
         EXPECT_STREQ(b->Name, "deep");
         ASSERT_EQ(b->Wires.count(), 1u);
         EXPECT_EQ(b->Wires.get(0)->X1, 7);
         EXPECT_EQ(b->Wires.get(0)->Y1, 8);
         EXPECT_EQ(b->Signals.count(), 0u);
         ASSERT_EQ(b->Elements.count(), 2u);
         EXPECT_STREQ(b->Elements.get(0)->Name, "outer");
         // The element opened at level 31 reads its X at level 32; its
         // package's NAME at level 33 is beyond the path.
         const CXMLElement* deep = b->Elements.get(1);
         EXPECT_EQ(deep->X, 31);
         ASSERT_NE(deep->Package, nullptr);
         EXPECT_STREQ(deep->Package->Name, "");
       }},
      {"long_text.xml", true,
       [](const CXMLWorld& w) {
         const CXMLBoard* b = w.Board;
         ASSERT_NE(b, nullptr);
         EXPECT_EQ(std::string(b->Name), std::string(255, 'N'));
         const CXMLElement* e = b->Elements.get(0);
         EXPECT_EQ(std::string(e->Name), std::string(255, 'e'));
         EXPECT_EQ(std::string(e->Value), std::string(255, 'v'));
         EXPECT_EQ(e->X, 0);        // the digits lie beyond the first 255 bytes
         EXPECT_EQ(e->Y, 1000000000);  // 255 digits, bounded to a 100 m board
         EXPECT_EQ(std::string(e->Package->Name), std::string(255, 'p'));
       }},
      {"orphans.xml", true,
       [](const CXMLWorld& w) {
         const CXMLBoard* b = w.Board;
         ASSERT_NE(b, nullptr);
         EXPECT_EQ(b->Name, nullptr);  // the document element is not BOARD
         EXPECT_EQ(b->Signals.count(), 0u);
         EXPECT_EQ(b->Layers.count(), 0u);
         EXPECT_EQ(b->Area, nullptr);
         ASSERT_EQ(b->Elements.count(), 2u);
         EXPECT_STREQ(b->Elements.get(0)->Name, "bare");
         EXPECT_EQ(b->Elements.get(0)->X, 0);
         EXPECT_EQ(b->Elements.get(0)->Package, nullptr);
         const CXMLPackage* p = b->Elements.get(1)->Package;
         ASSERT_NE(p, nullptr);
         EXPECT_STREQ(p->Name, "pk");
         EXPECT_EQ(p->Pads.count(), 0u);
         ASSERT_EQ(p->Smds.count(), 1u);
         EXPECT_EQ(p->Smds.get(0)->DX, 11);
       }},
      {"huge_numbers.xml", true,
       [](const CXMLWorld& w) {
         const CXMLWire* wire = w.Board->Wires.get(0);
         // Coordinates are bounded to a 100 m board, angles to finite ones.
         EXPECT_EQ(wire->X1, 1000000000);
         EXPECT_EQ(wire->Y1, -1000000000);
         EXPECT_EQ(wire->X2, 1000000000);
         EXPECT_EQ(wire->Y2, -1000000000);
         EXPECT_EQ(wire->Width, 1);
         EXPECT_EQ(wire->Layer, -5);
         const CXMLElement* e = w.Board->Elements.get(0);
         EXPECT_EQ(e->Angle, 0);
         EXPECT_EQ(e->Mirror, INT_MAX);
       }},
      {"nested_same_name.xml", true,
       [](const CXMLWorld& w) {
         const CXMLBoard* b = w.Board;
         ASSERT_EQ(b->Wires.count(), 2u);
         // The inner WIRES is invisible: its values go to the outer wire.
         EXPECT_EQ(b->Wires.get(0)->X1, 2);
         EXPECT_EQ(b->Wires.get(0)->Width, 5);
         EXPECT_EQ(b->Wires.get(0)->Y1, 3);
         EXPECT_EQ(b->Wires.get(1)->X1, 9);
         const CXMLSignal* s = b->Signals.get(0);
         ASSERT_EQ(s->Vias.count(), 1u);
         EXPECT_EQ(s->Vias.get(0)->X, 4);
         EXPECT_EQ(s->Vias.get(0)->Y, 5);
         EXPECT_EQ(s->Vias.get(0)->Drill, 6);
         ASSERT_EQ(s->Wires.count(), 1u);
         EXPECT_EQ(s->Wires.get(0)->X2, 8);
       }},
  };
  return cases;
}

TEST(BoardHostileFiles, EveryCorpusFileHasACase) {
  DIR* dir = opendir(corpusDir().c_str());
  ASSERT_NE(dir, nullptr) << corpusDir();
  int files = 0;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    ++files;
    bool known = false;
    for (const CorpusCase& c : corpus()) known = known || name == c.file;
    EXPECT_TRUE(known) << name << " has no expectation";
  }
  closedir(dir);
  EXPECT_EQ(files, static_cast<int>(corpus().size()));
}

TEST(BoardHostileFiles, ReadThroughTheFileStream) {
  for (const CorpusCase& c : corpus()) {
    SCOPED_TRACE(c.file);
    auto stream = std::make_unique<CXMLStreamFromFile>();
    ASSERT_TRUE(stream->open((corpusDir() + "/" + c.file).c_str(), nullptr));
    BoardReader reader;
    const Status parsed = reader.parse(*stream);
    EXPECT_EQ(parsed.ok(), c.accepted);
    EXPECT_EQ(parsed.message(), c.accepted ? std::string() : std::string(c.problem));
    ASSERT_NE(reader.Root, nullptr);
    c.check(*reader.Root);
    if (c.accepted) {
      EXPECT_EQ(reader.Path.depth(), 0);
      EXPECT_EQ(reader.Current, reader.Root);
    }
  }
}

TEST(BoardHostileFiles, SmallChunksGiveTheSameTree) {
  for (const CorpusCase& c : corpus()) {
    SCOPED_TRACE(c.file);
    const std::string content = slurp(corpusDir() + "/" + c.file);
    MemoryStream whole(content);
    BoardReader reference;
    const Status referenceResult = reference.parse(whole);
    for (size_t chunk : {1u, 4u, 13u}) {
      MemoryStream pieces(content, chunk);
      BoardReader reader;
      EXPECT_EQ(reader.parse(pieces).message(), referenceResult.message()) << chunk;
      EXPECT_EQ(describe(reader.Root), describe(reference.Root)) << chunk;
    }
  }
}

// Random well-formed documents of board names, nested in any order and up
// to 40 levels deep, with values and entity references in between: every one
// is accepted, leaves the path balanced and builds a tree whose objects all
// belong to the new world. Under the sanitizers this also shows that no value
// is ever stored into an object of the wrong kind.
std::string randomDocument(std::mt19937& random) {
  static const char* const names[] = {
      "BOARD", "WIRES",  "VIAS",     "SIGNALS", "LAYERS", "AREA",       "ELEMENTS", "PACKAGE",
      "PAD",   "SMD",    "NAME",     "LAYER",   "COLOR",  "NUMBER",     "X1",       "Y1",
      "X2",    "Y2",     "X",        "Y",       "DIAMETER", "DRILL",    "WIDTH",    "ANGLE",
      "MIRROR", "VALUE", "SHAPE",    "ELONGATION", "DX",  "DY",         "ARC",      "XC",
      "YC",    "RADIUS", "OTHER",    "board"};
  static const char* const texts[] = {"12", " -7 ", "90.5", "abc", "\n", "A&amp;B", "", "1e400"};
  const int count = static_cast<int>(sizeof names / sizeof names[0]);
  std::string out;
  std::vector<const char*> open;
  const int steps = 20 + static_cast<int>(random() % 300);
  for (int i = 0; i < steps; ++i) {
    unsigned action = random() % 10;
    if (action < 4 && open.size() < 40) {
      const char* name = names[random() % count];
      out += std::string("<") + name + ">";
      open.push_back(name);
    } else if (action < 7 && !open.empty()) {
      out += std::string("</") + open.back() + ">";
      open.pop_back();
    } else {
      out += texts[random() % (sizeof texts / sizeof texts[0])];
    }
  }
  while (!open.empty()) {
    out += std::string("</") + open.back() + ">";
    open.pop_back();
  }
  return "<DOC>" + out + "</DOC>";
}

void expectOwnedByWorld(const CXMLWorld* world) {
  const CXMLBoard* b = world->Board;
  if (!b) return;
  EXPECT_EQ(b->World, world);
  for (const CXMLWire* w : b->Wires) EXPECT_EQ(w->World, world);
  for (const CXMLLayer* l : b->Layers) EXPECT_EQ(l->World, world);
  for (const CXMLSignal* s : b->Signals) {
    EXPECT_EQ(s->World, world);
    for (const CXMLWire* w : s->Wires) EXPECT_EQ(w->World, world);
    for (const CXMLVia* v : s->Vias) EXPECT_EQ(v->World, world);
  }
  for (const CXMLElement* e : b->Elements) {
    EXPECT_EQ(e->World, world);
    if (!e->Package) continue;
    for (const CXMLPad* p : e->Package->Pads) EXPECT_EQ(p->World, world);
    for (const CXMLSmd* m : e->Package->Smds) EXPECT_EQ(m->World, world);
  }
}

TEST(BoardHostileFiles, RandomDocumentsKeepTheReaderConsistent) {
  std::mt19937 random(20261215);
  BoardReader reader;
  for (int round = 0; round < 400; ++round) {
    const std::string document = randomDocument(random);
    MemoryStream stream(document, round % 3 == 0 ? 1 + round % 11 : 0);
    ASSERT_TRUE(reader.parse(stream)) << document;
    ASSERT_EQ(reader.Path.depth(), 0) << document;
    ASSERT_EQ(reader.Path.overflow(), 0) << document;
    ASSERT_EQ(reader.Current, reader.Root) << document;
    expectOwnedByWorld(reader.Root);
  }
}

// Reads a file larger than one chunk of the file stream.
class LargeBoardFile : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Scratch.ok()); }

  // Writes BOARD with wires whose X1 is 123456789 and Y1 the wire's index,
  // placed so that the first chunk boundary falls inside an X1 value.
  size_t writeBoard(size_t wires) {
    const std::string head = "<BOARD>\n";
    const std::string open = "<WIRES><X1>";
    auto wire = [&](size_t i) {
      char text[96];
      std::snprintf(text, sizeof text, "<WIRES><X1>123456789</X1><Y1>%08zu</Y1></WIRES>\n", i);
      return std::string(text);
    };
    const size_t length = wire(0).size();
    const size_t boundary = CXMLStreamFromFile::BufferSize;
    // Padding so that (boundary - head - padding) % length == inside the digits.
    const size_t inside = open.size() + 4;
    size_t padding = (boundary - head.size() - inside) % length;
    std::string content = head + std::string(padding, ' ');
    content.reserve(head.size() + padding + wires * length + 16);
    for (size_t i = 0; i < wires; ++i) content += wire(i);
    content += "</BOARD>\n";
    FILE* file = std::fopen(Path.c_str(), "wb");
    EXPECT_NE(file, nullptr);
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
    if (content.size() > boundary) {
      EXPECT_EQ(content.compare(boundary - 4, 8, "12345678"), 0);  // the value straddles
    }
    return content.size();
  }

  testing_support::ScratchDirectory Scratch{"boardreader"};
  const std::string Path = Scratch.file("large.xml");
};

TEST_F(LargeBoardFile, ValueAcrossTheChunkBoundaryIsReadWhole) {
  const size_t wires = 200000;
  writeBoard(wires);
  auto stream = std::make_unique<CXMLStreamFromFile>();
  ASSERT_TRUE(stream->open(Path.c_str(), nullptr));
  BoardReader reader;
  ASSERT_TRUE(reader.parse(*stream));
  const CXMLBoard* b = reader.Root->Board;
  ASSERT_EQ(b->Wires.count(), wires);
  for (uint32_t i = 0; i < wires; ++i) {
    ASSERT_EQ(b->Wires.get(i)->X1, 123456789) << i;
    ASSERT_EQ(b->Wires.get(i)->Y1, static_cast<int>(i)) << i;
  }
}

// A stream that shortens its file after handing out the first chunk.
class ShrinkingFile : public CXMLImportStream {
 public:
  ShrinkingFile(CXMLStreamFromFile* inner, std::string path, off_t size)
      : Inner(inner), Path(std::move(path)), Size(size) {}
  bool read(bool& more, size_t& length, const char*& data, ErrorSink* sink) override {
    if (Reads++ == 1) {
      EXPECT_EQ(truncate(Path.c_str(), Size), 0);
    }
    return Inner->read(more, length, data, sink);
  }
  bool lastWriteTime(FileTime& time) override { return Inner->lastWriteTime(time); }

 private:
  std::unique_ptr<CXMLStreamFromFile> Inner;
  std::string Path;
  off_t Size;
  int Reads = 0;
};

TEST_F(LargeBoardFile, FileThatShrinksWhileReadKeepsTheFirstChunk) {
  writeBoard(200000);
  auto file = new CXMLStreamFromFile();
  ASSERT_TRUE(file->open(Path.c_str(), nullptr));
  ShrinkingFile stream(file, Path, CXMLStreamFromFile::BufferSize + 100);
  BoardReader reader;
  EXPECT_FALSE(reader.parse(stream));
  const CXMLBoard* b = reader.Root->Board;
  ASSERT_NE(b, nullptr);
  // Every wire that lies completely in the first chunk was read.
  const uint32_t count = b->Wires.count();
  EXPECT_GT(count, 100000u);
  EXPECT_LT(count, 200000u);
  for (uint32_t i = 0; i + 1 < count; ++i) {
    ASSERT_EQ(b->Wires.get(i)->X1, 123456789) << i;
    ASSERT_EQ(b->Wires.get(i)->Y1, static_cast<int>(i)) << i;
  }
}

TEST_F(LargeBoardFile, FileThatShrinksBeforeTheFirstReadGivesAnEmptyWorld) {
  writeBoard(10);
  auto stream = std::make_unique<CXMLStreamFromFile>();
  ASSERT_TRUE(stream->open(Path.c_str(), nullptr));
  ASSERT_EQ(truncate(Path.c_str(), 20), 0);
  BoardReader reader;
  EXPECT_FALSE(reader.parse(*stream));
  ASSERT_NE(reader.Root, nullptr);
  EXPECT_EQ(reader.Root->Board, nullptr);
}

}  // namespace
