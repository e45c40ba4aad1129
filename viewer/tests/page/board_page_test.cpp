// The board page: what the file holds (the board's glTF intact, nothing that
// a browser would fetch), and the page of a real KiCad board in headless
// Chromium: drawn, the hovered part named with its value, a found part lit,
// the view buttons, the download link, and no request beyond the file.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ChromiumSession.h"
#include "commands/ExportCommand.h"
#include "commands/RenderCommand.h"
#include "page/BoardPage.h"
#include "page/HtmlExportCommand.h"
#include "page/PageTexts.h"
#include "testing/KicadDemos.h"
#include "testing/ScratchDirectory.h"

namespace tinygltf {
std::string base64_decode(std::string const& encoded);
}

namespace {

using nlohmann::json;
using page_testing::ChromiumSession;
using testing_support::ScratchDirectory;

std::string readAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The text between the glTF script's opening tag and its end.
std::string embeddedBase64(const std::string& page) {
  const std::string open = "<script type=\"application/octet-stream\" id=\"board-glb\">";
  const size_t start = page.find(open);
  if (start == std::string::npos) return "";
  const size_t end = page.find("</script>", start);
  std::string text = page.substr(start + open.size(), end - start - open.size());
  std::string packed;
  for (char c : text)
    if (c != '\n') packed += c;
  return packed;
}

// References a browser follows by itself: script, style, image and frame
// sources, links, form targets, CSS imports and url(). three.js mentions
// addresses in its comments and an XML namespace name, which no browser
// fetches, so the whole text is not searched for "http". Markup and style
// are matched in lower case, as the page writes them (the scripts say
// "createObjectURL(" and "a<Object").
std::vector<std::string> fetchedReferences(const std::string& page) {
  static const std::regex pattern(
      R"((\b(src|href|srcset|action|poster|data|background)\s*=\s*["']?\s*(https?:|ftp:|wss?:|//))|\burl\s*\(|@import|<link\b|<iframe\b|<object\s|<embed\s)");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), pattern); it != std::sregex_iterator(); ++it)
    found.push_back(it->str());
  return found;
}

TEST(BoardPage, HoldsTheBoardAndNothingToFetch) {
  std::string glb = "glTF";
  for (int k = 0; k < 1000; ++k) glb += static_cast<char>(k * 7 % 256);
  const std::string page = boardPageHtml(glb, "<A & \"B\">", "a'b");
  EXPECT_EQ(tinygltf::base64_decode(embeddedBase64(page)), glb);
  EXPECT_NE(page.find("<title>&lt;A &amp; &quot;B&quot;&gt;</title>"), std::string::npos);
  EXPECT_NE(page.find("download=\"a&#39;b.glb\""), std::string::npos);
  EXPECT_EQ(page.find("<A &"), std::string::npos);
  for (const char* slot : {"{{title}}", "{{file}}", "{{glb}}", "{{three}}", "{{controls}}", "{{loader}}"})
    EXPECT_EQ(page.find(slot), std::string::npos) << slot;
  // The libraries are inlined whole.
  EXPECT_NE(page.find(kThreeJs), std::string::npos);
  EXPECT_NE(page.find(kThreeGltfLoader), std::string::npos);
  EXPECT_EQ(fetchedReferences(page), std::vector<std::string>{});
  // The page's own markup, style and script name no address at all.
  EXPECT_EQ(std::string(kBoardPageTemplate).find("://"), std::string::npos);
  // The check itself finds what it looks for.
  EXPECT_EQ(fetchedReferences("<script src=\"https://x/y.js\"></script><a href='//cdn/z'>"
                              "<style>@import 'q.css'; b { background: url(p.png) }</style>")
                .size(),
            4u);
}

// A PNG's pixels, 4 bytes each.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
};

bool decodePngBytes(const std::string& bytes, Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
  image.format = PNG_FORMAT_RGBA;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) != 0;
}

bool decodePng(const std::string& base64, Picture& picture) {
  return decodePngBytes(tinygltf::base64_decode(base64), picture);
}

// Pixels of the shown board: greener than the grey-blue background (the
// solder mask is KiCad's dark green).
double greenFraction(const Picture& picture) {
  size_t green = 0;
  for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
    const int r = picture.rgba[i], g = picture.rgba[i + 1], b = picture.rgba[i + 2];
    if (g > r + 4 && g > b + 4) ++green;
  }
  return static_cast<double>(green) / (picture.rgba.size() / 4);
}

