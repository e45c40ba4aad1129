#include "board/BoardOpening.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <memory>
#include <cstring>

#include "board/BoardReader.h"
#include "board/CXMLWorld.h"
#include "board/KicadBoardImport.h"
#include "board/XmlBoardModel.h"
#include "xml/ErrorSink.h"
#include "xml/XMLStream.h"

OpenedBoard::OpenedBoard() = default;
OpenedBoard::~OpenedBoard() = default;
OpenedBoard::OpenedBoard(OpenedBoard&&) noexcept = default;
OpenedBoard& OpenedBoard::operator=(OpenedBoard&&) noexcept = default;

bool hasBoardFileExtension(const char* fileName) {
  if (!fileName) return false;
  const char* dot = std::strrchr(fileName, '.');
  return dot && (strcasecmp(dot, ".xml") == 0 || strcasecmp(dot, ".kicad_pcb") == 0);
}

namespace {

// Keeps the first failure text of the file stream or the parser ("line 3: no
// element found").
class FirstProblem : public ErrorSink {
 public:
  void error(const char* text) override {
    if (Text.empty() && text) Text = text;
  }
  void fileInUse() override { Text = "the file is in use"; }
  std::string Text;
};

enum class BoardFormat { Kicad, Xml, Unknown };

// The format the file's first character that is not white space stands for.
// Only a regular file is looked into, and the open never blocks (a FIFO
// without a writer would hold a plain open forever).
BoardFormat formatByContent(const std::string& fileName) {
  const int handle = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0) return BoardFormat::Unknown;
  struct stat info {};
  char head[4096];
  ssize_t length = 0;
  if (::fstat(handle, &info) == 0 && S_ISREG(info.st_mode)) length = ::read(handle, head, sizeof head);
  ::close(handle);
  ssize_t i = 0;
  // A UTF-8 byte order mark may start either kind of file.
  if (length >= 3 && std::memcmp(head, "\xEF\xBB\xBF", 3) == 0) i = 3;
  while (i < length && std::isspace(static_cast<unsigned char>(head[i]))) ++i;
  if (i < length && head[i] == '(') return BoardFormat::Kicad;
  if (i < length && head[i] == '<') return BoardFormat::Xml;
  return BoardFormat::Unknown;
}

}  // namespace

OpenedBoard openBoard(const std::string& fileName, const kicad::ModelFolders& folders, const ModelReading& reading) {
  OpenedBoard opened;
  if (!hasBoardFileExtension(fileName.c_str())) {
    opened.Problem = "the name does not end in .xml or .kicad_pcb";
    return opened;
  }
  BoardFormat format = formatByContent(fileName);
  if (format == BoardFormat::Unknown)
    format = isKicadBoardFileName(fileName.c_str()) ? BoardFormat::Kicad : BoardFormat::Xml;
  BoardReader reader;
  if (format == BoardFormat::Kicad) {
    if (loadKicadBoard(fileName.c_str(), reader, opened.Problem, folders, reading)) {
      opened.World.reset(reader.Root);
      reader.Root = nullptr;
      if (reading.Later && opened.World->Board && opened.World->Board->Extras) {
        opened.World->Board->Extras->ModelsPending = true;
        opened.ModelsToRead = std::make_shared<const kicad::ModelSearch>(kicad::modelSearchFor(fileName, folders));
      }
    }
    return opened;
  }
  FirstProblem problem;
  CXMLStreamFromFile stream;
  if (!stream.open(fileName.c_str(), &problem)) {
    opened.Problem = problem.Text.empty() ? "cannot open the file" : problem.Text;
    return opened;
  }
  const Status whole = reader.parse(stream);
  opened.World.reset(reader.Root);
  reader.Root = nullptr;
  reader.Current = nullptr;
  opened.Problem = whole.message();
  // A file stopped part-way shows what came before, and so does its model.
  if (opened.World && opened.World->Board)
    opened.World->Board->Model = std::make_shared<const pcb::Board>(xmlBoardModel(*opened.World->Board));
  return opened;
}
