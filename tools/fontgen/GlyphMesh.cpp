/*
 * Builds the raised geometry of one pixel glyph: top faces at the relief height and side walls
 * from z 0 up to it, with no bottom face. GlyphFrame maps pixel columns and rows to upright design
 * coordinates and then to the half-turned stored frame. addTops merges pixels into rectangles and
 * addWalls merges wall edges into runs, and both emit quads through Mesh.
 */
#include "GlyphMesh.h"

#include <vector>

namespace {

using Pixels = GlyphSet::Pixels;
const int kCols = GlyphSet::kColumns;
const int kRows = GlyphSet::kRows;

// Places design coordinates into the stored (half-turned) frame.
class GlyphFrame {
 public:
  explicit GlyphFrame(const GlyphMetrics& m) : m_(m) {
    // Centres the five columns in the cell: with the default metrics left_ is (0.8 - 0.6) / 2 =
    // 0.1, so column 4 ends at 0.7.
    left_ = (m.cell - kCols * m.pixelWidth) / 2;
  }
  // u of the left edge of column c; v of the lower edge of row r (rows from the top).
  double u(int column) const { return left_ + column * m_.pixelWidth; }
  // Row 6, the last row above the baseline, has its lower edge at v = 0. With default metrics row
  // 0 spans 0.84 to 0.98, and rows 7 and 8 fall below zero.
  double v(int row) const { return (GlyphSet::kRowsAbove - 1 - row) * m_.pixelHeight; }
  double vTop(int row) const { return v(row) + m_.pixelHeight; }
  // The half turn about z flips the sign of v and measures u from the cell's far edge, leaving z
  // unchanged. Being a rotation, it keeps the faces' winding.
  Vec3 point(double u, double v, double z) const { return {m_.cell - u, -v, z}; }
  Vec3 normal(double nu, double nv, double nz) const { return {-nu, -nv, nz}; }

 private:
  const GlyphMetrics& m_;
  double left_ = 0;
};

// Pixels outside the grid count as empty, so ink on the grid border still gets walls.
bool ink(const Pixels& p, int row, int col) {
  return row >= 0 && row < kRows && col >= 0 && col < kCols && p[row][col];
}

void addTops(Mesh& mesh, const Pixels& p, const GlyphFrame& f, double h) {
  // Runs of each row, extended downwards while the rows below have the same run.
  std::vector<std::vector<bool>> used(kRows, std::vector<bool>(kCols, false));
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      // Each rectangle starts at the first unused ink pixel and extends right over unused ink.
      if (!p[r][c] || used[r][c]) continue;
      int end = c;
      while (end + 1 < kCols && p[r][end + 1] && !used[r][end + 1]) ++end;
      int bottom = r;
      auto sameRun = [&](int row) {
        for (int k = c; k <= end; ++k)
          if (!p[row][k] || used[row][k]) return false;
        return !ink(p, row, c - 1) && !ink(p, row, end + 1);
      };
      // Only a run with empty pixels on both sides is stacked with identical runs below it. E.g. a
      // lone vertical stroke over rows 0 to 6 becomes one quad instead of seven.
      const bool isolated = !ink(p, r, c - 1) && !ink(p, r, end + 1);
      while (isolated && bottom + 1 < kRows && sameRun(bottom + 1)) ++bottom;
      for (int rr = r; rr <= bottom; ++rr)
        for (int k = c; k <= end; ++k) used[rr][k] = true;
      const double u0 = f.u(c), u1 = f.u(end + 1), v0 = f.v(bottom), v1 = f.vTop(r);
      mesh.quad(f.point(u0, v0, h), f.point(u1, v0, h), f.point(u1, v1, h), f.point(u0, v1, h),
                f.normal(0, 0, 1));
    }
  }
}

void addWalls(Mesh& mesh, const Pixels& p, const GlyphFrame& f, double h) {
  // Horizontal walls: below row r (facing down) and above row r (facing up).
  for (int r = 0; r < kRows; ++r) {
    for (int side = 0; side < 2; ++side) {
      const int other = side == 0 ? r + 1 : r - 1;
      for (int c = 0; c < kCols;) {
        // A wall is needed where an ink pixel borders an empty one on this side; consecutive
        // columns with the same condition merge into one quad.
        if (!(p[r][c] && !ink(p, other, c))) {
          ++c;
          continue;
        }
        int end = c;
        while (end + 1 < kCols && p[r][end + 1] && !ink(p, other, end + 1)) ++end;
        const double u0 = f.u(c), u1 = f.u(end + 1);
        if (side == 0) {
          const double v = f.v(r);
          mesh.quad(f.point(u0, v, 0), f.point(u1, v, 0), f.point(u1, v, h), f.point(u0, v, h),
                    f.normal(0, -1, 0));
        } else {
          const double v = f.vTop(r);
          // The corners are listed in reverse order for the upper wall so its winding faces
          // outward.
          mesh.quad(f.point(u1, v, 0), f.point(u0, v, 0), f.point(u0, v, h), f.point(u1, v, h),
                    f.normal(0, 1, 0));
        }
        c = end + 1;
      }
    }
  }
  // Vertical walls: left of column c (facing left) and right of it (facing right).
  for (int c = 0; c < kCols; ++c) {
    for (int side = 0; side < 2; ++side) {
      const int other = side == 0 ? c - 1 : c + 1;
      for (int r = 0; r < kRows;) {
        if (!(p[r][c] && !ink(p, r, other))) {
          ++r;
          continue;
        }
        int end = r;
        while (end + 1 < kRows && p[end + 1][c] && !ink(p, end + 1, other)) ++end;
        const double v0 = f.v(end), v1 = f.vTop(r);
        if (side == 0) {
          const double u = f.u(c);
          mesh.quad(f.point(u, v1, 0), f.point(u, v0, 0), f.point(u, v0, h), f.point(u, v1, h),
                    f.normal(-1, 0, 0));
        } else {
          const double u = f.u(c + 1);
          mesh.quad(f.point(u, v0, 0), f.point(u, v1, 0), f.point(u, v1, h), f.point(u, v0, h),
                    f.normal(1, 0, 0));
        }
        r = end + 1;
      }
    }
  }
}

}  // namespace

void addGlyph(Mesh& mesh, const GlyphSet::Pixels& pixels, const GlyphMetrics& metrics) {
  const GlyphFrame frame(metrics);
  // Resets the mesh to no material, and it stays that way after the call, so faces the caller adds
  // later also carry none unless it selects another.
  mesh.useMaterial(-1);
  addTops(mesh, pixels, frame, metrics.relief);
  addWalls(mesh, pixels, frame, metrics.relief);
}
