#pragma once
// Display lists that keep the parts of the board scene which would otherwise
// be worked out again on every frame: each signal's vias and each element's
// pads and lands. A list is compiled under the render flags in force and
// compiled again as soon as they differ, so every frame draws what the plain
// drawing would; the highlight light stays outside the lists. The body is not
// kept: it is cheap to tessellate, and Mesa's selection and feedback modes
// fail on lists that mix the tessellator's fans with triangles.
// The cache lives in the board's model library and goes with the board.

#include <functional>
#include <vector>

#include "scene/DrawingCache.h"

class CXMLWorld;

// One cached display list and the render state it was compiled under.
struct CachedList {
  unsigned int id = 0;
  int mode = -1;
  unsigned int flags = 0;
};

class BoardSceneCache : public DrawingCache {
 public:
  ~BoardSceneCache() override;

  // The cache of world's board, created on first use; none without a library.
  static BoardSceneCache* of(CXMLWorld& world);

  // Draws list, first compiling it from emit when it is missing or was
  // compiled under other render flags. A stale list is only rebuilt while
  // rendering outside any other list's compilation; otherwise emit draws the
  // geometry directly.
  static void draw(CachedList& list, const std::function<void()>& emit);

  // The entry for slot index of a table, grown as needed.
  CachedList& signalVias(unsigned int index) { return slot(signalVias_, index); }
  CachedList& elementCopper(unsigned int index) { return slot(elementCopper_, index); }
  // The board's extras: pad outlines, copper polygons and silkscreen.
  CachedList& extras() { return extras_; }

 private:
  static CachedList& slot(std::vector<CachedList>& table, unsigned int index);

  std::vector<CachedList> signalVias_;
  std::vector<CachedList> elementCopper_;
  CachedList extras_;
};
