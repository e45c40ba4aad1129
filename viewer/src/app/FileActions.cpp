#include "app/FileActions.h"

#include <cstdlib>
#include <new>
#include <memory>

#include "app/TarvikWindow.h"
#include "drawing/BoardDocument.h"
#include "platform/PngWriter.h"

namespace {

// Set when libpng's own message has been shown for the export in progress,
// so that a second, vaguer "Error" does not pile up on top of it.
bool libpngReported = false;

void showPngMessage(const char* message) {
  libpngReported = true;
  messageBox(message, "Message", true);
}

// The browser's accepted name, released with the holder.
struct AcceptedName {
  explicit AcceptedName(Control* sender) {
    if (FileBrowser* browser = dynamic_cast<FileBrowser*>(sender)) text = browser->getFilename();
  }
  ~AcceptedName() { std::free(text); }
  AcceptedName(const AcceptedName&) = delete;
  AcceptedName& operator=(const AcceptedName&) = delete;
  char* text = nullptr;
};

}  // namespace

int openBoardFile(const char* fileName) {
  if (!viewerWindow) return -1;
  int result = viewerWindow->loadBoard(fileName);
  showBoardLoadProblem(result, viewerWindow->board ? viewerWindow->board->loadProblem() : std::string());
  viewerWindow->setTargets(Vector3(0, 0, 0), Vector3(360, 360, 360), Vector3(1, 1, 1), 20);
  return result;
}

void showBoardLoadProblem(int result, const std::string& problem) {
  if (result < 0) messageBox("Error reading file", "Message", true);
  if (result > 0) messageBox(("Error reading file: " + problem).c_str(), "Message", true);
}

int exportView(const char* fileName) {
  if (!viewerWindow) return -1;
  const WindowGeometry window = viewerWindow->host.geometry();
  const int width = window.width;
  const int height = window.height;
  if (width <= 0 || height <= 0) return -1;
  std::unique_ptr<unsigned char[]> pixels(
      new (std::nothrow) unsigned char[static_cast<size_t>(width) * static_cast<size_t>(height) * 3]);
  if (!pixels) return -1;

  // One frame without the overlay; it hands its pixels over before the swap.
  viewerWindow->renderOverlay = false;
  viewerWindow->captureTarget = pixels.get();
  viewerWindow->captureWidth = width;
  viewerWindow->captureHeight = height;
  viewerWindow->display();
  viewerWindow->renderOverlay = true;

  libpngReported = false;
  int result = writePng(fileName, pixels.get(), width, height, showPngMessage);
  if (result < 0 && !libpngReported) messageBox("Error", "Message", true);
  return result;
}

namespace {

// The file browser's start folder: the window's, else the working folder.
const char* browseFolder() {
  return viewerWindow && !viewerWindow->browseFolder.empty() ? viewerWindow->browseFolder.c_str() : nullptr;
}

}  // namespace

void OpenAction::run(Control*) {
  FileBrowser* browser = new FileBrowser("Open file", browseFolder());
  browser->selectAction = new FileAction();
}

void FileAction::run(Control* sender) {
  AcceptedName name(sender);
  if (name.text) openBoardFile(name.text);
}

void ExportAction::run(Control*) {
  FileBrowser* browser = new FileBrowser("Open file", browseFolder());
  browser->selectAction = new ExportPngAction();
}

void ExportPngAction::run(Control* sender) {
  AcceptedName name(sender);
  if (name.text) exportView(name.text);
}
