#pragma once
// What the command line asks for, as plain values: which command runs, on
// which board, and every setting of a headless render.

#include <string>
#include <vector>

#include "scene/RenderSettings.h"

enum class Command {
  View,        // the interactive viewer (on BOARD when one is given)
  Render,      // --render OUT.png BOARD
  ExportGltf,  // --export-gltf OUT.glb BOARD
  Info,        // --info BOARD
  Thumbnail,   // --thumbnail OUT [--size PX] BOARD
  ExportHtml,  // --export-html OUT.html BOARD
};

// The six views along the board's axes, plus "iso" (only in --views).
enum class ViewSide { Top, Bottom, Left, Right, Front, Back, Iso };

struct Triple {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

struct Background {
  enum Kind { Transparent, Opaque, Colour } kind = Transparent;
  // The colour of Colour, 0 to 255 each.
  unsigned char red = 0;
  unsigned char green = 0;
  unsigned char blue = 0;
};

struct RenderOptions {
  int width = 1600;
  int height = 900;
  ViewSide side = ViewSide::Top;
  Triple rotate;            // degrees about x, y, z, after the side
  double zoom = 1.0;
  Triple pan;               // millimetres
  bool perspective = false;
  Background background;
  bool highQuality = false;  // --quality high: supersampled and filtered down
  bool fit = false;
  int margin = 20;                   // pixels kept free around the outline with fit
  std::vector<ViewSide> views;       // one file per view when not empty
  int turntable = 0;                 // frames of a full turn; 0 for a still picture
  std::string highlight;             // element name lit as hover lights it
  // How the board is drawn (--mode, --board-alpha, --no-lights, --light,
  // --hide), with the window's own defaults.
  RenderSettings settings;
};

struct CommandLineOptions {
  Command command = Command::View;
  std::string board;   // BOARD, empty when none was given
  std::string output;  // OUT of --render, --export-gltf, --export-html or --thumbnail
  bool json = false;   // --info as JSON
  bool strict = false;  // missing models end the run with exit code 3
  bool noCache = false;  // triangulated models are neither taken from nor kept in the user's cache
  int thumbnailSize = 256;  // --size: pixels each way of a --thumbnail
  std::vector<std::string> modelFolders;  // --models: looked in for model files before all else
  bool systemModels = true;  // false with --no-system-models: no environment, KiCad settings or installed libraries
  RenderOptions render;
  // Progress lines on the error stream (models read, turntable frames): set
  // by the program where that stream is a terminal, never by an option.
  bool progress = false;
};

// Name of a view as the command line spells it ("top", "iso", ...).
const char* viewSideName(ViewSide side);
