#include "scene/RenderCache.h"

#include <algorithm>

#include <GL/gl.h>

#include <functional>

#include "scene/GeometrySink.h"
#include "scene/ListCompilation.h"
#include "scene/RenderSettings.h"

unsigned int renderStateFlags(const RenderSettings& s) {
  // A board's look holds the body in the board alpha and the mask and
  // silkscreen and texts only when shown: those count as well.
  const unsigned int alpha = static_cast<unsigned int>(std::clamp(s.boardAlpha, 0.0f, 1.0f) * 255.0f + 0.5f);
  return (s.useColors ? 1u : 0u) | (s.drawEdges ? 2u : 0u) | (s.drawVertices ? 4u : 0u) | (s.flatShading ? 8u : 0u) |
         (s.showMask ? 16u : 0u) | (s.showSilkscreen ? 32u : 0u) | (s.showTexts ? 64u : 0u) | alpha << 8;
}

namespace {

void release(CachedList& list) {
  if (list.id != 0 && glIsList(list.id)) glDeleteLists(list.id, 1);
  list.id = 0;
}

}  // namespace

size_t RenderCache::KeyHash::operator()(const Key& k) const {
  return std::hash<const void*>()(k.owner) * 31u + static_cast<size_t>(k.part);
}

RenderCache::~RenderCache() {
  for (auto& item : lists_) release(item.second);
}

CachedList& RenderCache::entry(const void* owner, RenderPart part, int offset) {
  return lists_[Key{owner, static_cast<int>(part) + offset}];
}

const CachedList* RenderCache::find(const void* owner, RenderPart part, int offset) const {
  auto found = lists_.find(Key{owner, static_cast<int>(part) + offset});
  return found == lists_.end() ? nullptr : &found->second;
}

size_t RenderCache::listCount() const {
  size_t n = 0;
  for (const auto& item : lists_)
    if (item.second.id != 0) ++n;
  return n;
}

bool RenderCache::replay(const SceneContext& context, const CachedList& list, bool keep) {
  if (!context.sink.drawsToGl() || list.id == 0) return false;
  const RenderSettings& settings = context.settings;
  if (!keep && (list.mode != settings.renderMode || list.flags != renderStateFlags(settings))) return false;
  if (!glIsList(list.id)) return false;
  glCallList(list.id);
  return true;
}

bool RenderCache::beginCompile(const SceneContext& context, CachedList& list) {
  // Lists are compiled only while rendering: not while another list is being
  // compiled (lists do not nest), and not in feedback or selection mode, so
  // that a list never holds what those modes leave out. Such a draw emits the
  // geometry directly; the next rendered frame compiles the list.
  if (!context.sink.drawsToGl() || insideListCompilation()) return false;
  GLint renderMode = GL_RENDER;
  glGetIntegerv(GL_RENDER_MODE, &renderMode);
  if (renderMode != GL_RENDER) return false;
  release(list);
  list.id = glGenLists(1);
  if (list.id == 0) return false;
  list.mode = context.settings.renderMode;
  list.flags = renderStateFlags(context.settings);
  glNewList(list.id, GL_COMPILE);
  return true;
}

void RenderCache::endCompile(const CachedList& list) {
  glEndList();
  glCallList(list.id);
}