// Pixels that differ by more than a little in any channel.
// The mean green (0 to 255) of the board's pixels: opaque and away from the
// page's grey-blue background.
double boardGreen(const Picture& picture) {
  const int background[3] = {0xd8, 0xdd, 0xe3};
  double sum = 0;
  size_t count = 0;
  for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
    const unsigned char* p = &picture.rgba[i];
    if (p[3] < 255) continue;
    if (std::abs(p[0] - background[0]) + std::abs(p[1] - background[1]) + std::abs(p[2] - background[2]) < 24)
      continue;
    sum += p[1];
    ++count;
  }
  return count ? sum / count : 0;
}

double changedFraction(const Picture& a, const Picture& b) {
  if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 1.0;
  size_t changed = 0;
  for (size_t i = 0; i + 3 < a.rgba.size(); i += 4)
    for (int c = 0; c < 3; ++c)
      if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > 24) {
        ++changed;
        break;
      }
  return static_cast<double>(changed) / (a.rgba.size() / 4);
}

class BoardPageInChromium : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1000;
  static constexpr int kHeight = 700;

  void SetUp() override {
    if (access(page_testing::kChromium, X_OK) != 0)
      GTEST_SKIP() << page_testing::kChromium << " is not installed (scripts/deps installs the chromium package)";
    board = std::string(testing_support::kKicadDemoFolder) + "/pic_programmer/pic_programmer.kicad_pcb";
    ASSERT_EQ(access(board.c_str(), R_OK), 0) << board << " is missing (scripts/deps installs kicad-demos)";
    ASSERT_TRUE(scratch.ok());
  }

  // The page and the glTF of the board, models looked up beside the board
  // only, so that the result does not depend on the KiCad libraries present.
  void exportBoard() {
    CommandLineOptions options;
    options.board = board;
    options.systemModels = false;
    std::ostringstream err;
    options.output = pagePath = scratch.file("board page.html");
    const Status html = runExportHtml(options, err);
    ASSERT_TRUE(html.ok()) << html.message();
    options.output = scratch.file("board.glb");
    const Status exported = runExportGltf(options, err);
    ASSERT_TRUE(exported.ok()) << exported.message();
    glb = readAll(options.output);
  }

  // The viewer's own top view of the board, as large as the page's window.
  void renderTop(Picture& picture) {
    CommandLineOptions options;
    options.board = board;
    options.systemModels = false;
    options.render.width = kWidth;
    options.render.height = kHeight;
    options.output = scratch.file("top.png");
    std::ostringstream err;
    const Status rendered = runRender(options, err, nullptr);
    ASSERT_TRUE(rendered.ok()) << rendered.message();
    ASSERT_TRUE(decodePngBytes(readAll(options.output), picture));
  }

  void open() {
    std::string error;
    ASSERT_TRUE(browser.start(scratch.file("profile"), kWidth, kHeight, error)) << error;
    json result;
    std::string url = "file://";
    for (char c : pagePath) url += c == ' ' ? std::string("%20") : std::string(1, c);
    ASSERT_TRUE(browser.call("Page.navigate", {{"url", url}}, result, error)) << error;
    ASSERT_TRUE(browser.waitForEvent("Page.loadEventFired", error)) << error;
    // The page says when the board is drawn (or why it cannot be).
    json ready;
    ASSERT_TRUE(browser.evaluate("new Promise(done => {"
                                 "  const settled = () => done(window.boardPageError || 'ready');"
                                 "  if (window.boardPageReady || window.boardPageError) settled();"
                                 "  else window.addEventListener('boardpageready', settled); })",
                                 ready, error))
        << error;
    ASSERT_EQ(ready, "ready");
  }

  json eval(const std::string& expression) {
    json value;
    std::string error;
    EXPECT_TRUE(browser.evaluate(expression, value, error)) << error;
    return value;
  }

  // The value of expression once the page has drawn its next frame.
  json afterFrame(const std::string& expression) {
    return eval("new Promise(done => requestAnimationFrame(() => requestAnimationFrame(() => done(" + expression +
                "))))");
  }

  Picture screenshot() {
    Picture picture;
    json result;
    std::string error;
    EXPECT_TRUE(browser.call("Page.captureScreenshot", {{"format", "png"}}, result, error)) << error;
    EXPECT_TRUE(decodePng(result.value("data", ""), picture));
    return picture;
  }

  void mouse(const std::string& type, double x, double y) {
    json params = {{"type", type}, {"x", x}, {"y", y}, {"button", type == "mouseMoved" ? "none" : "left"},
                   {"clickCount", type == "mouseMoved" ? 0 : 1}};
    json result;
    std::string error;
    EXPECT_TRUE(browser.call("Input.dispatchMouseEvent", params, result, error)) << error;
  }

  void click(const std::string& elementId) {
    const json box = eval("(() => { const r = document.getElementById('" + elementId +
                          "').getBoundingClientRect(); return {x: r.x + r.width / 2, y: r.y + r.height / 2}; })()");
    mouse("mouseMoved", box["x"], box["y"]);
    mouse("mousePressed", box["x"], box["y"]);
    mouse("mouseReleased", box["x"], box["y"]);
  }

  ScratchDirectory scratch;
  ChromiumSession browser;
  std::string board;
  std::string pagePath;
  std::string glb;
};

