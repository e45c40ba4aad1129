#include "XglGenerator.h"

#include <cmath>

namespace {

double height(int mesh, double u, double v) {
  return 2.0 + std::sin(u * 0.31 + mesh) * std::cos(v * 0.17) * 1.5;
}

void writeMaterial(std::FILE* out, int id, double r, double g, double b, double alpha) {
  std::fprintf(out,
               "    <MAT ID=\"%d\">\n"
               "      <AMB>%.3f,%.3f,%.3f</AMB>\n"
               "      <DIFF>%.3f,%.3f,%.3f</DIFF>\n"
               "      <SPEC>0.5,0.5,0.5</SPEC>\n"
               "      <EMISS>0,0,0</EMISS>\n"
               "      <SHINE>0.2</SHINE>\n"
               "      <ALPHA>%.2f</ALPHA>\n"
               "    </MAT>\n",
               id, r * 0.25, g * 0.25, b * 0.25, r, g, b, alpha);
}

void writeCorner(std::FILE* out, const char* tag, int point) {
  std::fprintf(out, "      <%s><PREF>%d</PREF><NREF>%d</NREF></%s>\n", tag, point, point, tag);
}

// One height-field mesh of N by N quads, two faces per quad.
void writeMesh(std::FILE* out, int mesh, int n, XglCounts& counts) {
  std::fprintf(out, "  <MESH ID=\"%d\">\n", mesh);
  writeMaterial(out, 0, 0.2, 0.2, 0.22, 1.0);
  writeMaterial(out, 1, 0.8, 0.7, 0.3, 0.9);
  const double step = 40.0 / n;
  int id = 0;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const double u = i * step, v = j * step;
      std::fprintf(out, "    <P ID=\"%d\">%.4f,%.4f,%.4f</P>\n", id, u, v, height(mesh, u, v));
      std::fprintf(out, "    <N ID=\"%d\">%.4f,%.4f,%.4f</N>\n", id,
                   -std::cos(u * 0.31 + mesh) * 0.3, std::sin(v * 0.17) * 0.2, 1.0);
      ++id;
      ++counts.points;
    }
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
      const int corners[2][3] = {{a, b, d}, {a, d, c}};
      for (const auto& face : corners) {
        std::fprintf(out, "    <F>\n");
        writeCorner(out, "FV1", face[0]);
        writeCorner(out, "FV2", face[1]);
        writeCorner(out, "FV3", face[2]);
        std::fprintf(out, "      <MATREF>%d</MATREF>\n    </F>\n", (i + j) % 7 == 0 ? 1 : 0);
        ++counts.faces;
      }
    }
  std::fprintf(out, "  </MESH>\n");
}

}  // namespace

XglCounts XglGenerator::write(std::FILE* out) const {
  XglCounts counts;
  std::fprintf(out, "<?xml version=\"1.0\"?>\n<WORLD>\n");
  for (int m = 0; m < meshes; ++m) writeMesh(out, m, gridSize, counts);
  for (int m = 0; m < meshes; ++m)
    std::fprintf(out,
                 "  <OBJECT>\n    <MESHREF>%d</MESHREF>\n    <TRANSFORM>\n"
                 "      <FORWARD>0,0,1</FORWARD>\n      <UP>0,1,0</UP>\n"
                 "      <POSITION>%d,0,0</POSITION>\n    </TRANSFORM>\n  </OBJECT>\n",
                 m, m * 45);
  std::fprintf(out,
               "  <TEXT>\n    <T>NAME</T>\n    <LOC>0,-5,4</LOC>\n    <ROT>0,0,0</ROT>\n"
               "    <SIZE>1,1,1</SIZE>\n    <COLOR>1,1,1</COLOR>\n  </TEXT>\n");
  std::fprintf(out, "</WORLD>\n");
  return counts;
}
