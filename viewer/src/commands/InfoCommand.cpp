#include "commands/InfoCommand.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include "board/BoardReader.h"
#include "commands/BoardSummary.h"
#include "commands/CommandBoard.h"
#include "models/AssetFolders.h"
#include "platform/ProgramLocation.h"

bool modelFileExists(const std::string& lookupName, const std::string& boardFile) {
  return !AssetFolders::forBoard(boardFile, installedAssetFolder()).find(lookupName + ".xgl").empty();
}

int warnMissingModels(const std::vector<MissingModel>& missing, bool strict, std::ostream& err) {
  for (const MissingModel& model : missing) {
    if (model.libraryModel)
      err << "tarvik3d: warning: no model file " << model.name << ".xgl (drawn as the unknown model)\n";
    else
      err << "tarvik3d: warning: model " << model.name << " " << model.problem
          << (model.reason.empty() ? "" : ": " + model.reason) << " (the part is drawn without it)\n";
  }
  return strict && !missing.empty() ? 3 : 0;
}

int runInfo(const CommandLineOptions& options, std::ostream& out, std::ostream& err) {
  BoardReader reader;
  std::string error;
  if (!readCommandBoard(options.board, reader, error, modelFoldersOf(options))) {
    err << error << "\n";
    return 1;
  }
  const std::string& boardFile = options.board;
  BoardSummary summary = summariseBoard(
      *reader.Root->Board, [&](const std::string& name) { return modelFileExists(name, boardFile); });
  errno = 0;
  out << (options.json ? summaryJson(summary) : summaryText(summary));
  out.flush();
  if (!out) {
    // A summary that did not reach its reader is a failure, not a success.
    err << "tarvik3d: cannot write the summary" << (errno != 0 ? std::string(": ") + std::strerror(errno) : "")
        << "\n";
    return 1;
  }
  return warnMissingModels(summary.missingModels, options.strict, err);
}
