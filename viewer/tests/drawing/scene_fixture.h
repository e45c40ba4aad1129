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

#include "gl_drawing_fixture.h"
#include "testing/Feedback.h"
#include "testing/SceneProjection.h"

namespace scene_test {

using testing_support::FeedbackPrimitive;
using testing_support::FeedbackVertex;
using testing_support::PrimitiveKind;

using testing_support::Point;
using testing_support::Projection;
using testing_support::ScratchDirectory;
using testing_support::writeFile;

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

// Test base: GL context, default render settings, scratch directory (the
// boards and their models are written there).
class SceneTest : public drawing_test::GlDrawingTest {
 protected:
  SceneTest() : GlDrawingTest("tarvik-scene") {}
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

#include "board/CXMLBoard.h"
#include "drawing/BoardDocument.h"

namespace scene_test {

// A SceneTest with a document loaded from BOARD content written to b.xml.
// KiCad boards it loads find models only beside them.
class BoardTest : public SceneTest {
 protected:
  BoardTest() { document.ModelFolders.System = false; }
  void loadBoard(const std::string& content) {
    ASSERT_TRUE(writeFile(scratch.file("b.xml"), "<BOARD>" + content + "</BOARD>"));
    ASSERT_EQ(document.load(scratch.file("b.xml").c_str()), 0);
    ASSERT_NE(document.Reader->Root, nullptr);
    ASSERT_NE(document.Reader->Root->Board, nullptr);
  }
  CXMLBoard& board() { return *document.Reader->Root->Board; }

  BoardDocument document;
};

}  // namespace scene_test
