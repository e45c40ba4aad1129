// ElementPath: the ids of the currently open XML elements, outermost first,
// with the two path tests that the readers decide everything by.
//
// At most MaxDepth elements are tracked. Elements opened beyond that are only
// counted, so that their end tags keep the path balanced; while any such
// element is open the path tests fail, so nothing deeper is ever read.
#pragma once

#include <cstdint>

class ElementPath {
 public:
  static constexpr int MaxDepth = 32;

  explicit ElementPath(int32_t emptyMarker) : EmptyMarker(emptyMarker) { clear(); }

  // Opens an element with the given id.
  void push(int32_t id) {
    if (Depth < MaxDepth && Overflow == 0) {
      Slots[Depth++] = id;
    } else {
      ++Overflow;
    }
  }

  // Closes the innermost open element (nothing happens when none is open).
  void pop() {
    if (Overflow > 0) {
      --Overflow;
    } else if (Depth > 0) {
      Slots[--Depth] = EmptyMarker;
    }
  }

  // Empties the path.
  void clear() {
    for (int i = 0; i < MaxDepth; ++i) Slots[i] = EmptyMarker;
    Depth = 0;
    Overflow = 0;
  }

  // True when the path is exactly the given ids, outermost first.
  template <typename... Ids>
  bool is(Ids... ids) const {
    constexpr int n = static_cast<int>(sizeof...(Ids));
    static_assert(n >= 1 && n <= MaxDepth, "a path test names 1 to 32 elements");
    if (Depth != n || Overflow != 0) return false;
    const int32_t wanted[n] = {static_cast<int32_t>(ids)...};
    for (int i = 0; i < n; ++i)
      if (Slots[i] != wanted[i]) return false;
    return true;
  }

  // True when the innermost element is child and sits directly in parent.
  bool endsWith(int32_t parent, int32_t child) const {
    return Depth >= 2 && Overflow == 0 && Slots[Depth - 2] == parent && Slots[Depth - 1] == child;
  }

  // Number of tracked open elements (0..MaxDepth).
  int depth() const { return Depth; }
  // Number of open elements beyond the tracked ones.
  int overflow() const { return Overflow; }
  // True when the innermost open element is tracked by the path.
  bool tracked() const { return Overflow == 0; }
  // Id of tracked element i (0 = outermost); the empty marker beyond depth().
  int32_t at(int i) const { return (i >= 0 && i < MaxDepth) ? Slots[i] : EmptyMarker; }
  // Id of the innermost tracked element, or the empty marker when none.
  int32_t top() const { return Depth > 0 ? Slots[Depth - 1] : EmptyMarker; }
  int32_t emptyMarker() const { return EmptyMarker; }

 private:
  int32_t Slots[MaxDepth];
  int Depth = 0;
  int Overflow = 0;
  int32_t EmptyMarker;
};
