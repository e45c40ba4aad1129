// The command line: every option's value read into CommandLineOptions, every
// kind of mistake refused with a message, the usage lines and exit code 2.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace {

// Everything one call to parseCommandLine yields: the result, the options it filled in, and the
// text it wrote to each stream. Keeping out and err apart lets the tests check that mistakes write
// nothing to out and that help writes nothing to err.
struct Parsed {
  ParseResult result;
  CommandLineOptions options;
  std::string out;
  std::string err;
};

// Puts the program name in front as argv[0], the way a shell does. For example, parse({"--info",
// "b.xml"}) passes argc 3.
Parsed parse(std::vector<std::string> args) {
  args.insert(args.begin(), "tarvik3d");
  std::vector<const char*> argv;
  // The c_str pointers stay valid because args is owned by this call and is not changed after this
  // loop.
  for (const std::string& a : args) argv.push_back(a.c_str());
  Parsed run;
  std::ostringstream out, err;
  // The two string streams stand in for the real output and error streams, so each test can
  // inspect what would have been printed.
  run.result = parseCommandLine(static_cast<int>(argv.size()), argv.data(), run.options, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// Joins the arguments with single spaces so that SCOPED_TRACE can label a failing case. For
// example, {"--render", "a.png"} gives "--render a.png", and an empty list gives "".
std::string joined(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& a : args) text += (text.empty() ? "" : " ") + a;
  return text;
}

// The smallest accepted render command line. render() puts it in front of each case's extra
// options, so a case only has to name the options it tests.
const std::vector<std::string> kRender = {"--render", "out.png", "board.xml"};

// For example, render({"--width", "0"}) gives {"--render", "out.png", "board.xml", "--width",
// "0"}. The render options come after the board, and the parser accepts that order.
std::vector<std::string> render(std::vector<std::string> extra) {
  extra.insert(extra.begin(), kRender.begin(), kRender.end());
  return extra;
}

}  // namespace

// An empty command line is not a mistake: parsing succeeds with the view command and an empty
// board.
TEST(CommandLine, WithoutArgumentsOpensTheViewerOnNoBoard) {
  Parsed run = parse({});
  // ASSERT stops this test before the options are checked if parsing refused the line, and it
  // prints err to show why.
  ASSERT_TRUE(run.result.run) << run.err;
  EXPECT_EQ(run.options.command, Command::View);
  EXPECT_EQ(run.options.board, "");
  EXPECT_EQ(run.err, "");
}

// Each case gives a command line and the command, output, json, strict and noCache values it must
// produce. noCache defaults to false, so only the --no-cache case needs to list it.
TEST(CommandLine, CommandsAndTheirBoard) {
  struct Case {
    std::vector<std::string> args;
    Command command;
    std::string output;
    bool json;
    bool strict;
    bool noCache = false;
  };
  // Between them the cases show that options may come before or after the board, that
  // "--render=A.PNG" works like "--render A.PNG", and that the output is stored exactly as
  // written. A board path containing a space is kept as one argument.
  const Case cases[] = {
      {{"my board.xml"}, Command::View, "", false, false},
      {{"--render", "a.png", "my board.xml"}, Command::Render, "a.png", false, false},
      {{"my board.xml", "--render=A.PNG"}, Command::Render, "A.PNG", false, false},
      {{"--export-gltf", "b.glb", "my board.xml", "--strict"}, Command::ExportGltf, "b.glb", false, true},
      {{"--info", "my board.xml"}, Command::Info, "", false, false},
      {{"--info", "--json", "--strict", "my board.xml"}, Command::Info, "", true, true},
      {{"--no-cache", "--render", "a.png", "my board.xml"}, Command::Render, "a.png", false, false, true},
      // A file manager's name for the preview need not end in .png.
      {{"--thumbnail", "/tmp/preview-x1", "my board.xml"}, Command::Thumbnail, "/tmp/preview-x1", false, false},
      {{"--export-html", "page.HTML", "my board.xml"}, Command::ExportHtml, "page.HTML", false, false},
      {{"--export-html", "page.htm", "my board.xml", "--strict"}, Command::ExportHtml, "page.htm", false, true},
  };
  // Every case is parsed on its own. The trace names the command line, so a failure shows which
  // case broke.
  for (const Case& c : cases) {
    SCOPED_TRACE(joined(c.args));
    Parsed run = parse(c.args);
    ASSERT_TRUE(run.result.run) << run.err;
    EXPECT_EQ(run.options.command, c.command);
    EXPECT_EQ(run.options.board, "my board.xml");
    EXPECT_EQ(run.options.output, c.output);
    EXPECT_EQ(run.options.json, c.json);
    EXPECT_EQ(run.options.strict, c.strict);
    EXPECT_EQ(run.options.noCache, c.noCache);
  }
}

