#include "models/XGLTags.h"

#include <cstddef>
#include <vector>

const XGLTagEntry XGLTags[] = {
    {"WORLD", XGLTag::World},
    {"OBJECT", XGLTag::Object},
    {"MESH", XGLTag::Mesh},
    {"P", XGLTag::P},
    {"N", XGLTag::N},
    {"F", XGLTag::F},
    {"MESHREF", XGLTag::MeshRef},
    {"FV1", XGLTag::FV1},
    {"FV2", XGLTag::FV2},
    {"FV3", XGLTag::FV3},
    {"PREF", XGLTag::PRef},
    {"NREF", XGLTag::NRef},
    {"TRANSFORM", XGLTag::Transform},
    {"POSITION", XGLTag::Position},
    {"MAT", XGLTag::Mat},
    {"AMB", XGLTag::Amb},
    {"DIFF", XGLTag::Diff},
    {"SPEC", XGLTag::Spec},
    {"EMISS", XGLTag::Emiss},
    {"SHINE", XGLTag::Shine},
    {"ALPHA", XGLTag::Alpha},
    {"MATREF", XGLTag::MatRef},
    {"TEXT", XGLTag::Text},
    {"T", XGLTag::T},
    {"LOC", XGLTag::Loc},
    {"ROT", XGLTag::Rot},
    {"SIZE", XGLTag::Size},
    {"COLOR", XGLTag::Color},
    {nullptr, XGLTag::Empty},
};

namespace {

// XGLTags grouped by the first byte of the name, each group in table order, so
// that a lookup compares the name only with the few entries that can match.
class TagIndex {
 public:
  TagIndex() {
    size_t count = 0;
    while (XGLTags[count].Name) ++count;
    Entries.reserve(count);
    for (int byte = 0; byte < 256; ++byte) {
      Start[byte] = Entries.size();
      for (size_t i = 0; i < count; ++i)
        if (static_cast<unsigned char>(XGLTags[i].Name[0]) == byte) Entries.push_back(&XGLTags[i]);
    }
    Start[256] = Entries.size();
  }

  int32_t find(const char* name) const {
    const unsigned char first = static_cast<unsigned char>(name[0]);
    for (size_t i = Start[first]; i < Start[first + 1]; ++i) {
      // The first bytes are equal; compare the rest in place (names are short).
      const char* a = Entries[i]->Name + 1;
      const char* b = name + 1;
      while (*a && *a == *b) {
        ++a;
        ++b;
      }
      if (*a == *b) return Entries[i]->Id;
    }
    return XGLTag::Empty;
  }

 private:
  std::vector<const XGLTagEntry*> Entries;
  size_t Start[257];
};

const TagIndex Index;

}  // namespace

int32_t lookupXGLTag(const char* name) {
  // An empty name (expat never reports one) matches nothing; the test keeps
  // name + 1 inside the string.
  if (!name[0]) return XGLTag::Empty;
  return Index.find(name);
}
