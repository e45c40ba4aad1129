/*
 * Tests runExpatLoop, which pulls chunks from a CXMLImportStream, feeds them to an Expat parser
 * and passes start, end and character callbacks to a handler object. It also tests XMLText, a text
 * buffer capped at 255 bytes with C-runtime style number conversions, and copyText. Recorder
 * flattens the callbacks into one event list that is compared as a single string, and MemoryStream
 * from the shared header sets the chunk size and when reading fails. On empty, malformed,
 * truncated or unreadable input the loop returns false after delivering only the events that came
 * before the error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader_test_streams.h"
#include "xml/ExpatLoop.h"
#include "xml/XMLText.h"

namespace {

// Records every callback as a line: "<NAME", ">NAME" or "'text'".
struct Recorder {
  // Expat hands attributes over as a null-terminated array of name, value pairs, so a steps by
  // two; ParserSeen shows that the loop had stored its parser in Parser before the first callback.
  void startElement(const char* name, const char** attributes) {
    std::string line = std::string("<") + name;
    for (const char** a = attributes; *a; a += 2) line += std::string(" ") + a[0] + "=" + a[1];
    Events.push_back(line);
    ParserSeen = Parser != nullptr;
  }
  void endElement(const char* name) { Events.push_back(std::string(">") + name); }
  void characterData(const char* characters, int length) {
    Events.push_back("'" + std::string(characters, length) + "'");
  }
  std::vector<std::string> Events;
  XML_Parser Parser = nullptr;
  bool ParserSeen = false;
};

// Each event is followed by a space, so every expected string ends with one.
std::string joined(const std::vector<std::string>& events) {
  std::string all;
  for (const std::string& e : events) all += e + " ";
  return all;
}

TEST(ExpatLoop, DeliversEveryCallbackInOrder) {
  MemoryStream stream("<A x='1'><B>12</B><C/></A>");
  Recorder recorder;
  EXPECT_TRUE(runExpatLoop(stream, recorder, &recorder.Parser));
  EXPECT_EQ(joined(recorder.Events), "<A x=1 <B '12' >B <C >C >A ");
  EXPECT_TRUE(recorder.ParserSeen);
  EXPECT_EQ(recorder.Parser, nullptr);  // the parser is gone after the parse
}

TEST(ExpatLoop, SmallChunksGiveTheSameElements) {
  const std::string document = "<A><B>1234</B><C>x</C></A>";
  // Expat may split character data into several calls at chunk edges, so the text pieces are
  // joined and only the tags are compared as events.
  for (size_t chunk : {1u, 2u, 3u, 7u}) {
    MemoryStream stream(document, chunk);
    Recorder recorder;
    EXPECT_TRUE(runExpatLoop(stream, recorder)) << chunk;
    std::string concatenated;
    std::vector<std::string> tags;
    for (const std::string& e : recorder.Events)
      if (e[0] != '\'') tags.push_back(e);
      else concatenated += e.substr(1, e.size() - 2);
    EXPECT_EQ(joined(tags), "<A <B >B <C >C >A ") << chunk;
    EXPECT_EQ(concatenated, "1234x") << chunk;
    // More than one read shows the document really arrived in pieces.
    EXPECT_GT(stream.reads(), 1);
  }
}

TEST(ExpatLoop, StopsAndFailsOnBadInput) {
  struct Case {
    const char* name;
    std::string document;
    size_t chunk;
    int failAfter;
    const char* events;  // what was delivered before the stop
  };
  // A chunk of 0 hands out the whole document and a failAfter of -1 never fails; with chunk 7 the
  // first read is "<A><B/>", so only A's start and B's events come before the second read fails.
  const Case cases[] = {
      {"empty document", "", 0, -1, ""},
      {"malformed part-way", "<A><B>1</B><C></A><D/>", 0, -1, "<A <B '1' >B <C "},
      {"unclosed at the end", "<A><B>", 0, -1, "<A <B "},
      {"read fails after first chunk", "<A><B/><C/></A>", 7, 1, "<A <B >B "},
      {"first read fails", "<A/>", 0, 0, ""},
      {"binary junk", std::string("\x01\xff\x00<A>", 6), 0, -1, ""},
      {"second root element", "<A/><B/>", 0, -1, "<A >A "},
  };
  for (const Case& c : cases) {
    MemoryStream stream(c.document, c.chunk, c.failAfter);
    Recorder recorder;
    EXPECT_FALSE(runExpatLoop(stream, recorder)) << c.name;
    EXPECT_EQ(joined(recorder.Events), c.events) << c.name;
  }
}

TEST(ExpatLoop, ReadStopsAfterTheFinalChunk) {
  MemoryStream stream("<A>text</A>", 4);
  Recorder recorder;
  EXPECT_TRUE(runExpatLoop(stream, recorder));
  EXPECT_EQ(stream.reads(), 3);  // 4 + 4 + 3 bytes, the last one final
}

TEST(XMLText, CutsLongPiecesTo255Bytes) {
  XMLText text;
  std::string longPiece(400, 'q');
  // assign honours the length rather than a terminator and keeps at most 255 bytes, so "abc" with
  // length 2 gives "ab".
  text.assign(longPiece.data(), static_cast<int>(longPiece.size()));
  EXPECT_EQ(text.length(), 255u);
  EXPECT_EQ(std::string(text.text()), std::string(255, 'q'));
  text.assign("abc", 2);
  EXPECT_STREQ(text.text(), "ab");
}

TEST(XMLText, AppendJoinsPiecesUpTo255Bytes) {
  XMLText text;
  text.clear();
  text.append("12", 2);
  text.append("34", 2);
  EXPECT_STREQ(text.text(), "1234");
  EXPECT_EQ(text.toInt(), 1234);
  std::string piece(200, 'x');
  text.append(piece.data(), 200);
  text.append(piece.data(), 200);
  EXPECT_EQ(text.length(), 255u);
  EXPECT_EQ(std::string(text.text()), "1234" + std::string(251, 'x'));
  text.append("more", 4);  // a full text takes nothing more
  EXPECT_EQ(text.length(), 255u);
  text.clear();
  EXPECT_STREQ(text.text(), "");
  double triple[3];
  text.append("1,2", 3);
  EXPECT_FALSE(text.toTriple(triple));
  text.append(",3", 2);  // converting left the text intact
  ASSERT_TRUE(text.toTriple(triple));
  EXPECT_DOUBLE_EQ(triple[2], 3.0);
}

TEST(XMLText, ConvertsLikeTheCRunTime) {
  struct Case {
    const char* text;
    int integer;
    double real;
  };
  // Leading whitespace is skipped, reading stops at the first character that is not a digit, a
  // sign must touch its digits, integers past the int range clamp to its ends while toReal keeps
  // the value, and leading zeros cost nothing.
  const Case cases[] = {{" 12 ", 12, 12.0},
                        {"abc", 0, 0.0},
                        {"-7x", -7, -7.0},
                        {"+8", 8, 8.0},
                        {"- 8", 0, 0.0},
                        {"12.7", 12, 12.7},
                        {"", 0, 0.0},
                        {"\n\t\v\f\r 90.5", 90, 90.5},
                        {"2147483647", 2147483647, 2147483647.0},
                        {"-2147483648", -2147483647 - 1, -2147483648.0},
                        {"2147483648", 2147483647, 2147483648.0},
                        {"-99999999999999999999999", -2147483647 - 1, -1e23},
                        {"000000000000000000000000000042", 42, 42.0}};
  for (const Case& c : cases) {
    XMLText text;
    text.assign(c.text, static_cast<int>(std::string(c.text).size()));
    EXPECT_EQ(text.toInt(), c.integer) << c.text;
    EXPECT_DOUBLE_EQ(text.toReal(), c.real) << c.text;
  }
}

TEST(XMLText, TriplesNeedThreeParts) {
  struct Case {
    const char* text;
    bool ok;
    double x, y, z;
  };
  // Parts are split at commas with empty parts skipped ("1,,2,,3"), parts after the third are
  // ignored, and any failure leaves all three outputs at their preset 9.
  const Case cases[] = {
      {"1.5,0,-2", true, 1.5, 0, -2},   {"1.5, 2, -3", true, 1.5, 2, -3},
      {"1,2,3,4", true, 1, 2, 3},       {"1,2", false, 9, 9, 9},
      {"", false, 9, 9, 9},             {",,,", false, 9, 9, 9},
      {"1,,2,,3", true, 1, 2, 3},
  };
  for (const Case& c : cases) {
    XMLText text;
    text.assign(c.text, static_cast<int>(std::string(c.text).size()));
    double out[3] = {9, 9, 9};
    EXPECT_EQ(text.toTriple(out), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(out[0], c.x) << c.text;
    EXPECT_DOUBLE_EQ(out[1], c.y) << c.text;
    EXPECT_DOUBLE_EQ(out[2], c.z) << c.text;
  }
}

// firstReal reads the part before the first comma; when there is no number there it returns false
// and leaves out as it was.
TEST(XMLText, FirstReal) {
  XMLText text;
  double out = 5;
  text.assign("0.25,7", 6);
  EXPECT_TRUE(text.firstReal(out));
  EXPECT_DOUBLE_EQ(out, 0.25);
  text.assign(",", 1);
  out = 5;
  EXPECT_FALSE(text.firstReal(out));
  EXPECT_DOUBLE_EQ(out, 5);
}

TEST(CopyText, CutsToTheField) {
  char field[8];
  // copyText writes at most size - 1 characters plus a terminator, so an 8-byte field keeps
  // "abcdefg".
  copyText(field, sizeof field, "abcdefghijk");
  EXPECT_STREQ(field, "abcdefg");
  copyText(field, sizeof field, "ab");
  EXPECT_STREQ(field, "ab");
}

}  // namespace
