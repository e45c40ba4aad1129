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

Status warnMissingModels(const std::vector<MissingModel>& missing, bool strict, std::ostream& err) {
  for (const MissingModel& model : missing) {
    if (model.libraryModel)
      err << "tarvik3d: warning: no model file " << model.name << ".xgl (drawn as the unknown model)\n";
    else
      err << "tarvik3d: warning: model " << model.name << " " << model.problem
          << (model.reason.empty() ? "" : ": " + model.reason) << " (the part is drawn without it)\n";
  }
  if (!strict || missing.empty()) return Status();
  return Status::failure("tarvik3d: --strict: " + std::to_string(missing.size()) +
                             (missing.size() == 1 ? " model is" : " models are") + " missing or unreadable",
                         3);
}

Status runInfo(const CommandLineOptions& options, std::ostream& out, std::ostream& err) {
  BoardReader reader;
  if (Status read = readCommandBoard(options.board, reader, modelFoldersOf(options), progressStream(options, err)); !read) return read;
  const std::string& boardFile = options.board;
  BoardSummary summary = summariseBoard(
      *reader.Root->Board, [&](const std::string& name) { return modelFileExists(name, boardFile); });
  errno = 0;
  out << (options.json ? summaryJson(summary) : summaryText(summary));
  out.flush();
  if (!out) {
    // A summary that did not reach its reader is a failure, not a success.
    return Status::failure(std::string("tarvik3d: cannot write the summary") +
                           (errno != 0 ? std::string(": ") + std::strerror(errno) : ""));
  }
  return warnMissingModels(summary.missingModels, options.strict, err);
}
