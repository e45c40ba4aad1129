#include "models/XGLTags.h"

#include "xml/TagLookup.h"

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

int32_t lookupXGLTag(const char* name) {
  static const TagLookup lookup(XGLTags, XGLTag::Empty);
  return lookup.find(name);
}
