#pragma once
// File commands: open another board and export the view as a PNG, both
// through the toolkit's file browser.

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

// Loads fileName into the viewer's board: "Error reading file" on failure;
// either way the camera jumps to the front view at scale 1. Returns load's result.
int openBoardFile(const char* fileName);

// Draws one frame without the overlay and writes it to fileName: "Error"
// when the file cannot be written. Returns writePng's result (or -1 when
// the pixel buffer cannot be had).
int exportView(const char* fileName);
