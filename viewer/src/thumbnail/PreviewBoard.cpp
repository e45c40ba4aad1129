#include "thumbnail/PreviewBoard.h"

#include "board/CXMLWorld.h"
#include "board/FileBytes.h"
#include "board/KicadBoardImport.h"
#include "commands/CommandBoard.h"
#include "drawing/BoardDocument.h"
#include "platform/ProgramLocation.h"

Status readPreviewBoard(const std::string& fileName, BoardReader& reader, const kicad::ModelFolders& folders,
                        std::ostream* progress) {
  if (!isKicadBoardFileName(fileName.c_str())) return readCommandBoard(fileName, reader, folders, progress);
  std::string bytes, why;
  CXMLWorld* world = nullptr;
  // No model search: reading and triangulating a board's VRML or STEP files
  // can take far longer than a file manager waits. This is where models the
  // model cache holds ready could be added: a search that takes an entry's
  // file only when the cache has its triangulation (modelcache::ModelCache).
  if (readFileBytes(fileName.c_str(), bytes, why)) world = importKicadBoard(bytes, why, nullptr);
  if (!world) return Status::failure("Error reading file " + fileName + ": " + why);
  if (world->Board && world->Board->Extras) world->Board->Extras->ModelsLeftOut = true;
  delete reader.Root;
  reader.Root = world;
  reader.Current = nullptr;
  attachModelLibrary(reader, fileName, installedAssetFolder());
  return Status();
}
