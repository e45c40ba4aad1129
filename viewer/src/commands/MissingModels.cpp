#include "commands/MissingModels.h"

#include <cstring>
#include <set>

#include "board/CXMLWorld.h"
#include "commands/BoardSummary.h"
#include "commands/InfoCommand.h"

std::vector<MissingModel> boardMissingModels(const CXMLWorld& world, const std::string& boardFile) {
  std::set<MissingModel> missing;
  if (world.Board) {
    const BoardSummary summary = summariseBoard(
        *world.Board, [&](const std::string& name) { return modelFileExists(name, boardFile); });
    missing.insert(summary.missingModels.begin(), summary.missingModels.end());
  }
  if (world.Library)
    for (const char* name : world.Library->Failed)
      if (std::strcmp(name, "unknown") != 0) missing.insert({name, true, "", ""});
  return {missing.begin(), missing.end()};
}
