#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <ostream>

#include "cli/ManPage.h"
#include "cli/OptionValues.h"

#ifndef TARVIK_VERSION
#define TARVIK_VERSION "0"
#endif

const char* const kUsage =
    "Usage: tarvik3d [BOARD]\n"
    "       tarvik3d --render OUT.png [OPTIONS] BOARD\n"
    "       tarvik3d --export-gltf OUT.glb BOARD\n"
    "       tarvik3d --export-html OUT.html BOARD\n"
    "       tarvik3d --info [--json] BOARD\n"
    "       tarvik3d --thumbnail OUT.png [--size PX] BOARD\n";

namespace {

// --help starts with the usage lines instead of CLI11's generated one.
class UsageFormatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App*, std::string) const override { return kUsage; }
  // "--width INT [1600]": the value's kind and its default, without the
  // checks' descriptions and the needs/excludes lists.
  std::string make_option_opts(const CLI::Option* option) const override { return optionValueText(option); }
};

// A CLI11 check that runs one of the value readers on an option's text: the
// value is read once, into its place in the options, when the text is valid.
CLI::Validator readInto(const char* description, std::function<std::string(const std::string&)> read) {
  return CLI::Validator([read](std::string& text) { return read(text); }, description);
}

bool endsWithIgnoringCase(const std::string& text, const std::string& suffix) {
  if (text.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i) {
    char c = text[text.size() - suffix.size() + i];
    if (std::tolower(static_cast<unsigned char>(c)) != suffix[i]) return false;
  }
  return true;
}

// Where CLI11 puts the option texts; the values themselves are read by the
// checks, straight into the options.
struct RawValues {
  std::string side, rotate, zoom, pan, background, quality, mode, light, views, hide;
  std::string render, gltf, html, thumbnail;
};

// Checks that involve more than one option; empty when all is well.
std::string crossCheck(const CommandLineOptions& options) {
  const RenderOptions& render = options.render;
  switch (options.command) {
    case Command::View:
      return "";
    case Command::Render:
      if (!endsWithIgnoringCase(options.output, ".png")) return "--render: the output name must end in .png";
      if (render.fit && 2 * render.margin >= std::min(render.width, render.height))
        return "--margin: " + std::to_string(render.margin) + " leaves no room in a " +
               std::to_string(render.width) + "x" + std::to_string(render.height) + " image";
      break;
    case Command::ExportGltf:
      if (!endsWithIgnoringCase(options.output, ".glb")) return "--export-gltf: the output name must end in .glb";
      break;
    case Command::ExportHtml:
      if (!endsWithIgnoringCase(options.output, ".html") && !endsWithIgnoringCase(options.output, ".htm"))
        return "--export-html: the output name must end in .html";
      break;
    case Command::Info:
    case Command::Thumbnail:
      break;
  }
  if (options.board.empty()) return "BOARD is required";
  return "";
}

}  // namespace

