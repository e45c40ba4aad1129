/*
 * Collects meshes, the objects that place them by mesh id, and text labels, then serializes them
 * all as one XML WORLD. The output lists every mesh first, then the objects, then the labels, each
 * in the order they were added. save writes exactly the bytes of text().
 */
#include "XglModel.h"

#include <fstream>

#include "NumberFormat.h"

Mesh& XglModel::addMesh(int id) {
  // emplace_back may reallocate meshes_, which is why the returned reference lasts only until the
  // next addMesh.
  meshes_.emplace_back(id);
  return meshes_.back();
}

void XglModel::addObject(int meshRef, const Vec3& position) {
  objects_.push_back({meshRef, position});
}

std::string XglModel::text() const {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<WORLD>\n";
  for (const Mesh& mesh : meshes_) mesh.write(out);
  for (const ModelObject& o : objects_) {
    out += "<OBJECT><MESHREF>" + std::to_string(o.meshRef) + "</MESHREF><TRANSFORM><POSITION>" +
           formatTriple(o.position) + "</POSITION></TRANSFORM></OBJECT>\n";
  }
  for (const ModelLabel& l : labels_) {
    // Rotation is printed to 6 decimals and colour to 3. The other triples use the default of 4.
    out += "<TEXT><T>" + l.text + "</T><LOC>" + formatTriple(l.location) + "</LOC><ROT>" +
           formatTriple(l.rotation, 6) + "</ROT><SIZE>" + formatTriple(l.size) + "</SIZE><COLOR>" +
           formatTriple(l.colour, 3) + "</COLOR></TEXT>\n";
  }
  out += "</WORLD>\n";
  return out;
}

bool XglModel::save(const std::string& path) const {
  // Binary mode keeps "\n" untranslated, so the file matches text() byte for byte.
  std::ofstream file(path, std::ios::binary);
  if (!file) return false;
  const std::string content = text();
  file.write(content.data(), static_cast<std::streamsize>(content.size()));
  // This is false if either the open or the write failed.
  return static_cast<bool>(file);
}
