/*
 * Encodes a model into the cache's byte layout and decodes it back. The layout is a magic, the
 * format version, a byte-order mark, the key, the mesh count and bounds, then each mesh's
 * material, positions and normals. An XXH3 64-bit checksum of everything before it closes the
 * entry. decodeModel checks that checksum first; decodeBody then walks the body with Reader, whose
 * reads fail instead of passing the end, and refuses any entry that differs from this layout.
 */
#include "modelcache/ModelCodec.h"

#include <xxhash.h>

#include <cstdint>
#include <cstring>

namespace modelcache {

namespace {

const char Magic[8] = {'T', '3', 'D', 'M', 'E', 'S', 'H', '\n'};
constexpr uint32_t FormatVersion = 1;
// Written in the machine's own order; on a machine of the other order it reads back as 0x04030201
// and the entry is refused.
constexpr uint32_t ByteOrder = 0x01020304;  // read back differently on a machine of the other byte order
constexpr size_t MaterialFloats = 12;

template <typename T>
void put(std::string& out, const T& value) {
  // The value's bytes are written as they lie in memory, in native order and representation.
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void putFloats(std::string& out, const std::vector<float>& values) {
  // The count is the number of floats, not bytes, stored as 64 bits.
  put<uint64_t>(out, values.size());
  if (!values.empty()) out.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(float));
}

// Reads fixed-size values from the front of the bytes, refusing to pass their end.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : Bytes(bytes) {}

  template <typename T>
  bool get(T& value) {
    // At never exceeds the size, so the remaining byte count cannot wrap, and the comparison
    // avoids adding to At before the check.
    if (Bytes.size() - At < sizeof value) return false;
    std::memcpy(&value, Bytes.data() + At, sizeof value);
    At += sizeof value;
    return true;
  }
  bool getFloats(std::vector<float>& values, size_t count) {
    // The remaining bytes are divided rather than count multiplied, so a huge count from a damaged
    // entry cannot overflow; with 10 bytes left, at most 2 floats pass.
    if ((Bytes.size() - At) / sizeof(float) < count) return false;
    values.resize(count);
    if (count) std::memcpy(values.data(), Bytes.data() + At, count * sizeof(float));
    At += count * sizeof(float);
    return true;
  }
  bool getText(std::string& text, size_t length) {
    if (Bytes.size() - At < length) return false;
    text.assign(Bytes.data() + At, length);
    At += length;
    return true;
  }
  size_t left() const { return Bytes.size() - At; }

 private:
  std::string_view Bytes;
  size_t At = 0;
};

void putMaterial(std::string& out, const vrml::Material& m) {
  const float values[MaterialFloats] = {m.Diffuse[0],  m.Diffuse[1],  m.Diffuse[2],  m.Specular[0],
                                        m.Specular[1], m.Specular[2], m.Emissive[0], m.Emissive[1],
                                        m.Emissive[2], m.Ambient,     m.Shininess,   m.Transparency};
  for (float v : values) put(out, v);
}

bool getMaterial(Reader& in, vrml::Material& m) {
  float v[MaterialFloats];
  for (float& value : v)
    if (!in.get(value)) return false;
  // The order must match putMaterial: diffuse, specular and emissive triples, then ambient,
  // shininess and transparency.
  for (int k = 0; k < 3; ++k) m.Diffuse[k] = v[k], m.Specular[k] = v[3 + k], m.Emissive[k] = v[6 + k];
  m.Ambient = v[9], m.Shininess = v[10], m.Transparency = v[11];
  return true;
}

Result<vrml::Model> decodeBody(Reader& in, const std::string& key) {
  const Status damaged = Status::failure("damaged");
  char magic[sizeof Magic];
  for (char& c : magic)
    if (!in.get(c)) return damaged;
  uint32_t version = 0, order = 0, keyLength = 0, meshes = 0;
  if (std::memcmp(magic, Magic, sizeof Magic) != 0) return Status::failure("not a model cache entry");
  if (!in.get(version) || version != FormatVersion || !in.get(order) || order != ByteOrder)
    return Status::failure("of another format version or machine");
  std::string storedKey;
  if (!in.get(keyLength) || !in.getText(storedKey, keyLength)) return damaged;
  if (storedKey != key) return Status::failure("stored under another key");
  vrml::Model model;
  if (!in.get(meshes)) return damaged;
  for (int a = 0; a < 3; ++a)
    if (!in.get(model.Min[a])) return damaged;
  for (int a = 0; a < 3; ++a)
    if (!in.get(model.Max[a])) return damaged;
  // Each mesh takes at least its material and two counts.
  if (meshes > in.left() / (MaterialFloats * sizeof(float) + 2 * sizeof(uint64_t))) return damaged;
  model.Meshes.resize(meshes);
  for (vrml::Mesh& mesh : model.Meshes) {
    uint64_t positions = 0, normals = 0;
    // Positions must form whole triangles of three 3-float points (a multiple of 9), and normals
    // are either absent or one value per position value.
    if (!getMaterial(in, mesh.Surface) || !in.get(positions) || positions % 9 != 0 ||
        !in.getFloats(mesh.Positions, positions) || !in.get(normals) || (normals != 0 && normals != positions) ||
        !in.getFloats(mesh.Normals, normals))
      return damaged;
  }
  // Bytes left over mean the entry does not have the layout that encodeModel writes.
  if (in.left() != 0) return damaged;
  return model;
}

}  // namespace

std::string encodeModel(const std::string& key, const vrml::Model& model) {
  std::string out(Magic, sizeof Magic);
  put(out, FormatVersion);
  put(out, ByteOrder);
  // The key length is stored in 32 bits, ahead of the key's bytes.
  put<uint32_t>(out, static_cast<uint32_t>(key.size()));
  out += key;
  put<uint32_t>(out, static_cast<uint32_t>(model.Meshes.size()));
  for (float v : model.Min) put(out, v);
  for (float v : model.Max) put(out, v);
  for (const vrml::Mesh& mesh : model.Meshes) {
    putMaterial(out, mesh.Surface);
    putFloats(out, mesh.Positions);
    // Normals that do not match the positions in size are stored as none, the only other form that
    // decodeBody accepts.
    putFloats(out, mesh.Normals.size() == mesh.Positions.size() ? mesh.Normals : std::vector<float>());
  }
  put<uint64_t>(out, XXH3_64bits(out.data(), out.size()));
  return out;
}

Result<vrml::Model> decodeModel(std::string_view bytes, const std::string& key) {
  uint64_t checksum = 0;
  // An entry shorter than the checksum cannot hold one.
  if (bytes.size() < sizeof checksum) return Status::failure("damaged");
  const std::string_view body = bytes.substr(0, bytes.size() - sizeof checksum);
  std::memcpy(&checksum, bytes.data() + body.size(), sizeof checksum);
  if (checksum != XXH3_64bits(body.data(), body.size())) return Status::failure("damaged (its checksum differs)");
  Reader in(body);
  return decodeBody(in, key);
}

}  // namespace modelcache
