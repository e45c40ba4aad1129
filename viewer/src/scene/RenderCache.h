#pragma once
// The display lists of one shown board: wires, vias, pads and lands, models
// and glyphs, each kept for the object it draws and the render state it was
// compiled under, and compiled again as soon as that state differs, so every
// frame draws what the plain drawing would. The owner (the shown document)
// drops the cache with its board; every list goes with it.
//
// Drawing reaches the cache through its context (SceneContext::cache) rather
// than through the board data: data holds no GL state, and without a cache (a
// mesh, a test drawing one object) everything is simply drawn directly.

#include <cstddef>
#include <unordered_map>

#include "scene/SceneContext.h"

struct RenderSettings;

// What of the render settings, besides the mode, a cached drawing depends on,
// as bits: when they differ, the drawing is made again.
unsigned int renderStateFlags(const RenderSettings& settings);

// One cached display list and the render state it was compiled under.
struct CachedList {
  unsigned int id = 0;
  int mode = -1;
  unsigned int flags = 0;
};

// What part of an object a list holds.
enum class RenderPart : int {
  Geometry = 0,  // a wire's geometry
  Vias = 1,      // a signal's vias
  Copper = 2,    // an element's pads and lands
  Extras = 3,    // a board's pad outlines, copper polygons and silkscreen
  Model = 4,     // a model's geometry
  Net = 5,       // a net's tracks and vias
  Look = 8,      // Look + k: piece k of a board's look
  Glyph = 16,    // Glyph + k: object k of a font
};

// Which parts a cache keeps lists of.
enum class CachedParts {
  All,
  // Only what a frame draws many times (models, once per element, and
  // glyphs): for a single picture, where compiling a list of each wire or pad
  // would cost more than drawing it directly once.
  Shared,
};

class RenderCache {
 public:
  explicit RenderCache(CachedParts parts = CachedParts::All) : parts_(parts) {}
  // Releases every list.
  ~RenderCache();
  RenderCache(const RenderCache&) = delete;
  RenderCache& operator=(const RenderCache&) = delete;

  // The entry of part (plus offset) of owner, made empty on first use.
  CachedList& entry(const void* owner, RenderPart part, int offset = 0);
  // The entry when one was made, or none.
  const CachedList* find(const void* owner, RenderPart part, int offset = 0) const;
  // Number of display lists held.
  size_t listCount() const;
  // While held, no list is compiled: what has none yet is drawn directly
  // (lists already compiled are still called). A board's first frame is
  // drawn sooner so, its lists left to the next frame.
  void holdCompilation(bool hold) { held_ = hold; }

  // Draws emit through the entry of owner's part: the list is called when it
  // is current (compiled under the context's settings), else compiled from
  // emit first. A stale list is only rebuilt while rendering (not in feedback
  // or selection mode) outside any other list's compilation, and only while
  // the context's sink draws to OpenGL; otherwise emit draws the geometry
  // directly. A kept list (keep) is replayed whatever the
  // render state, once compiled: glyphs keep the look of their first drawing.
  // A part the cache does not keep is always drawn directly.
  template <typename Emit>
  void draw(const SceneContext& context, const void* owner, RenderPart part, int offset, const Emit& emit,
            bool keep = false) {
    if (!keeps(part)) {
      emit();
      return;
    }
    CachedList& list = entry(owner, part, offset);
    if (replay(context, list, keep)) return;
    const bool compiling = !held_ && beginCompile(context, list);
    emit();
    if (compiling) endCompile(list);
  }

 private:
  struct Key {
    const void* owner;
    int part;
    bool operator==(const Key& o) const { return owner == o.owner && part == o.part; }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };

  bool keeps(RenderPart part) const {
    return parts_ == CachedParts::All || part == RenderPart::Model || part >= RenderPart::Glyph;
  }
  // Calls list when it is current (or kept); false when it must be drawn anew.
  static bool replay(const SceneContext& context, const CachedList& list, bool keep);
  // Starts compiling list when that is allowed; false to draw directly.
  static bool beginCompile(const SceneContext& context, CachedList& list);
  static void endCompile(const CachedList& list);

  CachedParts parts_;
  bool held_ = false;
  std::unordered_map<Key, CachedList, KeyHash> lists_;
};

// Draws emit through the context's cache, or directly without one.
template <typename Emit>
void drawCached(const SceneContext& context, const void* owner, RenderPart part, int offset, const Emit& emit,
                bool keep = false) {
  if (context.cache)
    context.cache->draw(context, owner, part, offset, emit, keep);
  else
    emit();
}
