#include "kicad/LargeArrayAllocator.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr size_t HugePage = size_t(2) << 20;

// Below this an array comes from the heap.
constexpr size_t LargeBytes = 2 * HugePage;

size_t roundedUp(size_t bytes) { return (bytes + HugePage - 1) / HugePage * HugePage; }

}  // namespace

void* allocateLargeArray(size_t bytes) {
  if (bytes < LargeBytes) {
    void* p = std::malloc(bytes ? bytes : 1);
    if (!p) throw std::bad_alloc();
    return p;
  }
  const size_t size = roundedUp(bytes);
  if (size < bytes || size + HugePage < size) throw std::bad_alloc();
  // Map one huge page more than needed, keep the aligned part, give back the rest.
  void* mapped = mmap(nullptr, size + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  char* const base = static_cast<char*>(mapped);
  char* const aligned = base + (HugePage - reinterpret_cast<uintptr_t>(base) % HugePage) % HugePage;
  if (aligned > base) munmap(base, static_cast<size_t>(aligned - base));
  char* const end = base + size + HugePage;
  if (end > aligned + size) munmap(aligned + size, static_cast<size_t>(end - (aligned + size)));
  madvise(aligned, size, MADV_HUGEPAGE);  // a hint: without huge pages the array works all the same
  return aligned;
}

void releaseLargeArray(void* p, size_t bytes) {
  if (!p) return;
  if (bytes < LargeBytes)
    std::free(p);
  else
    munmap(p, roundedUp(bytes));
}
