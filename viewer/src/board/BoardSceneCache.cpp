#include "board/BoardSceneCache.h"

#include <GL/gl.h>

#include "board/CXMLWorld.h"
#include "models/ModelLibrary.h"
#include "scene/GeometrySink.h"
#include "scene/ListCompilation.h"
#include "scene/RenderSettings.h"

namespace {

unsigned int currentFlags() {
  const RenderSettings& s = renderSettings;
  return (s.useColors ? 1u : 0u) | (s.drawEdges ? 2u : 0u) | (s.drawVertices ? 4u : 0u) | (s.flatShading ? 8u : 0u);
}

void release(CachedList& list) {
  if (list.id != 0 && glIsList(list.id)) glDeleteLists(list.id, 1);
  list.id = 0;
}

}  // namespace

BoardSceneCache::~BoardSceneCache() {
  for (CachedList& list : signalVias_) release(list);
  for (CachedList& list : elementCopper_) release(list);
  release(extras_);
}

BoardSceneCache* BoardSceneCache::of(CXMLWorld& world) {
  ModelLibrary* library = world.Library;
  if (!library) return nullptr;
  if (!library->SceneCache) library->SceneCache = new BoardSceneCache();
  return static_cast<BoardSceneCache*>(library->SceneCache);
}

CachedList& BoardSceneCache::slot(std::vector<CachedList>& table, unsigned int index) {
  if (index >= table.size()) table.resize(index + 1);
  return table[index];
}

void BoardSceneCache::draw(CachedList& list, const std::function<void()>& emit) {
  if (!sceneSink().drawsToGl()) {
    emit();
    return;
  }
  const unsigned int flags = currentFlags();
  const bool current = list.id != 0 && list.mode == renderSettings.renderMode && list.flags == flags && glIsList(list.id);
  if (current) {
    glCallList(list.id);
    return;
  }
  // Lists are compiled only while rendering: not while another list is being
  // compiled (lists do not nest), and not in feedback or selection mode, so
  // that a list never holds what those modes leave out. Such a draw emits the
  // geometry directly; the next rendered frame compiles the list.
  GLint renderMode = GL_RENDER;
  glGetIntegerv(GL_RENDER_MODE, &renderMode);
  if (renderMode != GL_RENDER || insideListCompilation()) {
    emit();
    return;
  }
  release(list);
  list.id = glGenLists(1);
  if (list.id == 0) {
    emit();
    return;
  }
  list.mode = renderSettings.renderMode;
  list.flags = flags;
  glNewList(list.id, GL_COMPILE);
  emit();
  glEndList();
  glCallList(list.id);
}
