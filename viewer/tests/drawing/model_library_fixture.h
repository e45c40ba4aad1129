#pragma once
// Test support for the model library and model drawing: a GL context with a
// known projection, a scratch directory that the models and the font are read
// from, and writers for small XGL files.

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
#include "models/AssetFolders.h"
#include "testing/Feedback.h"
#include "testing/SceneProjection.h"

namespace model_test {

using testing_support::FeedbackPrimitive;
using testing_support::FeedbackVertex;
using testing_support::PrimitiveKind;

using testing_support::Point;
using testing_support::Projection;
using testing_support::writeFile;

inline std::string triple(double a, double b, double c) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%.9g,%.9g,%.9g", a, b, c);
  return buf;
}

// A mesh with one triangle (0, 0, 0), (w, 0, 0), (0, h, 0), optionally with a
// material of the given diffuse colour, placed by one object.
inline std::string triangleMesh(int id, double w, double h, const double* colour = nullptr) {
  std::string s = "<MESH ID=\"" + std::to_string(id) + "\">";
  s += "<P ID=\"0\">0,0,0</P><P ID=\"1\">" + triple(w, 0, 0) + "</P><P ID=\"2\">" + triple(0, h, 0) + "</P>";
  if (colour) s += "<MAT ID=\"1\"><DIFF>" + triple(colour[0], colour[1], colour[2]) + "</DIFF></MAT>";
  s += "<F><FV1><PREF>0</PREF></FV1><FV2><PREF>1</PREF></FV2><FV3><PREF>2</PREF></FV3><MATREF>1</MATREF></F>";
  return s + "</MESH>";
}

inline std::string object(int meshRef, double x = 0, double y = 0, double z = 0) {
  return "<OBJECT><MESHREF>" + std::to_string(meshRef) + "</MESHREF><TRANSFORM><POSITION>" + triple(x, y, z) +
         "</POSITION></TRANSFORM></OBJECT>";
}

inline std::string label(const std::string& text, double size = 1, const std::string& loc = "0,0,0") {
  return "<TEXT><T>" + text + "</T><LOC>" + loc + "</LOC><ROT>0,0,0</ROT><SIZE>" + triple(size, size, size) +
         "</SIZE><COLOR>0,1,0</COLOR></TEXT>";
}

// Height of glyph object k of the test font, in model units: the glyphs are
// told apart by it.
inline double glyphHeight(int k) { return 0.01 * (k + 1); }

// A font of count glyph objects without materials (they take the label's
// colour): object k is a triangle of width 0.2 and height glyphHeight(k).
inline std::string testFont(int count) {
  std::string s = "<WORLD>";
  for (int k = 0; k < count; ++k) s += triangleMesh(k, 0.2, glyphHeight(k)) + object(k);
  return s + "</WORLD>";
}

// A fresh scratch directory, GL context, default settings.
class ModelTest : public drawing_test::GlDrawingTest {
 protected:
  ModelTest() : GlDrawingTest("tarvik-models") {}
  bool write(const std::string& name, const std::string& text) { return writeFile(scratch.file(name), text); }
  std::string file(const std::string& name) const { return scratch.file(name); }
  // The scratch directory as the only asset folder.
  AssetFolders folders() const { return AssetFolders({scratch.path()}); }
};

}  // namespace model_test
