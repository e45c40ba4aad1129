#include "commands/RenderCommand.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "board/BoardOutline.h"
#include "board/CXMLBoard.h"
#include "board/CXMLElement.h"
#include "board/XmlBoardModel.h"
#include "cli/CommandLine.h"
#include "commands/CommandBoard.h"
#include "commands/InfoCommand.h"
#include "commands/MissingModels.h"
#include "commands/RenderImages.h"
#include "commands/ViewFraming.h"
#include "drawing/BoardBody.h"
#include "drawing/BoardDocument.h"
#include "drawing/BoardScene.h"
#include "drawing/LayerPalette.h"
#include "drawing/LookDrawing.h"
#include "drawing/LookTriangles.h"
#include "platform/HeadlessGlContext.h"
#include "platform/FileReplace.h"
#include "platform/PngWriter.h"
#include "render/FrameRenderer.h"
#include "scene/RenderCache.h"
#include "scene/RenderSettings.h"
#include "units/Units.h"

namespace {

// Board file units per scene unit (0.1 micrometre a file unit, 100 mm a scene unit).
constexpr double kFileUnitsPerSceneUnit = units::kFileUnitsPerSceneUnit;
// The window's background, for --background opaque.
constexpr float kOpaqueGrey = 0.8f;
// Supersampling of --quality high, each way.
constexpr int kHighQualityFactor = 2;
constexpr long kMaxSupersampledPixels = 64L * 1024 * 1024;

// One picture to write.
struct Job {
  std::string fileName;
  ViewPose pose;
};

std::vector<Job> jobsOf(const CommandLineOptions& options) {
  const RenderOptions& render = options.render;
  std::vector<Job> jobs;
  if (!render.views.empty()) {
    for (ViewSide side : render.views)
      jobs.push_back({suffixedFileName(options.output, viewSideName(side)), poseOf(render, side)});
  } else if (render.turntable > 0) {
    for (int k = 0; k < render.turntable; ++k) {
      Job job{frameFileName(options.output, k, render.turntable), poseOf(render, render.side)};
      job.pose.turn = 360.0 * k / render.turntable;
      jobs.push_back(job);
    }
  } else {
    jobs.push_back({options.output, poseOf(render, render.side)});
  }
  return jobs;
}

// The box the view frames: the outline's of the board's model, from the
// bottom face to the top, about the board's centre; without an outline the
// box of all its geometry.
SceneBox frameBox(CXMLBoard& board) {
  SceneBox box;
  const std::vector<OutlinePoint> outline =
      board.Model ? boardOutlinePoints(*board.Model) : boardOutlinePoints(xmlBoardModel(board));
  if (!outline.empty()) {
    const BoardCentring centring = boardCentring(board);
    const double shift[2] = {centring.x, centring.y};
    double lo[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    double hi[2] = {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    for (const OutlinePoint& p : outline) {
      const double at[2] = {static_cast<double>(p.x), static_cast<double>(p.y)};
      for (int k = 0; k < 2; ++k) {
        lo[k] = std::min(lo[k], at[k]);
        hi[k] = std::max(hi[k], at[k]);
        box.outline.push_back(at[k] / kFileUnitsPerSceneUnit + shift[k]);
      }
    }
    for (int k = 0; k < 2; ++k) {
      box.min[k] = lo[k] / kFileUnitsPerSceneUnit + shift[k];
      box.max[k] = hi[k] / kFileUnitsPerSceneUnit + shift[k];
    }
    box.min[2] = -boardThicknessOf(board);
    box.max[2] = 0;
    return box;
  }
  const SceneMesh mesh = boardMesh(board);
  double mlo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, mhi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  for (const MeshGroup& g : mesh.groups)
    for (const auto* list : {&g.triangles, &g.lines, &g.points})
      for (const MeshVertex& v : *list)
        for (int k = 0; k < 3; ++k) {
          mlo[k] = std::min(mlo[k], double(v.position[k]));
          mhi[k] = std::max(mhi[k], double(v.position[k]));
        }
  if (mlo[0] > mhi[0]) return box;  // nothing at all: the default box
  for (int k = 0; k < 3; ++k) {  // millimetres to scene units
    box.min[k] = mlo[k] / 100;
    box.max[k] = mhi[k] / 100;
  }
  return box;
}

CXMLElement* elementNamed(CXMLBoard& board, const std::string& name) {
  for (CXMLElement* element : board.Elements)
    if (name == element->Name) return element;
  return nullptr;
}

void applySettings(const RenderOptions& render) {
  renderSettings = render.settings;
  renderSettings.applyRenderMode(render.settings.renderMode);
}

void backgroundColour(const Background& background, float out[4]) {
  switch (background.kind) {
    case Background::Transparent:
      out[0] = out[1] = out[2] = out[3] = 0;
      break;
    case Background::Opaque:
      out[0] = out[1] = out[2] = kOpaqueGrey;
      out[3] = 1;
      break;
    case Background::Colour:
      out[0] = background.red / 255.0f;
      out[1] = background.green / 255.0f;
      out[2] = background.blue / 255.0f;
      out[3] = 1;
      break;
  }
}

// The PNG file of an image: RGBA over a transparent background, else RGB.
Result<std::string> encodeImage(const std::vector<unsigned char>& rgba, int width, int height, bool transparent) {
  if (transparent) return encodePng(rgba.data(), width, height, 4);
  const std::vector<unsigned char> rgb = dropAlpha(rgba);
  return encodePng(rgb.data(), width, height, 3);
}

}  // namespace

Status runRender(const CommandLineOptions& options, std::ostream& err, std::ostream* progress,
                 RenderBoardReader readBoard) {
  const RenderOptions& render = options.render;
  const std::vector<Job> jobs = jobsOf(options);

  // The context is declared first, to outlive the board: the board's model
  // library keeps display lists.
  HeadlessGlContext context;

  // Lists of the board's own parts cost more to build than replaying them
  // saves over the pictures of a run: only models and glyphs, drawn again for
  // every element and letter, are kept as lists.
  BoardDocument document("", CachedParts::Shared);
  if (Status read = readBoard(options.board, *document.Reader, modelFoldersOf(options), progress); !read)
    return read;
  CXMLBoard& board = *document.Reader->Root->Board;

  // A KiCad board's look is made while the context is created: both take a
  // while, and neither needs the other.
  std::future<void> look;
  if (drawnFromLook(board))
    look = std::async(std::launch::async, [&] { lookMesh(*board.Extras, *board.Model, render.settings.showTexts); });

  std::string problem;
  // Very large pictures are not supersampled: the enlarged surface and its
  // copy would take gigabytes.
  const long pixelCount = static_cast<long>(render.width) * render.height;
  int factor = render.highQuality && pixelCount * kHighQualityFactor * kHighQualityFactor <= kMaxSupersampledPixels
                   ? kHighQualityFactor
                   : 1;
  while (!context.create(render.width * factor, render.height * factor, problem) && factor > 1) factor = 1;
  if (look.valid()) look.get();
  if (!context.isCreated()) return Status::failure("tarvik3d: cannot render: " + problem);
  const int width = render.width * factor, height = render.height * factor;

  FrameRenderer renderer;
  renderer.setHighlight(nullptr);
  if (!render.highlight.empty()) {
    CXMLElement* element = elementNamed(board, render.highlight);
    if (!element)
      return Status::failure("tarvik3d: --highlight: the board has no element " + render.highlight + "\n" + kUsage, 2);
    renderer.setHighlight(element);
  }

  applySettings(render);
  float background[4];
  backgroundColour(render.background, background);
  const bool transparent = render.background.kind == Background::Transparent;
  const SceneBox box = frameBox(board);

  renderer.initGL();
  renderer.resize(width, height);
  renderer.setBackground(background);

  std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // Every picture of a run or none: they take their names only once all are made.
  StagedFiles written;
  for (size_t i = 0; i < jobs.size(); ++i) {
    const Job& job = jobs[i];
    ViewPose pose = job.pose;
    pose.margin *= factor;
    const ViewCamera camera = frameView(pose, box, width, height);
    renderer.setProjection(camera.projection);
    renderer.beginFrame(camera.modelView, renderSettings);
    renderer.drawBoard(&document);
    glFinish();
    renderer.readPixelsRgba(width, height, pixels.data());

    // Models are read on the first draw: now it is known which are missing.
    if (i == 0) {
      const Status models =
          warnMissingModels(boardMissingModels(*document.Reader->Root, options.board), options.strict, err);
      if (!models) return models;
    }
    const std::vector<unsigned char> image = downsampleRgba(pixels, width, height, factor);
    const Result<std::string> png = encodeImage(image, render.width, render.height, transparent);
    std::string error = png.message();
    if (!png || !written.add(job.fileName, *png, error)) {
      if (progress) *progress << "\n";
      return Status::failure("tarvik3d: cannot write " + job.fileName + ": " + error);
    }
    if (progress && render.turntable > 0) {
      *progress << "\rtarvik3d: frame " << (i + 1) << "/" << jobs.size() << std::flush;
      if (i + 1 == jobs.size()) *progress << "\n";
    }
  }
  std::string error;
  if (!written.commit(error)) return Status::failure("tarvik3d: cannot write the pictures: " + error);
  return Status();
}