// --models may be given many times, each with one folder, and with every
// command; --no-system-models turns off the machine's model folders.
TEST(CommandLine, ModelFolders) {
  // Folders must come back in the order they were given, and systemModels is true unless
  // --no-system-models appears.
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> folders;
    bool system;
  };
  // The cases mix --models with --info, --render and --export-gltf. They show that "--models=my b"
  // keeps its space and that --no-system-models does not discard folders given with --models.
  const Case cases[] = {
      {{"b.kicad_pcb"}, {}, true},
      {{"--models", "/a", "b.kicad_pcb"}, {"/a"}, true},
      {{"--models", "/a", "--info", "--models=my b", "b.kicad_pcb"}, {"/a", "my b"}, true},
      {{"--render", "o.png", "--no-system-models", "b.kicad_pcb"}, {}, false},
      {{"--export-gltf", "o.glb", "--models", "/a", "--no-system-models", "b.kicad_pcb"}, {"/a"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(joined(c.args));
    Parsed run = parse(c.args);
    ASSERT_TRUE(run.result.run) << run.err;
    EXPECT_EQ(run.options.board, "b.kicad_pcb");
    EXPECT_EQ(run.options.modelFolders, c.folders);
    EXPECT_EQ(run.options.systemModels, c.system);
  }
  // --models with nothing after it has no folder to read, so it is a mistake with exit code 2.
  EXPECT_EQ(parse({"--models"}).result.exitCode, 2);
}

// These are the values used when only kRender is given. The help test looks for several of them as
// bracketed defaults, such as "[1600]" and "[900]", so a change here should be made to the help
// text too.
TEST(CommandLine, RenderDefaults) {
  Parsed run = parse(kRender);
  ASSERT_TRUE(run.result.run) << run.err;
  const RenderOptions& r = run.options.render;
  EXPECT_EQ(r.width, 1600);
  EXPECT_EQ(r.height, 900);
  EXPECT_EQ(r.side, ViewSide::Top);
  EXPECT_EQ(r.rotate.x + r.rotate.y + r.rotate.z, 0.0);
  EXPECT_EQ(r.zoom, 1.0);
  EXPECT_FALSE(r.perspective);
  EXPECT_EQ(r.background.kind, Background::Transparent);
  EXPECT_FALSE(r.highQuality);
  EXPECT_EQ(r.settings.renderMode, 4);
  EXPECT_EQ(r.settings.boardAlpha, 1.0);
  EXPECT_TRUE(r.settings.lights);
  EXPECT_EQ(r.settings.lightPosition[0], 0.5);
  EXPECT_EQ(r.settings.lightPosition[1], 0.5);
  EXPECT_EQ(r.settings.lightPosition[2], 1.0);
  EXPECT_FALSE(r.fit);
  // The margin has a default of 20 even without --fit, although giving --margin without --fit is
  // refused.
  EXPECT_EQ(r.margin, 20);
  EXPECT_TRUE(r.views.empty());
  EXPECT_EQ(r.turntable, 0);
  EXPECT_EQ(r.highlight, "");
  EXPECT_TRUE(r.settings.showModels && r.settings.showLabels && r.settings.showSmdModels && r.settings.showThtModels);
}

// Each case pairs extra render options with a predicate on the RenderOptions they must produce.
// Unlike a list of fields, the predicate can check any field.
TEST(CommandLine, RenderValuesAreRead) {
  struct Case {
    std::vector<std::string> args;
    std::function<bool(const RenderOptions&)> holds;
  };
  const Case cases[] = {
      {{"--width", "640", "--height=480"}, [](const RenderOptions& r) { return r.width == 640 && r.height == 480; }},
      {{"--width", "1", "--height", "8192"}, [](const RenderOptions& r) { return r.width == 1 && r.height == 8192; }},
      {{"--side", "bottom"}, [](const RenderOptions& r) { return r.side == ViewSide::Bottom; }},
      {{"--side", "left"}, [](const RenderOptions& r) { return r.side == ViewSide::Left; }},
      {{"--side", "right"}, [](const RenderOptions& r) { return r.side == ViewSide::Right; }},
      {{"--side", "front"}, [](const RenderOptions& r) { return r.side == ViewSide::Front; }},
      {{"--side", "back"}, [](const RenderOptions& r) { return r.side == ViewSide::Back; }},
      {{"--rotate", "-90,0.5,1e2"},
       [](const RenderOptions& r) { return r.rotate.x == -90 && r.rotate.y == 0.5 && r.rotate.z == 100; }},
      {{"--rotate=10,-20,30"},
       [](const RenderOptions& r) { return r.rotate.x == 10 && r.rotate.y == -20 && r.rotate.z == 30; }},
      {{"--zoom", "2.5"}, [](const RenderOptions& r) { return r.zoom == 2.5; }},
      {{"--pan", "1,-2,3"}, [](const RenderOptions& r) { return r.pan.x == 1 && r.pan.y == -2 && r.pan.z == 3; }},
      {{"--perspective"}, [](const RenderOptions& r) { return r.perspective; }},
      {{"--background", "opaque"}, [](const RenderOptions& r) { return r.background.kind == Background::Opaque; }},
      {{"--background", "#0a80fF"},
       [](const RenderOptions& r) {
         // The hex digits may be in either case: 0a is 10, 80 is 128, and fF is 255.
         return r.background.kind == Background::Colour && r.background.red == 10 && r.background.green == 128 &&
                r.background.blue == 255;
       }},
      {{"--quality", "high"}, [](const RenderOptions& r) { return r.highQuality; }},
      {{"--mode", "vertices"}, [](const RenderOptions& r) { return r.settings.renderMode == 0; }},
      {{"--mode", "wireframe"}, [](const RenderOptions& r) { return r.settings.renderMode == 1; }},
      {{"--mode", "color-wireframe"}, [](const RenderOptions& r) { return r.settings.renderMode == 2; }},
      {{"--mode", "flat"}, [](const RenderOptions& r) { return r.settings.renderMode == 3; }},
      {{"--board-alpha", "0"}, [](const RenderOptions& r) { return r.settings.boardAlpha == 0.0f; }},
      {{"--board-alpha", "0.25"}, [](const RenderOptions& r) { return r.settings.boardAlpha == 0.25f; }},
      {{"--no-lights"}, [](const RenderOptions& r) { return !r.settings.lights; }},
      {{"--light", "0,1,0.25"}, [](const RenderOptions& r) { return r.settings.lightPosition[0] == 0 && r.settings.lightPosition[1] == 1 && r.settings.lightPosition[2] == 0.25; }},
      {{"--fit"}, [](const RenderOptions& r) { return r.fit && r.margin == 20; }},
      {{"--fit", "--margin", "0"}, [](const RenderOptions& r) { return r.fit && r.margin == 0; }},
      {{"--views", "top,iso,back"},
       [](const RenderOptions& r) {
         // --views keeps the sides in the order given and accepts iso, which --side refuses, as
         // the mistakes test shows.
         return r.views == std::vector<ViewSide>{ViewSide::Top, ViewSide::Iso, ViewSide::Back};
       }},
      {{"--turntable", "36"}, [](const RenderOptions& r) { return r.turntable == 36; }},
      {{"--highlight", "U1"}, [](const RenderOptions& r) { return r.highlight == "U1"; }},
      {{"--hide", "models,tht"},
       [](const RenderOptions& r) { return !r.settings.showModels && !r.settings.showThtModels && r.settings.showLabels && r.settings.showSmdModels; }},
      {{"--hide", "labels,smd"},
       [](const RenderOptions& r) { return !r.settings.showLabels && !r.settings.showSmdModels && r.settings.showModels && r.settings.showThtModels; }},
      {{"--hide", "dnp"},
       [](const RenderOptions& r) { return !r.settings.showDnpModels && r.settings.showModels && r.settings.showSmdModels; }},
  };
  // The predicate gets only run.options.render, so these cases cannot check fields outside
  // RenderOptions.
  for (const Case& c : cases) {
    SCOPED_TRACE(joined(c.args));
    Parsed run = parse(render(c.args));
    ASSERT_TRUE(run.result.run) << run.err;
    EXPECT_TRUE(c.holds(run.options.render));
  }
}

// Every mistake: exit code 2, a message naming the fault, then the usage lines.
TEST(CommandLine, MistakesAreRefusedWithExitCode2) {
  // says is a fragment to find within err, not the whole message, so the exact wording can change
  // around it.
  struct Case {
    std::vector<std::string> args;
    std::string says;  // part of the message
  };
  // These cases mark the limits that the values test leaves open. Width 1 and 8192 are accepted
  // but 0 and 8193 are refused; board-alpha 0 is accepted but -0.1 and 1.5 are refused; turntable
  // 36 is accepted but 0 and 3601 are refused. Several pairs of options exclude each other, for
  // example --fit with --zoom or --pan, --turntable with --views, and --light with --no-lights.
  const Case cases[] = {
      {{"--frobnicate"}, "--frobnicate"},
      {{"a.xml", "b.xml"}, "b.xml"},
      {{"--render"}, "--render"},
      {{"--render", "out.jpg", "a.xml"}, ".png"},
      {{"--export-gltf", "out.gltf", "a.xml"}, ".glb"},
      {{"--render", "out.png"}, "BOARD"},
      {{"--info"}, "BOARD"},
      {{"--export-gltf", "out.glb"}, "BOARD"},
      {{"--render", "a.png", "--export-gltf", "b.glb", "a.xml"}, "excludes"},
      {{"--info", "--render", "a.png", "a.xml"}, "excludes"},
      {{"--json", "a.xml"}, "--info"},
      {{"--width", "10", "a.xml"}, "--render"},
      {{"--info", "--fit", "a.xml"}, "--render"},
      {render({"--width", "0"}), "--width"},
      {render({"--width", "8193"}), "--width"},
      {render({"--width", "wide"}), "--width"},
      {render({"--height", "-5"}), "--height"},
      {render({"--height", "1.5"}), "--height"},
      {render({"--side", "up"}), "'up' is not a view"},
      {render({"--side", "iso"}), "'iso' is not a view"},
      {render({"--side", "top", "--views", "top,bottom"}), "excludes"},
      {render({"--rotate", "1,2"}), "X,Y,Z"},
      {render({"--rotate", "1,2,3,4"}), "X,Y,Z"},
      {render({"--rotate", "1,,3"}), "not a number"},
      {render({"--rotate", "1,x,3"}), "'x' is not a number"},
      {render({"--rotate", "1,2,nan"}), "'nan' is not a number"},
      {render({"--rotate", "1,2,1e999"}), "not a number"},
      {render({"--pan", "1 ,2,3"}), "not a number"},
      {render({"--zoom", "0"}), "above 0"},
      {render({"--zoom", "-2"}), "--zoom"},
      {render({"--zoom", "inf"}), "above 0"},
      {render({"--background", "white"}), "#RRGGBB"},
      {render({"--background", "#12345"}), "#RRGGBB"},
      {render({"--background", "#12345g"}), "#RRGGBB"},
      {render({"--quality", "ultra"}), "--quality"},
      {render({"--mode", "shaded"}), "'shaded' is not a mode"},
      {render({"--board-alpha", "1.5"}), "--board-alpha"},
      {render({"--board-alpha", "-0.1"}), "--board-alpha"},
      {render({"--light", "0.5,0.5,2"}), "between 0 and 1"},
      {render({"--light", "0.5,0.5"}), "X,Y,Z"},
      {render({"--light", "1,1,1", "--no-lights"}), "excludes"},
      {render({"--margin", "10"}), "--fit"},
      {render({"--fit", "--margin", "-1"}), "--margin"},
      {render({"--fit", "--margin", "450"}), "leaves no room"},
      {render({"--fit", "--zoom", "2"}), "excludes"},
      {render({"--fit", "--pan", "1,1,1"}), "excludes"},
      {render({"--views", "top,sideways"}), "'sideways' is not a view"},
      {render({"--views", "top,top"}), "twice"},
      {render({"--views", "top,"}), "'' is not a view"},
      {render({"--turntable", "0"}), "--turntable"},
      {render({"--turntable", "3601"}), "--turntable"},
      {render({"--turntable", "8", "--views", "top"}), "excludes"},
      {render({"--hide", "models,wires"}), "'wires' is not models"},
      {render({"--hide", ""}), "is not models"},
      {{"--thumbnail", "t.png"}, "BOARD"},
      {{"--export-html", "page.html"}, "BOARD"},
      {{"--export-html", "page.glb", "a.xml"}, ".html"},
      {{"--export-html", "p.html", "--export-gltf", "b.glb", "a.xml"}, "excludes"},
      {{"--export-html", "p.html", "--thumbnail", "t.png", "a.xml"}, "excludes"},
      {{"--size", "128", "a.xml"}, "--thumbnail"},
      {{"--thumbnail", "t.png", "--size", "8", "a.xml"}, "--size"},
      {{"--thumbnail", "t.png", "--size", "big", "a.xml"}, "--size"},
      {{"--thumbnail", "t.png", "--render", "a.png", "a.xml"}, "excludes"},
      {{"--thumbnail", "t.png", "--info", "a.xml"}, "excludes"},
      {{"--thumbnail", "t.png", "--export-gltf", "b.glb", "a.xml"}, "excludes"},
      {{"--thumbnail", "t.png", "--width", "10", "a.xml"}, "--render"},
  };
  // Every mistake must leave run false with exit code 2. It must write a message and the usage
  // text to err, and nothing to out.
  for (const Case& c : cases) {
    SCOPED_TRACE(joined(c.args));
    Parsed run = parse(c.args);
    EXPECT_FALSE(run.result.run);
    EXPECT_EQ(run.result.exitCode, 2);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(kUsage), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// --help is not a mistake: it writes to out, exits with 0 and does not run a command.
TEST(CommandLine, HelpListsEveryOptionWithItsDefault) {
  Parsed run = parse({"--help"});
  EXPECT_FALSE(run.result.run);
  EXPECT_EQ(run.result.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find(kUsage), std::string::npos) << run.out;
  // Every option the parser accepts is listed here except --man. The manual page test requires
  // that --help never mentions --man.
  const char* options[] = {"--render", "--export-gltf", "--info", "--json", "--strict", "--width", "--height",
                           "--side", "--rotate", "--zoom", "--pan", "--perspective", "--background", "--quality",
                           "--mode", "--board-alpha", "--no-lights", "--light", "--fit", "--margin", "--views",
                           "--turntable", "--highlight", "--hide", "--version", "--thumbnail", "--size",
                           "--export-html", "--no-cache", "--models", "--no-system-models"};
  for (const char* option : options) EXPECT_NE(run.out.find(option), std::string::npos) << option;
  // Bracketed defaults as --help prints them. [1600], [900], [top] and [20] match the values in
  // RenderDefaults.
  const char* defaults[] = {"[1600]", "[900]", "[top]", "[0,0,0]", "[transparent]", "[basic]",
                            "[gouraud]", "[1]", "[0.5,0.5,1]", "[20]"};
  for (const char* value : defaults) EXPECT_NE(run.out.find(value), std::string::npos) << value;
}

TEST(CommandLine, VersionPrintsTheVersion) {
  Parsed run = parse({"--version"});
  EXPECT_FALSE(run.result.run);
  EXPECT_EQ(run.result.exitCode, 0);
  // rfind with a starting position of 0 can only match at the very start, so this checks that out
  // begins with the program name and a space.
  EXPECT_EQ(run.out.rfind("tarvik3d ", 0), 0u) << run.out;
  EXPECT_EQ(run.err, "");
}

TEST(CommandLine, ThumbnailSize) {
  // Without --size, the thumbnail size is 256.
  EXPECT_EQ(parse({"--thumbnail", "t.png", "a.xml"}).options.thumbnailSize, 256);
  Parsed run = parse({"--thumbnail", "t.png", "--size", "128", "a.xml"});
  ASSERT_TRUE(run.result.run) << run.err;
  EXPECT_EQ(run.options.thumbnailSize, 128);
}

// The manual page is made from the same table as --help: every option that
// --help names is described there, and groff formats the page without a
// warning.
TEST(CommandLine, ManualPageDescribesEveryOptionOfHelp) {
  // The manual page comes from the same table as --help, so this test compares the two outputs and
  // then has groff check the page.
  Parsed help = parse({"--help"});
  Parsed man = parse({"--man"});
  EXPECT_FALSE(man.result.run);
  EXPECT_EQ(man.result.exitCode, 0);
  EXPECT_EQ(man.err, "");
  // --man exists to produce the page when building, so it must not appear in the --help text.
  EXPECT_EQ(help.out.find("--man"), std::string::npos) << "--man is for the build, not for --help";
  // The page must begin with its .TH title line.
  ASSERT_EQ(man.out.rfind(".TH TARVIK3D 1 ", 0), 0u) << man.out.substr(0, 200);

  // The page's text with roff's escaped hyphens and font changes undone.
  std::string plain;
  // Strips the roff markup so that plain text can be compared with --help. "\-" becomes "-", and
  // "\f" is dropped together with the one character after it, because i += 2 and the loop's ++i
  // skip three characters. For example, "\fB\-\-width\fR" becomes "--width".
  for (size_t i = 0; i < man.out.size(); ++i) {
    if (man.out.compare(i, 2, "\\-") == 0) {
      plain += '-';
      ++i;
    } else if (man.out.compare(i, 2, "\\f") == 0) {
      i += 2;
    } else {
      plain += man.out[i];
    }
  }
  int options = 0;
  // Finds each "--" in the help text and extends it over letters, digits and hyphens. For example,
  // "--width INT [1600]" yields "--width". Every option found this way must appear in the plain
  // page.
  for (size_t at = help.out.find("--"); at != std::string::npos; at = help.out.find("--", at + 2)) {
    size_t end = at + 2;
    // The cast to unsigned char keeps isalnum from receiving a negative value for a byte above
    // 127.
    while (end < help.out.size() && (std::isalnum(static_cast<unsigned char>(help.out[end])) || help.out[end] == '-'))
      ++end;
    const std::string option = help.out.substr(at, end - at);
    ++options;
    EXPECT_NE(plain.find(option), std::string::npos) << option << " is in --help but not in the manual page";
  }
  // If the scan found only a few options, the loop above would pass without checking much, so at
  // least 26 must be found.
  EXPECT_GT(options, 25);
  // Each option's value and default as --help shows them.
  for (const char* value : {"--width INT [1600]", "--thumbnail OUT.png", "--size PX [256]"})
    EXPECT_NE(plain.find(value), std::string::npos) << value;
  // Each synopsis line must be a whole line of the page, so it is searched for with a newline on
  // each side.
  for (const char* line : {"tarvik3d --render OUT.png [OPTIONS] BOARD", "tarvik3d --thumbnail OUT.png [--size PX] BOARD"})
    EXPECT_NE(plain.find(std::string("\n") + line + "\n"), std::string::npos) << line;

  const std::string page = ::testing::TempDir() + "tarvik3d-man-test.1";
  // The temporary ofstream is flushed and closed at the end of this statement, before groff reads
  // the file.
  std::ofstream(page) << man.out;
  // -ww turns on all warnings and -z discards the formatted page. 2>&1 sends the warnings through
  // the pipe, and the quotes keep a path with spaces as one argument.
  const std::string command = "groff -man -Tutf8 -ww -z '" + page + "' 2>&1";
  FILE* groff = popen(command.c_str(), "r");
  ASSERT_NE(groff, nullptr);
  std::string warnings;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, groff)) > 0) warnings.append(buffer, n);
  // pclose returns groff's exit status, and any status other than 0 fails the test.
  EXPECT_EQ(pclose(groff), 0) << warnings;
  EXPECT_EQ(warnings, "");
  // The page file is removed only if the test gets this far, because a failed ASSERT above returns
  // early.
  std::remove(page.c_str());
}
