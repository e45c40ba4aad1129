#include "commands/ExportCommand.h"

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "board/BoardReader.h"
#include "commands/CommandBoard.h"
#include "commands/GltfScene.h"
#include "commands/InfoCommand.h"
#include "commands/MissingModels.h"
#include "drawing/BoardBody.h"
#include "drawing/BoardScene.h"
#include "platform/FileReplace.h"
#include "scene/RenderSettings.h"
#include "units/Units.h"

namespace {

// Scene units (as the centring gives them) per millimetre.
constexpr double kMmPerSceneUnit = units::kMmPerSceneUnit;

}  // namespace

Result<std::string> boardGlb(const CommandLineOptions& options, std::ostream& err) {
  BoardReader reader;
  if (Status read = readCommandBoard(options.board, reader, modelFoldersOf(options), progressStream(options, err)); !read) return read;
  CXMLBoard& board = *reader.Root->Board;
  const SceneMesh mesh = boardMesh(board, renderSettings, true);
  if (Status models = warnMissingModels(boardMissingModels(*reader.Root, options.board), options.strict, err); !models)
    return models;

  const BoardCentring centring = boardCentring(board);
  const GltfOrigin origin{-centring.x * kMmPerSceneUnit, -centring.y * kMmPerSceneUnit};
  std::string bytes;
  if (!glbBytes(gltfScene(mesh, board.Name ? board.Name : "", origin), bytes))
    return Status::failure("tarvik3d: cannot write " + options.output + ": the glTF writer failed");
  return bytes;
}

Status runExportGltf(const CommandLineOptions& options, std::ostream& err) {
  const Result<std::string> bytes = boardGlb(options, err);
  if (!bytes) return bytes.status();
  std::string error;
  if (!replaceFileContents(options.output, *bytes, error))
    return Status::failure("tarvik3d: cannot write " + options.output + ": " + error);
  return Status();
}
