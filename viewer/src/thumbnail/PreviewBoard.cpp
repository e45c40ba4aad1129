#include "thumbnail/PreviewBoard.h"

#include <cstdio>

#include "board/CXMLWorld.h"
#include "board/KicadBoardImport.h"
#include "commands/CommandBoard.h"
#include "drawing/BoardDocument.h"
#include "platform/ProgramLocation.h"

namespace {

bool readWholeFile(const std::string& fileName, std::string& bytes, std::string& why) {
  FILE* file = std::fopen(fileName.c_str(), "rb");
  if (!file) {
    why = "cannot open the file";
    return false;
  }
  char buffer[1 << 16];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) why = "cannot read the file";
  return !failed;
}

}  // namespace

Status readPreviewBoard(const std::string& fileName, BoardReader& reader, const kicad::ModelFolders& folders,
                        std::ostream* progress) {
  if (!isKicadBoardFileName(fileName.c_str())) return readCommandBoard(fileName, reader, folders, progress);
  std::string bytes, why;
  CXMLWorld* world = nullptr;
  // No model search: reading and triangulating a board's VRML or STEP files
  // can take far longer than a file manager waits. This is where models the
  // model cache holds ready could be added: a search that takes an entry's
  // file only when the cache has its triangulation (modelcache::ModelCache).
  if (readWholeFile(fileName, bytes, why)) world = importKicadBoard(bytes, why, nullptr);
  if (!world) return Status::failure("Error reading file " + fileName + ": " + why);
  if (world->Board && world->Board->Extras) world->Board->Extras->ModelsLeftOut = true;
  delete reader.Root;
  reader.Root = world;
  reader.Current = nullptr;
  attachModelLibrary(reader, fileName, installedAssetFolder());
  return Status();
}
