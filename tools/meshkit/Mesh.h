#pragma once
// A triangle mesh as the XGL format holds it: numbered points and normals,
// materials, and faces that name a point, a normal and a material per corner.
// Equal points and normals (after rounding to the file's precision) share one
// entry, which keeps the files small.
#include <map>
#include <string>
#include <vector>

#include "Vec3.h"

struct Material {
  int id = 0;
  Vec3 colour;
  double alpha = 1.0;
};

struct MeshFace {
  int point[3] = {0, 0, 0};
  int normal[3] = {0, 0, 0};
  int material = -1;  // -1: no MATREF, the colour in force is kept
};

class Mesh {
 public:
  explicit Mesh(int id) : id_(id) {}

  int id() const { return id_; }

  // Adds a material and makes it the one for the following faces.
  int addMaterial(const Vec3& colour, double alpha = 1.0);
  // Selects the material (an id from addMaterial) for the following faces;
  // -1 writes faces without a material.
  void useMaterial(int id) { current_ = id; }
  int currentMaterial() const { return current_; }

  // One triangle, corners counter-clockwise seen from outside, with the
  // outward normal at each corner. Triangles whose rounded corners enclose no
  // area are dropped.
  void triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& na, const Vec3& nb,
                const Vec3& nc);
  // A flat triangle with one outward normal.
  void triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& n);
  // A flat quadrilateral a, b, c, d (counter-clockwise from outside) as two triangles.
  void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& n);
  // A quadrilateral with one normal per corner.
  void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& na,
            const Vec3& nb, const Vec3& nc, const Vec3& nd);

  bool empty() const { return faces_.empty(); }
  size_t faceCount() const { return faces_.size(); }

  // Appends the MESH element.
  void write(std::string& out) const;

 private:
  int pointIndex(const Vec3& p);
  int normalIndex(const Vec3& n);

  int id_;
  int current_ = -1;
  std::vector<Vec3> points_;
  std::vector<Vec3> normals_;
  std::vector<std::string> pointText_;
  std::vector<std::string> normalText_;
  std::map<std::string, int> pointIds_;
  std::map<std::string, int> normalIds_;
  std::vector<Material> materials_;
  std::vector<MeshFace> faces_;
};
