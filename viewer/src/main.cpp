// tarvik3d: the board viewer. Without a command it opens the viewer window on
// BOARD (intro.xml from the working folder or the installed one when none is
// named) and runs GLUT's main loop; --info, --render, --export-gltf, --export-html and
// --thumbnail work without a window.

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "app/TarvikWindow.h"
#include "drawing/BoardDocument.h"
#include "board/BoardOpening.h"
#include "cli/CommandLine.h"
#include "commands/CommandBoard.h"
#include "commands/ExportCommand.h"
#include "commands/InfoCommand.h"
#include "commands/RenderCommand.h"
#include "kicad/KicadModelFiles.h"
#include "modelcache/ModelCache.h"
#include "page/HtmlExportCommand.h"
#include "platform/GlutApplication.h"
#include "platform/ProgramLocation.h"
#include "platform/TimerService.h"
#include "thumbnail/ThumbnailCommand.h"

namespace {

// GLUT ends the process itself when the window is closed: the timer thread
// and any read of models must be stopped before anything they use goes away.
void stopTimersAtExit() {
  if (viewerWindow) viewerWindow->stopTimers();
  if (viewerWindow && viewerWindow->board) viewerWindow->board->stopReading();
  systemTimers().shutdown();
}

// The board shown when none is named: intro.xml from the working folder, else
// the installed one (a start from the desktop's menu runs in the home folder).
std::string defaultBoard() {
  const std::string installed = installedAssetFolder() + "/intro.xml";
  if (access("intro.xml", F_OK) != 0 && !installedAssetFolder().empty() && access(installed.c_str(), R_OK) == 0)
    return installed;
  return "intro.xml";
}

int runViewer(const CommandLineOptions& options) {
  const std::string introBoard = defaultBoard();
  const char* boardFile = options.board.empty() ? introBoard.c_str() : options.board.c_str();
  // A board named on the command line must open before a window is made for
  // it; the window then shows it as read, without reading it again.
  const kicad::ModelFolders folders = modelFoldersOf(options);
  OpenedBoard opened;
  if (!options.board.empty()) {
    // Its part models are read in the background once the window shows it.
    ModelReading later;
    later.Later = true;
    opened = openBoard(options.board, folders, later);
    if (!opened.World) {
      std::cerr << "Error reading file " << options.board << ": " << opened.Problem << "\n";
      return 1;
    }
  }
  systemTimers();  // constructed before the exit handler is registered, destroyed after it
  std::atexit(stopTimersAtExit);
  GlutApplication* application = new GlutApplication();
  viewerWindow = new TarvikWindow(*application, 600, 600, 200, 200, "3d Tarvik", boardFile,
                                  options.board.empty() ? nullptr : &opened, folders);
  application->setIdleWindow();
  application->enableIdle();
  application->mainLoop();
  return 0;
}

// A command's end: its failure's message on the error stream, and its exit code.
int finish(const Status& status) {
  if (!status.ok()) {
    const std::string& message = status.message();
    std::cerr << message << (message.back() == '\n' ? "" : "\n");
  }
  return status.exitCode();
}

}  // namespace

int main(int argc, char** argv) {
  CommandLineOptions options;
  ParseResult parsed = parseCommandLine(argc, argv, options, std::cout, std::cerr);
  if (!parsed.run) return parsed.exitCode;
  // STEP and IGES models triangulated once are kept in the user's cache.
  if (!options.noCache) kicad::setDefaultModelCacheFolder(modelcache::userCacheFolder());
  // Progress lines only where someone watches them.
  options.progress = isatty(STDERR_FILENO) != 0;
  switch (options.command) {
    case Command::Info:
      return finish(runInfo(options, std::cout, std::cerr));
    case Command::ExportGltf:
      return finish(runExportGltf(options, std::cerr));
    case Command::Render:
      return finish(runRender(options, std::cerr, progressStream(options, std::cerr)));
    case Command::ExportHtml:
      return finish(runExportHtml(options, std::cerr));
    case Command::Thumbnail:
      return finish(runThumbnail(options, std::cerr));
    case Command::View:
      break;
  }
  return runViewer(options);
}
