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

int boardGlb(const CommandLineOptions& options, std::string& bytes, std::ostream& err) {
  BoardReader reader;
  std::string error;
  if (!readCommandBoard(options.board, reader, error, modelFoldersOf(options))) {
    err << error << "\n";
    return 1;
  }
  CXMLBoard& board = *reader.Root->Board;
  const SceneMesh mesh = boardMesh(board, renderSettings, true);
  const int missing = warnMissingModels(boardMissingModels(*reader.Root, options.board), options.strict, err);
  if (missing != 0) return missing;

  const BoardCentring centring = boardCentring(board);
  const GltfOrigin origin{-centring.x * kMmPerSceneUnit, -centring.y * kMmPerSceneUnit};
  if (!glbBytes(gltfScene(mesh, board.Name ? board.Name : "", origin), bytes)) {
    err << "tarvik3d: cannot write " << options.output << ": the glTF writer failed\n";
    return 1;
  }
  return 0;
}

int runExportGltf(const CommandLineOptions& options, std::ostream& err) {
  std::string bytes, error;
  if (const int failed = boardGlb(options, bytes, err)) return failed;
  if (!replaceFileContents(options.output, bytes, error)) {
    err << "tarvik3d: cannot write " << options.output << ": " << error << "\n";
    return 1;
  }
  return 0;
}