ParseResult parseCommandLine(int argc, const char* const argv[], CommandLineOptions& options,
                             std::ostream& out, std::ostream& err) {
  CommandLineOptions parsed;
  RenderOptions& render = parsed.render;
  RawValues raw;

  CLI::App app{"tarvik3d: a 3D viewer for printed-circuit boards. Without a command it opens the viewer "
               "window on BOARD (intro.xml when none is given).",
               "tarvik3d"};
  app.formatter(std::make_shared<UsageFormatter>());
  app.set_version_flag("--version", "tarvik3d " TARVIK_VERSION);
  app.get_formatter()->column_width(36);

  app.add_option("BOARD", parsed.board, "board file (.kicad_pcb or .xml)");

  const char* commands = "Commands";
  CLI::Option* renderOption =
      app.add_option("--render", raw.render, "render BOARD without a window into OUT.png and exit")
          ->type_name("OUT.png")
          ->group(commands);
  CLI::Option* gltfOption =
      app.add_option("--export-gltf", raw.gltf, "write BOARD as binary glTF 2.0 into OUT.glb and exit")
          ->type_name("OUT.glb")
          ->group(commands);
  CLI::Option* htmlOption =
      app.add_option("--export-html", raw.html,
                     "write a page that shows BOARD in any web browser, with nothing to fetch, into OUT.html and exit")
          ->type_name("OUT.html")
          ->group(commands);
  CLI::Option* infoOption = app.add_flag("--info", "print a summary of BOARD and exit")->group(commands);
  // File managers run the thumbnailer with a name of their choosing for OUT,
  // so it need not end in .png.
  CLI::Option* thumbnailOption =
      app.add_option("--thumbnail", raw.thumbnail,
                     "write a square preview of BOARD into OUT.png and exit (isometric, fitted, transparent; "
                     "component models only from the bundled library)")
          ->type_name("OUT.png")
          ->group(commands);
  app.add_option("--size", parsed.thumbnailSize, "pixels each way of the --thumbnail")
      ->type_name("PX")
      ->check(CLI::Range(16, 4096))
      ->capture_default_str()
      ->group(commands)
      ->needs(thumbnailOption);
  renderOption->excludes(gltfOption)->excludes(htmlOption)->excludes(infoOption)->excludes(thumbnailOption);
  gltfOption->excludes(htmlOption)->excludes(infoOption)->excludes(thumbnailOption);
  htmlOption->excludes(infoOption)->excludes(thumbnailOption);
  infoOption->excludes(thumbnailOption);
  app.add_flag("--json", parsed.json, "print the --info summary as JSON")->group(commands)->needs(infoOption);
  app.add_flag("--strict", parsed.strict, "exit with code 3 when component models are missing")->group(commands);
  app.add_flag("--no-cache", parsed.noCache, "read every STEP/IGES model anew, without the model cache")
      ->group(commands);
  const char* models = "Models";
  app.add_option("--models", parsed.modelFolders, "look for KiCad model files in DIR first (repeatable)")
      ->type_name("DIR")
      ->allow_extra_args(false)
      ->group(models);
  app.add_flag("--no-system-models{false}", parsed.systemModels,
               "look for KiCad model files only beside the board, in --models folders and in the board itself "
               "(no path variables, KiCad settings or installed libraries)")
      ->group(models);

  // Every render option needs --render; defaults are shown in --help.
  const char* view = "Render: view";
  auto renderOnly = [&](CLI::Option* option, const char* group) {
    option->group(group)->needs(renderOption);
    // Options read by their checks show the default they were given.
    if (option->get_default_str().empty()) option->capture_default_str();
    return option;
  };
  renderOnly(app.add_option("--width", render.width, "image width in pixels")->check(CLI::Range(1, 8192)), view);
  renderOnly(app.add_option("--height", render.height, "image height in pixels")->check(CLI::Range(1, 8192)), view);
  CLI::Option* sideOption = renderOnly(
      app.add_option("--side", raw.side, "top|bottom|left|right|front|back")
          ->check(readInto("SIDE", [&](const std::string& t) { return readViewSide(t, false, render.side); }))
          ->default_str(viewSideName(render.side)),
      view);
  renderOnly(app.add_option("--rotate", raw.rotate, "degrees about x, y and z, after the side")
                 ->type_name("X,Y,Z")
                 ->check(readInto("X,Y,Z", [&](const std::string& t) { return readTriple(t, render.rotate); }))
                 ->default_str(tripleText(render.rotate.x, render.rotate.y, render.rotate.z)),
             view);
  CLI::Option* zoomOption = renderOnly(
      app.add_option("--zoom", raw.zoom, "scale factor")
          ->type_name("F")
          ->check(readInto("F", [&](const std::string& t) { return readPositiveNumber(t, render.zoom); }))
          ->default_str(numberText(render.zoom)),
      view);
  CLI::Option* panOption =
      renderOnly(app.add_option("--pan", raw.pan, "move the board by millimetres along x, y and z")
                     ->type_name("X,Y,Z")
                     ->check(readInto("X,Y,Z", [&](const std::string& t) { return readTriple(t, render.pan); }))
                     ->default_str(tripleText(render.pan.x, render.pan.y, render.pan.z)),
                 view);
  renderOnly(app.add_flag("--perspective", render.perspective, "perspective projection (default orthographic)"),
             view);
  renderOnly(
      app.add_option("--background", raw.background, "transparent|opaque|#RRGGBB")
          ->type_name("BG")
          ->check(readInto("BG", [&](const std::string& t) { return readBackground(t, render.background); }))
          ->default_str(backgroundText(render.background)),
      view);
  renderOnly(app.add_option("--quality", raw.quality, "basic|high (high: antialiased)")
                 ->check(readInto("QUALITY",
                                  [&](const std::string& t) {
                                    if (t != "basic" && t != "high") return "'" + t + "' is not basic or high";
                                    render.highQuality = t == "high";
                                    return std::string();
                                  }))
                 ->default_str(render.highQuality ? "high" : "basic"),
             view);

  // The drawing settings go straight into the render settings, whose own
  // defaults the window uses too.
  RenderSettings& drawing = render.settings;
  const char* settings = "Render: viewer settings";
  renderOnly(app.add_option("--mode", raw.mode, "vertices|wireframe|color-wireframe|flat|gouraud")
                 ->check(readInto("MODE", [&](const std::string& t) { return readRenderMode(t, drawing.renderMode); }))
                 ->default_str(renderModeName(drawing.renderMode)),
             settings);
  renderOnly(app.add_option("--board-alpha", drawing.boardAlpha, "opacity of the board body")
                 ->check(CLI::Range(0.0, 1.0)),
             settings);
  CLI::Option* noLights =
      app.add_flag("--no-lights", "draw without lighting")->group(settings)->needs(renderOption);
  renderOnly(app.add_option("--light", raw.light, "light position, 0 to 1 each; shines from it to the centre")
                 ->type_name("X,Y,Z")
                 ->check(readInto("X,Y,Z",
                                  [&](const std::string& t) {
                                    Triple v;
                                    std::string problem = readTriple(t, v);
                                    if (problem.empty() && (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1 ||
                                                            v.z < 0 || v.z > 1))
                                      problem = "each of X,Y,Z must lie between 0 and 1";
                                    if (problem.empty()) {
                                      drawing.lightPosition[0] = v.x;
                                      drawing.lightPosition[1] = v.y;
                                      drawing.lightPosition[2] = v.z;
                                    }
                                    return problem;
                                  }))
                 ->default_str(tripleText(drawing.lightPosition[0], drawing.lightPosition[1],
                                          drawing.lightPosition[2]))
                 ->excludes(noLights),
             settings);

  const char* extras = "Render: framing and output";
  CLI::Option* fitOption = renderOnly(
      app.add_flag("--fit", render.fit, "frame the board outline to fill the image less the margin"), extras);
  fitOption->excludes(zoomOption)->excludes(panOption);
  renderOnly(app.add_option("--margin", render.margin, "pixels left free around the board with --fit")
                 ->type_name("PX")
                 ->check(CLI::Range(0, 4096))
                 ->needs(fitOption),
             extras);
  CLI::Option* viewsOption = renderOnly(
      app.add_option("--views", raw.views, "write OUT-top.png, ... one file per view (sides and iso)")
          ->type_name("V,...")
          ->check(readInto("V,...", [&](const std::string& t) { return readViewList(t, render.views); })),
      extras);
  viewsOption->excludes(sideOption);
  CLI::Option* turntableOption = renderOnly(
      app.add_option("--turntable", render.turntable, "write N frames OUT-000.png, ... of one turn about the vertical (0: one picture)")
          ->type_name("N")
          ->check(CLI::Range(1, 3600)),
      extras);
  turntableOption->excludes(viewsOption);
  renderOnly(app.add_option("--highlight", render.highlight, "light the element REF as hover does")
                 ->type_name("REF"),
             extras);
  renderOnly(app.add_option("--hide", raw.hide, "leave out models, labels, smd, tht, dnp (models of parts not to be fitted), mask, silkscreen and/or texts (comma list)")
                 ->type_name("PARTS")
                 ->check(readInto("PARTS", [&](const std::string& t) { return readHideList(t, drawing); })),
             extras);

  // The manual page, made from this same table at build time; not in --help.
  CLI::Option* manOption = app.add_flag("--man", "print the manual page (roff) and exit")->group("");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    app.exit(e, out, err);
    return {false, 0};
  } catch (const CLI::CallForVersion& e) {
    app.exit(e, out, err);
    return {false, 0};
  } catch (const CLI::ParseError& e) {
    err << "tarvik3d: " << e.what() << "\n" << kUsage;
    return {false, 2};
  }

  if (*manOption) {
    writeManPage(app, kUsage, out);
    return {false, 0};
  }
  if (*renderOption) {
    parsed.command = Command::Render;
    parsed.output = raw.render;
  } else if (*gltfOption) {
    parsed.command = Command::ExportGltf;
    parsed.output = raw.gltf;
  } else if (*htmlOption) {
    parsed.command = Command::ExportHtml;
    parsed.output = raw.html;
  } else if (*infoOption) {
    parsed.command = Command::Info;
  } else if (*thumbnailOption) {
    parsed.command = Command::Thumbnail;
    parsed.output = raw.thumbnail;
  }
  drawing.lights = !*noLights;

  std::string problem = crossCheck(parsed);
  if (!problem.empty()) {
    err << "tarvik3d: " << problem << "\n" << kUsage;
    return {false, 2};
  }
  options = parsed;
  return {true, 0};
}
