#pragma once
// An allocator for arrays of many megabytes that are filled once, front to
// back (the tokens of a whole file): such an array lies in memory the system
// may back with huge pages, so filling it takes a few page faults instead of
// one every 4 kB. Smaller arrays come from the ordinary heap.

#include <cstddef>

void* allocateLargeArray(size_t bytes);
void releaseLargeArray(void* p, size_t bytes);

template <class T>
struct LargeArrayAllocator {
  using value_type = T;
  LargeArrayAllocator() = default;
  template <class U>
  LargeArrayAllocator(const LargeArrayAllocator<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(allocateLargeArray(n * sizeof(T))); }
  void deallocate(T* p, size_t n) { releaseLargeArray(p, n * sizeof(T)); }
  bool operator==(const LargeArrayAllocator&) const { return true; }
  bool operator!=(const LargeArrayAllocator&) const { return false; }
};
