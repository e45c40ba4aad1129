#include "commands/CommandBoard.h"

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

Status readCommandBoard(const std::string& fileName, BoardReader& reader, const kicad::ModelFolders& folders) {
  OpenedBoard opened = openBoard(fileName, folders);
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
