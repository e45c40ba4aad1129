#pragma once
// Drawing resources (display lists) that belong to one loaded board and are
// released together with it. The board scene keeps its concrete cache behind
// this base so that the owner need not know what it holds.

class DrawingCache {
 public:
  DrawingCache() = default;
  virtual ~DrawingCache() = default;
  DrawingCache(const DrawingCache&) = delete;
  DrawingCache& operator=(const DrawingCache&) = delete;
};