TEST_F(BoardPageInChromium, ShowsTheBoardAndNamesTheHoveredPart) {
  ASSERT_NO_FATAL_FAILURE(exportBoard());
  ASSERT_NO_FATAL_FAILURE(open());

  // Drawn: the iso view of the board covers a good part of the window.
  const Picture iso = screenshot();
  ASSERT_EQ(iso.width, kWidth);
  EXPECT_GT(greenFraction(iso), 0.05);

  // From the top, the pointer over a part names it and its value; over
  // nothing, nothing.
  click("top");
  const json point = afterFrame("boardPage.pointOf('P3')");
  ASSERT_TRUE(point.is_object()) << point;
  mouse("mouseMoved", point["x"], point["y"]);
  EXPECT_EQ(afterFrame("boardPage.hoveredText()"), "P3 \u2014 SUPP40");
  EXPECT_EQ(eval("getComputedStyle(document.getElementById('part')).display"), "block");
  mouse("mouseMoved", 3, kHeight - 3);
  EXPECT_EQ(afterFrame("boardPage.hoveredText()"), "");

  // The search lights the part it names (any letter case) where it is drawn.
  const json u5 = eval("boardPage.pointOf('U5')");
  ASSERT_TRUE(u5.is_object());
  const Picture before = screenshot();
  eval("document.getElementById('search').focus()");
  json result;
  std::string error;
  ASSERT_TRUE(browser.call("Input.insertText", {{"text", "u5"}}, result, error)) << error;
  EXPECT_EQ(afterFrame("document.getElementById('status').textContent"), "U5 \u2014 PIC_18_PINS");
  const Picture lit = screenshot();
  EXPECT_GT(changedFraction(before, lit), 0.001) << "the found part is not lit";
  ASSERT_TRUE(browser.call("Input.insertText", {{"text", "x"}}, result, error)) << error;
  EXPECT_EQ(afterFrame("document.getElementById('search').classList.contains('missing')"), true);

  // The view buttons: each view differs from the others.
  const Picture top = screenshot();
  // The file's colours are linear and shown gamma-encoded: from the top the
  // board is about as green as the viewer draws it, not several times darker.
  Picture drawn;
  ASSERT_NO_FATAL_FAILURE(renderTop(drawn));
  ASSERT_GT(boardGreen(drawn), 0);
  EXPECT_NEAR(boardGreen(top) / boardGreen(drawn), 1.0, 0.2)
      << "page " << boardGreen(top) << ", viewer " << boardGreen(drawn);
  click("bottom");
  afterFrame("0");
  const Picture bottom = screenshot();
  click("iso");
  afterFrame("0");
  const Picture isoAgain = screenshot();
  EXPECT_GT(changedFraction(top, bottom), 0.05);
  EXPECT_GT(changedFraction(bottom, isoAgain), 0.05);
  EXPECT_GT(greenFraction(bottom), 0.05);

  // The download link hands out the board's glTF as --export-gltf writes it.
  const json download =
      eval("fetch(document.getElementById('download').href).then(r => r.arrayBuffer()).then(b => {"
           "  const v = new Uint8Array(b); let sum = 0; for (const x of v) sum = (sum * 31 + x) % 1000000007;"
           "  return {size: v.length, sum: sum, name: document.getElementById('download').download}; })");
  long long sum = 0;
  for (unsigned char c : glb) sum = (sum * 31 + c) % 1000000007;
  EXPECT_EQ(download["size"], glb.size());
  EXPECT_EQ(download["sum"], sum);
  EXPECT_EQ(download["name"], "pic_programmer.glb");

  // Nothing was asked of the network: the page's file, data and blob only.
  int requests = 0;
  for (const json& event : browser.events()) {
    if (event.value("method", "") != "Network.requestWillBeSent") continue;
    ++requests;
    const std::string url = event["params"]["request"].value("url", "");
    EXPECT_TRUE(url.rfind("file://", 0) == 0 || url.rfind("data:", 0) == 0 || url.rfind("blob:", 0) == 0) << url;
  }
  EXPECT_GE(requests, 1);  // the page itself: the check sees requests
}

}  // namespace
