#include "commands/CommandBoard.h"

#include <ostream>

#include "board/BoardOpening.h"
#include "board/CXMLWorld.h"
#include "drawing/BoardDocument.h"
#include "platform/ProgramLocation.h"

kicad::ModelFolders modelFoldersOf(const CommandLineOptions& options) {
  kicad::ModelFolders folders;
  folders.First = options.modelFolders;
  folders.System = options.systemModels;
  return folders;
}

kicad::ReadWatch modelProgressLine(std::ostream* out) {
  kicad::ReadWatch watch;
  if (!out) return watch;
  watch.Progress = [out](size_t done, size_t total) {
    *out << "\rtarvik3d: loading models " << done << "/" << total;
    if (done >= total) *out << "\n";
    out->flush();
  };
  return watch;
}

std::ostream* progressStream(const CommandLineOptions& options, std::ostream& err) {
  return options.progress ? &err : nullptr;
}

Status readCommandBoard(const std::string& fileName, BoardReader& reader, const kicad::ModelFolders& folders,
                        std::ostream* progress) {
  ModelReading reading;
  reading.Watch = modelProgressLine(progress);
  OpenedBoard opened = openBoard(fileName, folders, reading);
  const std::string prefix = "Error reading file " + fileName + ": ";
  if (!opened.whole())
    return Status::failure(prefix + (opened.Problem.empty() ? "cannot open the file" : opened.Problem));
  if (!opened.World->Board) return Status::failure(prefix + "the file holds no BOARD");
  delete reader.Root;
  reader.Root = opened.World.release();
  reader.Current = nullptr;
  attachModelLibrary(reader, fileName, installedAssetFolder());
  return Status();
}

std::string boardFolder(const std::string& fileName) {
  size_t slash = fileName.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return fileName.substr(0, slash);
}
