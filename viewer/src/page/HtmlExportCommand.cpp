#include "page/HtmlExportCommand.h"

#include <ostream>
#include <string>

#include "commands/ExportCommand.h"
#include "page/BoardPage.h"
#include "platform/FileReplace.h"

namespace {

// "board" of "/some/where/board.kicad_pcb".
std::string fileStem(const std::string& fileName) {
  const size_t slash = fileName.rfind('/');
  std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name.empty() ? "board" : name;
}

}  // namespace

Status runExportHtml(const CommandLineOptions& options, std::ostream& err) {
  const Result<std::string> glb = boardGlb(options, err);
  if (!glb) return glb.status();
  const std::string stem = fileStem(options.board);
  const std::string page = boardPageHtml(*glb, stem, stem);
  std::string error;
  if (!replaceFileContents(options.output, page, error))
    return Status::failure("tarvik3d: cannot write " + options.output + ": " + error);
  return Status();
}
