/*
 * Collects triangles into shared point and normal tables keyed by their rounded text, then writes
 * them out as an XGL MESH element. Each vertex is formatted once to four decimals. That text both
 * finds an existing entry and is the exact value written, and its parsed-back value is what the
 * degenerate-triangle test uses. Each face records the material selected when it was added.
 */
#include "Mesh.h"

#include <cstdio>

#include "NumberFormat.h"

namespace {

const int kPointDecimals = 4;
const int kNormalDecimals = 4;

// Reads back the three comma-separated numbers of the key, so the stored vector matches the
// written text.
Vec3 rounded(const std::string& text) {
  Vec3 v;
  std::sscanf(text.c_str(), "%lf,%lf,%lf", &v.x, &v.y, &v.z);
  return v;
}

}  // namespace

int Mesh::addMaterial(const Vec3& colour, double alpha) {
  Material m;
  // Material ids start at 1 and follow insertion order.
  m.id = static_cast<int>(materials_.size()) + 1;
  m.colour = colour;
  m.alpha = alpha;
  materials_.push_back(m);
  current_ = m.id;
  return m.id;
}

int Mesh::pointIndex(const Vec3& p) {
  const std::string key = formatTriple(p, kPointDecimals);
  auto found = pointIds_.find(key);
  if (found != pointIds_.end()) return found->second;
  const int index = static_cast<int>(points_.size());
  pointIds_.emplace(key, index);
  points_.push_back(rounded(key));
  pointText_.push_back(key);
  return index;
}

int Mesh::normalIndex(const Vec3& n) {
  // Normals are normalised before keying, so (0,0,2) and (0,0,1) share one entry.
  const std::string key = formatTriple(normalized(n), kNormalDecimals);
  auto found = normalIds_.find(key);
  if (found != normalIds_.end()) return found->second;
  const int index = static_cast<int>(normals_.size());
  normalIds_.emplace(key, index);
  normals_.push_back(rounded(key));
  normalText_.push_back(key);
  return index;
}

void Mesh::triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& na, const Vec3& nb,
                    const Vec3& nc) {
  MeshFace f;
  f.point[0] = pointIndex(a);
  f.point[1] = pointIndex(b);
  f.point[2] = pointIndex(c);
  const Vec3 ra = points_[f.point[0]], rb = points_[f.point[1]], rc = points_[f.point[2]];
  // The area test uses the rounded corners, so a sliver that collapses after rounding is dropped.
  // Its points stay in the table, but its normals are never added.
  if (length(cross(rb - ra, rc - rb)) < 1e-8) return;
  f.normal[0] = normalIndex(na);
  f.normal[1] = normalIndex(nb);
  f.normal[2] = normalIndex(nc);
  f.material = current_;
  faces_.push_back(f);
}

void Mesh::triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& n) {
  triangle(a, b, c, n, n, n);
}

void Mesh::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& n) {
  triangle(a, b, c, n);
  // Splits the quad along the diagonal a to c, and both halves keep the quad's winding.
  triangle(a, c, d, n);
}

void Mesh::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& na,
                const Vec3& nb, const Vec3& nc, const Vec3& nd) {
  triangle(a, b, c, na, nb, nc);
  triangle(a, c, d, na, nc, nd);
}

void Mesh::write(std::string& out) const {
  out += "<MESH ID=\"" + std::to_string(id_) + "\">\n";
  for (size_t i = 0; i < pointText_.size(); ++i)
    out += "<P ID=\"" + std::to_string(i) + "\">" + pointText_[i] + "</P>\n";
  for (size_t i = 0; i < normalText_.size(); ++i)
    out += "<N ID=\"" + std::to_string(i) + "\">" + normalText_[i] + "</N>\n";
  for (const Material& m : materials_) {
    // Ambient is 30% of the diffuse colour. ALPHA is written only when the material is
    // translucent.
    const Vec3 ambient = m.colour * 0.3;
    out += "<MAT ID=\"" + std::to_string(m.id) + "\"><AMB>" + formatTriple(ambient, 3) +
           "</AMB><DIFF>" + formatTriple(m.colour, 3) + "</DIFF>";
    if (m.alpha < 1.0) out += "<ALPHA>" + formatNumber(m.alpha, 3) + "</ALPHA>";
    out += "</MAT>\n";
  }
  static const char* const kCorner[3] = {"FV1", "FV2", "FV3"};
  for (const MeshFace& f : faces_) {
    out += "<F>";
    for (int k = 0; k < 3; ++k) {
      out += std::string("<") + kCorner[k] + "><PREF>" + std::to_string(f.point[k]) +
             "</PREF><NREF>" + std::to_string(f.normal[k]) + "</NREF></" + kCorner[k] + ">";
    }
    // Faces with material -1 get no MATREF.
    if (f.material >= 0) out += "<MATREF>" + std::to_string(f.material) + "</MATREF>";
    out += "</F>\n";
  }
  out += "</MESH>\n";
}
