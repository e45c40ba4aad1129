#pragma once
// tarvik3d --thumbnail OUT [--size PX] BOARD: the preview a file manager
// shows for a board file, drawn without a display.

#include <iosfwd>

#include "cli/CommandLineOptions.h"
#include "result/Result.h"

// The render that a thumbnail of options.thumbnailSize pixels makes: an
// isometric view, fitted, on a transparent background, supersampled, without
// labels.
RenderOptions thumbnailRender(int size);

// Draws options.board into options.output (a PNG whatever its name; written
// beside it and renamed, so a reader never sees a partial file). Fails as
// runRender does.
Status runThumbnail(const CommandLineOptions& options, std::ostream& err);
