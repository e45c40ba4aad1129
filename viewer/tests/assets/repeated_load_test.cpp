// Loading and drawing the bundled board over and over must not grow the heap:
// every load replaces the board, its models, the glyphs and their display
// lists, and whatever a load leaves behind adds up here.

#include <GL/gl.h>
#include <malloc.h>

#include <cstdio>

#include "asset_fixture.h"
#include "drawing/BoardDocument.h"
#include "testing/GlContext.h"

#ifdef __SANITIZE_ADDRESS__
// AddressSanitizer's own allocator keeps the count (malloc's statistics do not).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace asset_test {
namespace {

// Bytes the program has allocated and not freed.
size_t heapInUse() {
#ifdef __SANITIZE_ADDRESS__
  return __sanitizer_get_current_allocated_bytes();
#else
  // Blocks in the arena and blocks mapped on their own: glibc moves its mmap
  // threshold as large blocks come and go, so either figure alone can shift
  // while the total stays put.
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

class RepeatedLoadTest : public AssetTest {
 protected:
  void SetUp() override { ASSERT_TRUE(testing_support::ensureGlContext(64, 64)) << "no X display for the GL context"; }
};

TEST_F(RepeatedLoadTest, ThousandLoadsOfTheBundledBoardKeepTheHeapFlat) {
#ifdef __SANITIZE_ADDRESS__
  const int loads = 60;  // ten times slower; the sanitizer build also checks every block at exit
#else
  const int loads = 1000;
#endif
  const int warmUp = 20;
  BoardDocument document;
  size_t settled = 0;
  for (int i = 0; i < loads; ++i) {
    ASSERT_EQ(document.load((assetDir() + "/intro.xml").c_str()), 0);
    // Drawing loads every model and builds the board's display lists.
    document.draw();
    glFinish();
    if (i == warmUp - 1) settled = heapInUse();
  }
  const size_t after = heapInUse();
  std::printf("heap in use after %d loads: %zu bytes; after %d: %zu bytes\n", warmUp, settled, loads, after);
  EXPECT_LE(after, settled + 512 * 1024) << "the heap grew by " << (after - settled) << " bytes over "
                                          << (loads - warmUp) << " loads";
}

}  // namespace
}  // namespace asset_test
