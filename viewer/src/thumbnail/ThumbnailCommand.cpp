#include "thumbnail/ThumbnailCommand.h"

#include <algorithm>

#include "commands/RenderCommand.h"
#include "thumbnail/PreviewBoard.h"

RenderOptions thumbnailRender(int size) {
  RenderOptions render;
  render.width = render.height = size;
  render.side = ViewSide::Iso;
  render.fit = true;
  // A thin border, as file managers draw previews next to each other.
  render.margin = std::max(1, size / 32);
  render.background.kind = Background::Transparent;
  render.highQuality = true;
  render.settings.showLabels = false;  // unreadable at these sizes
  return render;
}

Status runThumbnail(const CommandLineOptions& options, std::ostream& err) {
  CommandLineOptions run = options;
  run.command = Command::Render;
  run.render = thumbnailRender(options.thumbnailSize);
  run.strict = false;
  return runRender(run, err, nullptr, readPreviewBoard);
}
