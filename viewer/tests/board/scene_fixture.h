#pragma once
// Shared set-up of the board scene tests: a GL context with a projection that
// maps scene coordinates to window coordinates in a known way, a scratch
// directory that becomes the working directory (models and the font are read
// from there), and small writers for board and model files.

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "scene/RenderSettings.h"
#include "testing/Feedback.h"
#include "testing/GlContext.h"

namespace scene_test {

using testing_support::FeedbackPrimitive;
using testing_support::FeedbackVertex;
using testing_support::PrimitiveKind;

// A point of a feedback primitive back in scene coordinates.
struct Point {
  double x, y, z;
};

// A projection scaling scene x, y by xy and z by z over a viewport of 2000 by
// 2000 pixels: window = (scaled scene + 1) * 1000, z = (scaled z + 1) / 2. The
// large viewport keeps the sub-pixel snapping of window coordinates far below
// the tolerances of the tests.
class Projection {
 public:
  static constexpr double kHalf = 1000;
  Projection(double xy, double z) : xy_(xy), z_(z) {
    testing_support::resetMatrices(2 * kHalf, 2 * kHalf);
    glMatrixMode(GL_PROJECTION);
    glScaled(xy, xy, z);
    glMatrixMode(GL_MODELVIEW);
  }
  Point scene(const FeedbackVertex& v) const {
    return {(v.x / kHalf - 1) / xy_, (v.y / kHalf - 1) / xy_, (2 * v.z - 1) / z_};
  }

 private:
  double xy_, z_;
};

// Writes text to path; false on failure.
inline bool writeFile(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

// A fresh scratch directory made the working directory for one test; the old
// working directory comes back afterwards.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    char pattern[] = "/tmp/tarvik-scene-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made) path_ = made;
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) old_ = cwd;
    if (!path_.empty() && chdir(path_.c_str()) != 0) path_.clear();
  }
  ~ScratchDirectory() {
    if (!old_.empty() && chdir(old_.c_str()) != 0) return;
    if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
  }
  bool ok() const { return !path_.empty(); }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_, old_;
};

// An XGL model made of triangles given in model units; each object places
// mesh Id = index of the triangle.
struct ModelTriangle {
  double p[3][3];
  double colour[3] = {1, 1, 1};
};

inline std::string triple(const double* v) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%.9g,%.9g,%.9g", v[0], v[1], v[2]);
  return buf;
}

// One mesh per triangle (mesh k, material k), one object per mesh, plus labels.
inline std::string xglModel(const std::vector<ModelTriangle>& triangles, const std::string& texts = "") {
  std::string s = "<WORLD>\n";
  for (size_t k = 0; k < triangles.size(); ++k) {
    const ModelTriangle& t = triangles[k];
    s += "<MESH ID=\"" + std::to_string(k) + "\">";
    for (int i = 0; i < 3; ++i) s += "<P ID=\"" + std::to_string(i) + "\">" + triple(t.p[i]) + "</P>";
    s += "<MAT ID=\"1\"><DIFF>" + triple(t.colour) + "</DIFF></MAT>";
    s += "<F><FV1><PREF>0</PREF></FV1><FV2><PREF>1</PREF></FV2><FV3><PREF>2</PREF></FV3><MATREF>1</MATREF></F>";
    s += "</MESH>\n<OBJECT><MESHREF>" + std::to_string(k) + "</MESHREF></OBJECT>\n";
  }
  return s + texts + "</WORLD>\n";
}

// Test base: GL context, default render settings, scratch working directory.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::ensureGlContext(2, 2)) << "no X display";
    ASSERT_TRUE(scratch.ok());
    renderSettings.setDefaults();
  }
  void TearDown() override { renderSettings.setDefaults(); }

  ScratchDirectory scratch;
};

inline double polygonArea(const std::vector<Point>& p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Point& u = p[i];
    const Point& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;  // positive: counter-clockwise seen from +z
}

inline std::vector<Point> points(const Projection& proj, const FeedbackPrimitive& prim) {
  std::vector<Point> out;
  for (const auto& v : prim.vertices) out.push_back(proj.scene(v));
  return out;
}

}  // namespace scene_test

namespace scene_test {

// Board file snippets.
inline std::string wireXml(int x1, int y1, int x2, int y2, int layer, int width = 0) {
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "<WIRES><X1>%d</X1><Y1>%d</Y1><X2>%d</X2><Y2>%d</Y2><LAYER>%d</LAYER><WIDTH>%d</WIDTH></WIRES>", x1,
                y1, x2, y2, layer, width);
  return buf;
}

inline std::string layerXml(int number, int color) {
  return "<LAYERS><NUMBER>" + std::to_string(number) + "</NUMBER><COLOR>" + std::to_string(color) +
         "</COLOR></LAYERS>";
}

// The closed outline (0, 0) -> (w, 0) -> (w, h) -> (0, h) -> (0, 0) on layer 20.
inline std::string rectangleOutline(int w, int h) {
  return wireXml(0, 0, w, 0, 20) + wireXml(w, 0, w, h, 20) + wireXml(w, h, 0, h, 20) + wireXml(0, h, 0, 0, 20);
}

}  // namespace scene_test

#include "board/BoardDocument.h"
#include "board/CXMLBoard.h"

namespace scene_test {

// A SceneTest with a document loaded from BOARD content written to b.xml.
class BoardTest : public SceneTest {
 protected:
  void loadBoard(const std::string& content) {
    ASSERT_TRUE(writeFile(scratch.file("b.xml"), "<BOARD>" + content + "</BOARD>"));
    ASSERT_EQ(document.load("b.xml"), 0);
    ASSERT_NE(document.Reader->Root, nullptr);
    ASSERT_NE(document.Reader->Root->Board, nullptr);
  }
  CXMLBoard& board() { return *document.Reader->Root->Board; }

  BoardDocument document;
};

}  // namespace scene_test
