/*
 * Implements the file commands. The Open and Export actions each create a file browser whose
 * select action either loads the accepted name or writes the view to it. Everything goes through
 * viewerWindow; without it, loading returns -1 and export fails.
 */
#include "app/FileActions.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "app/TarvikWindow.h"
#include "drawing/BoardDocument.h"
#include "platform/PngWriter.h"

namespace {

// The browser's accepted name, released with the holder.
struct AcceptedName {
  // dynamic_cast gives null for a sender that is not a file browser, so text stays null and the
  // actions do nothing. The destructor frees the name with std::free.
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
  // The problem text is asked for only when a board exists; otherwise an empty string is passed.
  showBoardLoadProblem(result, viewerWindow->board ? viewerWindow->board->loadProblem() : std::string());
  const double scale = viewerWindow->openingScale(1);
  viewerWindow->setTargets(Vector3(0, 0, 0), Vector3(360, 360, 360), Vector3(scale, scale, scale), 20);
  return result;
}

void showBoardLoadProblem(int result, const std::string& problem) {
  if (result < 0) messageBox("Error reading file", "Message", true);
  if (result > 0) messageBox(("Error reading file: " + problem).c_str(), "Message", true);
}

Status exportView(const char* fileName) {
  if (!viewerWindow) return Status::failure("no window");
  const WindowGeometry window = viewerWindow->host.geometry();
  const int width = window.width;
  const int height = window.height;
  if (width <= 0 || height <= 0) return Status::failure("the window has no size");
  std::unique_ptr<unsigned char[]> pixels(
      new (std::nothrow) unsigned char[static_cast<size_t>(width) * static_cast<size_t>(height) * 3]);
  if (!pixels) return Status::failure("out of memory");

  // One frame without the overlay; it hands its pixels over before the swap.
  viewerWindow->renderOverlay = false;
  viewerWindow->captureTarget = pixels.get();
  viewerWindow->captureWidth = width;
  viewerWindow->captureHeight = height;
  viewerWindow->display();
  // The overlay is switched back on right after the captured frame, so later frames draw it again.
  viewerWindow->renderOverlay = true;

  const Status written = writePng(fileName, pixels.get(), width, height);
  if (!written) messageBox(("Error: " + written.message()).c_str(), "Message", true);
  return written;
}

namespace {

// The file browser's start folder: the window's, else the working folder.
const char* browseFolder() {
  // Null when there is no window or its folder is empty.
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
