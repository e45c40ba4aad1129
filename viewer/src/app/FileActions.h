#pragma once
// File commands: open another board and export the view as a PNG, both
// through the toolkit's file browser.

#include <string>

#include "result/Result.h"
#include "zintulib.h"

class OpenAction : public Action {
 public:
  void run(Control* sender) override;  // opens the file browser for a board
};

class FileAction : public Action {
 public:
  void run(Control* sender) override;  // loads the browser's accepted file
};

class ExportAction : public Action {
 public:
  void run(Control* sender) override;  // opens the file browser for the image name
};

class ExportPngAction : public Action {
 public:
  void run(Control* sender) override;  // writes the overlay-free view to the accepted name
};

// Loads fileName into the viewer's board: "Error reading file" when it cannot
// be read, with the reader's line and message when only part of it was read
// (see showBoardLoadProblem); either way the camera jumps to the front view at
// scale 1, or smaller so that a board too large for it is whole in view
// (TarvikWindow::openingScale). Returns load's result.
int openBoardFile(const char* fileName);

// Shows the message box for a board load that did not read the whole file:
// "Error reading file" when the file was refused (result < 0), "Error
// reading file: <problem>" when reading stopped part-way (result > 0), and
// nothing for a complete load.
void showBoardLoadProblem(int result, const std::string& problem);

// Draws one frame without the overlay and writes it to fileName. When the
// file cannot be written a message box says why ("Error: why", libpng's or
// the system's text), and the failure is returned.
Status exportView(const char* fileName);
