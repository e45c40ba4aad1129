/*
 * Tests CXMLStreamFromFile, which takes a file by path through open or as a caller's descriptor
 * through attach and refuses folders, FIFOs and devices. It records the file size in Remaining and
 * hands the content out through read, in chunks of at most BufferSize from a buffer no larger than
 * the file. Failures go as text to an optional ErrorSink, and open errors carry errno in
 * hexadecimal. A descriptor from open is closed with the stream, one from attach stays with the
 * caller, and opening or attaching on a stream that already holds a file fails an assertion.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "testing/Image.h"
#include "testing/ScratchDirectory.h"
#include "xml/XMLStream.h"

namespace {

// Unlike the sink in the shared stream header, this one counts fileInUse calls, so a missing file
// can be shown not to count as in use.
class RecordingSink : public ErrorSink {
 public:
  void error(const char* text) override { Errors.push_back(text); }
  void fileInUse() override { ++InUse; }
  std::vector<std::string> Errors;
  int InUse = 0;
};

class XMLStreamTest : public ::testing::Test {
 protected:
  // Stops the test when the scratch directory could not be made.
  void SetUp() override { ASSERT_TRUE(Scratch.ok()); }

  // Writes a file of the given content and returns its path.
  std::string write(const std::string& name, const std::string& content) {
    // Binary mode writes the bytes unchanged, and empty content leaves a zero-length file.
    std::string path = Dir + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr);
    if (!content.empty()) std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
    return path;
  }

  static std::string pattern(size_t size) {
    std::string content(size, '\0');
    // A repeating 23-letter cycle; 23 does not divide BufferSize, so a chunk delivered from the
    // wrong multiple of the buffer size would not match.
    for (size_t i = 0; i < size; ++i) content[i] = static_cast<char>('a' + i % 23);
    return content;
  }

  testing_support::ScratchDirectory Scratch{"xmlstream"};
  // Refers to Scratch's path; it is declared after Scratch because members are built in
  // declaration order.
  const std::string& Dir = Scratch.path();
};

// F_GETFD fails on a number that is not an open descriptor.
bool isOpenDescriptor(int fd) { return fcntl(fd, F_GETFD) != -1; }

TEST_F(XMLStreamTest, EmptyFileGivesOneEmptyFinalChunk) {
  std::string path = write("empty.xml", "");
  auto stream = std::make_unique<CXMLStreamFromFile>();
  ASSERT_TRUE(stream->open(path.c_str(), nullptr));
  bool more = true;
  // The outputs are preset to other values so the test sees read set them: an empty file yields
  // one chunk of 0 bytes with more false.
  size_t length = 99;
  const char* data = nullptr;
  ASSERT_TRUE(stream->read(more, length, data, nullptr));
  EXPECT_EQ(length, 0u);
  EXPECT_FALSE(more);
}

TEST_F(XMLStreamTest, ChunksFollowTheBufferSize) {
  // The read buffer is as large as the file, but never larger than a chunk.
  struct Case {
    size_t size;
    std::vector<size_t> chunks;
    size_t buffer;
  };
  const size_t B = CXMLStreamFromFile::BufferSize;
  // Pinned so the B-sized rows really test the chunk boundary: a file of exactly B fits in one
  // chunk, while B + 1 needs a second chunk of one byte.
  ASSERT_EQ(B, 6553600u);
  const Case cases[] = {
      {0, {0}, 0},
      {10, {10}, 10},
      {B - 1, {B - 1}, B - 1},
      {B, {B}, B},
      {B + 1, {B, 1}, B},
      {2 * B + 7, {B, B, 7}, B},
  };
  for (const Case& c : cases) {
    std::string content = pattern(c.size);
    std::string path = write("chunks.xml", content);
    auto stream = std::make_unique<CXMLStreamFromFile>();
    ASSERT_TRUE(stream->open(path.c_str(), nullptr));
    // open sets Remaining to the whole file size before any read.
    EXPECT_EQ(stream->Remaining, c.size);
    EXPECT_EQ(stream->bufferCapacity(), c.buffer) << "size " << c.size;
    std::string received;
    for (size_t i = 0; i < c.chunks.size(); ++i) {
      bool more = false;
      size_t length = 0;
      const char* data = nullptr;
      ASSERT_TRUE(stream->read(more, length, data, nullptr));
      EXPECT_EQ(length, c.chunks[i]) << "size " << c.size << " chunk " << i;
      EXPECT_EQ(more, i + 1 < c.chunks.size()) << "size " << c.size << " chunk " << i;
      received.append(data, length);
    }
    EXPECT_TRUE(received == content) << "size " << c.size;
  }
}

TEST_F(XMLStreamTest, MissingFileReportsErrnoInHex) {
  std::string path = Dir + "/missing.xml";
  RecordingSink sink;
  auto stream = std::make_unique<CXMLStreamFromFile>();
  EXPECT_FALSE(stream->open(path.c_str(), &sink));
  ASSERT_EQ(sink.Errors.size(), 1u);
  // ENOENT is 2, the same in decimal and hexadecimal; after the failure the stream holds no handle
  // and has no time to give.
  EXPECT_EQ(sink.Errors[0], "Unable to open file: 2");
  EXPECT_EQ(sink.InUse, 0);
  FileTime time;
  EXPECT_FALSE(stream->lastWriteTime(time));
  EXPECT_EQ(stream->FileHandle, CXMLStreamFromFile::INVALID_HANDLE_VALUE);

  auto silent = std::make_unique<CXMLStreamFromFile>();
  // Without a sink open still fails, but reports nothing.
  EXPECT_FALSE(silent->open(path.c_str(), nullptr));
}

TEST_F(XMLStreamTest, OpenFailureCodeIsHexadecimal) {
  // A path through a regular file fails with ENOTDIR (20 = 0x14).
  std::string file = write("plain.xml", "x");
  RecordingSink sink;
  auto stream = std::make_unique<CXMLStreamFromFile>();
  EXPECT_FALSE(stream->open((file + "/inside.xml").c_str(), &sink));
  ASSERT_EQ(sink.Errors.size(), 1u);
  EXPECT_EQ(sink.Errors[0], "Unable to open file: 14");
}

// The lowest descriptor number that is free now: a descriptor that was not
// closed keeps it taken.
int lowestFreeDescriptor() {
  // dup takes the lowest free number and closes it at once; a descriptor leaked by open would
  // occupy that number and change the result.
  int fd = ::dup(0);
  if (fd >= 0) ::close(fd);
  return fd;
}

TEST_F(XMLStreamTest, OnlyRegularFilesOpen) {
  // A FIFO without a writer would block a plain open; the alarm ends a test
  // that hangs instead of failing.
  const std::string folder = Dir + "/folder.xml";
  const std::string fifo = Dir + "/pipe.xml";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char* error;
  };
  const Case cases[] = {
      {folder, "Unable to open file: 15"},  // EISDIR
      {fifo, "Unable to open file: 16"},    // EINVAL
      {"/dev/null", "Unable to open file: 16"},
  };
  for (const Case& c : cases) {
    const int freeBefore = lowestFreeDescriptor();
    RecordingSink sink;
    auto stream = std::make_unique<CXMLStreamFromFile>();
    // If open blocked, the default action of SIGALRM would end the process after 10 seconds;
    // alarm(0) cancels the alarm.
    alarm(10);
    EXPECT_FALSE(stream->open(c.path.c_str(), &sink)) << c.path;
    alarm(0);
    ASSERT_EQ(sink.Errors.size(), 1u) << c.path;
    EXPECT_EQ(sink.Errors[0], c.error) << c.path;
    EXPECT_EQ(stream->FileHandle, CXMLStreamFromFile::INVALID_HANDLE_VALUE) << c.path;
    EXPECT_EQ(lowestFreeDescriptor(), freeBefore) << c.path << ": its descriptor was left open";
    bool more = true;
    size_t length = 7;
    const char* data = nullptr;
    // A stream whose open failed also fails read and lastWriteTime, with no sink given.
    EXPECT_FALSE(stream->read(more, length, data, nullptr)) << c.path;
    FileTime time;
    EXPECT_FALSE(stream->lastWriteTime(time)) << c.path;
  }

  // A caller's descriptor of a folder is refused too, and stays the caller's.
  int fd = ::open(Dir.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  auto stream = std::make_unique<CXMLStreamFromFile>();
  EXPECT_FALSE(stream->attach(fd, nullptr));
  stream.reset();
  // Destroying the stream did not close the refused descriptor.
  EXPECT_TRUE(isOpenDescriptor(fd));
  ::close(fd);
}

TEST_F(XMLStreamTest, OwnedDescriptorIsClosedWithTheStream) {
  std::string path = write("owned.xml", "<A/>");
  auto stream = std::make_unique<CXMLStreamFromFile>();
  ASSERT_TRUE(stream->open(path.c_str(), nullptr));
  EXPECT_TRUE(stream->OwnsHandle);
  int fd = stream->FileHandle;
  ASSERT_TRUE(isOpenDescriptor(fd));
  stream.reset();
  EXPECT_FALSE(isOpenDescriptor(fd));
}

TEST_F(XMLStreamTest, AttachedDescriptorStaysTheCallersAndIsRewound) {
  std::string path = write("attached.xml", "0123456789");
  int fd = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // The descriptor is left at offset 4; attach rewinds it, so Remaining and the single read cover
  // all 10 bytes.
  ASSERT_EQ(lseek(fd, 4, SEEK_SET), 4);
  auto stream = std::make_unique<CXMLStreamFromFile>();
  ASSERT_TRUE(stream->attach(fd, nullptr));
  EXPECT_FALSE(stream->OwnsHandle);
  EXPECT_EQ(stream->Remaining, 10u);
  bool more = true;
  size_t length = 0;
  const char* data = nullptr;
  ASSERT_TRUE(stream->read(more, length, data, nullptr));
  EXPECT_EQ(std::string(data, length), "0123456789");
  stream.reset();
  EXPECT_TRUE(isOpenDescriptor(fd));
  ::close(fd);
}

TEST_F(XMLStreamTest, FileThatShrinksAfterOpeningFailsTheRead) {
  std::string path = write("shrinks.xml", pattern(1000));
  RecordingSink sink;
  auto stream = std::make_unique<CXMLStreamFromFile>();
  ASSERT_TRUE(stream->open(path.c_str(), &sink));
  // open recorded 1000 bytes; with only 400 left on disk the read comes up short and reports it.
  ASSERT_EQ(truncate(path.c_str(), 400), 0);
  bool more = true;
  size_t length = 12345;
  // A recognisable address, used to show that data keeps its value when the read fails.
  const char* data = reinterpret_cast<const char*>(&sink);
  EXPECT_FALSE(stream->read(more, length, data, &sink));
  ASSERT_EQ(sink.Errors.size(), 1u);
  EXPECT_EQ(sink.Errors[0], "ReadFile did not return enough bytes");
  // The outputs are not touched by a failed read.
  EXPECT_TRUE(more);
  EXPECT_EQ(length, 12345u);
  EXPECT_EQ(data, reinterpret_cast<const char*>(&sink));
}

TEST_F(XMLStreamTest, ReadErrorIsReported) {
  std::string path = write("writeonly.xml", "<BOARD/>");
  // attach accepts a write-only descriptor of a regular file, but read then fails outright, which
  // gives a different report from a short read.
  int fd = ::open(path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  RecordingSink sink;
  auto stream = std::make_unique<CXMLStreamFromFile>();
  ASSERT_TRUE(stream->attach(fd, &sink));
  bool more = false;
  size_t length = 0;
  const char* data = nullptr;
  EXPECT_FALSE(stream->read(more, length, data, &sink));
  ASSERT_EQ(sink.Errors.size(), 1u);
  EXPECT_EQ(sink.Errors[0], "ReadFile failed");
  stream.reset();
  ::close(fd);
}

TEST_F(XMLStreamTest, LastWriteTimeIsTheFilesModificationTime) {
  std::string path = write("dated.xml", "<BOARD/>");
  // times[0] is the access time and times[1] the modification time, which lastWriteTime must
  // return to the nanosecond.
  struct timespec times[2] = {{1000000000, 0}, {1234567890, 123456789}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  auto stream = std::make_unique<CXMLStreamFromFile>();
  ASSERT_TRUE(stream->open(path.c_str(), nullptr));
  FileTime time{};
  ASSERT_TRUE(stream->lastWriteTime(time));
  EXPECT_EQ(time.tv_sec, 1234567890);
  EXPECT_EQ(time.tv_nsec, 123456789);
}

// The threadsafe style runs the test again in a new process that ends at the
// assertion, so the file is one of the source tree: a scratch folder made in
// that process would never be removed.
TEST(XMLStreamDeathTest, SecondOpenIsAProgrammingError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string path = testing_support::sourcePath("assets/intro.xml");
  // A second open on a stream that already holds a handle asserts, and attach after open in the
  // next check hits the same assertion.
  EXPECT_DEATH(
      {
        auto stream = std::make_unique<CXMLStreamFromFile>();
        stream->open(path.c_str(), nullptr);
        stream->open(path.c_str(), nullptr);
      },
      "XMLStream.*Assertion `FileHandle == INVALID_HANDLE_VALUE' failed");
  EXPECT_DEATH(
      {
        auto stream = std::make_unique<CXMLStreamFromFile>();
        stream->open(path.c_str(), nullptr);
        stream->attach(0, nullptr);
      },
      "XMLStream.*Assertion `FileHandle == INVALID_HANDLE_VALUE' failed");
}

}  // namespace
