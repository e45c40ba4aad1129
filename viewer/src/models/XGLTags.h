// The XGL element names the model reader knows and the ids it keeps in its
// element path.
#pragma once

#include <cstdint>

#include "xml/TagLookup.h"

namespace XGLTag {
enum : int32_t {
  Empty = 0,  // the path's empty marker; no name gives it
  World = 1,
  Object = 2,
  Mesh = 3,
  MeshRef = 4,
  P = 5,
  N = 6,
  F = 7,
  FV1 = 8,
  FV2 = 9,
  FV3 = 10,
  PRef = 11,
  NRef = 12,
  Transform = 13,
  Position = 14,
  Mat = 15,
  Amb = 16,
  Diff = 17,
  Spec = 18,
  Emiss = 19,
  Shine = 20,
  Alpha = 21,
  MatRef = 22,
  Text = 23,
  T = 24,
  Loc = 25,
  Rot = 26,
  Size = 27,
  Color = 28,
};
}  // namespace XGLTag

using XGLTagEntry = TagName;

// The tag table in table order, ended by an entry whose name is null.
extern const XGLTagEntry XGLTags[];

// Id of an element name in XGLTags (case-sensitive); XGLTag::Empty when the
// name is not there.
int32_t lookupXGLTag(const char* name);
