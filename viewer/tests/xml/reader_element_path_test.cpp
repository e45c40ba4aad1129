/*
 * Tests ElementPath, a stack of element ids kept in at most MaxDepth stored slots, with every
 * unused slot holding the marker given to its constructor. Pushes beyond MaxDepth are only counted
 * in overflow. While any are counted the path is not tracked and endsWith fails on the stored ids,
 * and popping them restores the stored path unchanged. is compares the whole path, and endsWith
 * compares only the innermost two.
 */
#include <gtest/gtest.h>

#include "xml/ElementPath.h"

namespace {

// The slot marker; tests also pass it to is and endsWith to show that it never matches an open
// element.
constexpr int Empty = 6;

TEST(ElementPath, PushPopAndSlots) {
  ElementPath path(Empty);
  EXPECT_EQ(path.depth(), 0);
  EXPECT_EQ(path.top(), Empty);
  path.push(0);
  path.push(3);
  EXPECT_EQ(path.depth(), 2);
  EXPECT_EQ(path.at(0), 0);
  EXPECT_EQ(path.at(1), 3);
  EXPECT_EQ(path.at(2), Empty);
  path.pop();
  EXPECT_EQ(path.depth(), 1);
  EXPECT_EQ(path.at(1), Empty);  // a popped slot holds the marker again
  path.pop();
  path.pop();  // popping an empty path does nothing
  EXPECT_EQ(path.depth(), 0);
}

TEST(ElementPath, IsComparesTheWholePath) {
  ElementPath path(Empty);
  path.push(0);
  path.push(3);
  path.push(1);
  EXPECT_TRUE(path.is(0, 3, 1));
  EXPECT_FALSE(path.is(0, 3));     // a prefix is not the path
  EXPECT_FALSE(path.is(3, 1));     // nor a suffix
  EXPECT_FALSE(path.is(0, 3, 1, Empty));
  EXPECT_FALSE(path.is(0, 1, 3));  // order matters
}

TEST(ElementPath, EndsWithLooksAtTheLastTwo) {
  ElementPath path(Empty);
  path.push(1);
  EXPECT_FALSE(path.endsWith(Empty, 1));  // one open element is never enough
  EXPECT_FALSE(path.endsWith(1, Empty));
  path.push(16);
  EXPECT_TRUE(path.endsWith(1, 16));
  path.push(7);
  EXPECT_FALSE(path.endsWith(1, 16));
  EXPECT_TRUE(path.endsWith(16, 7));
}

TEST(ElementPath, DeepNestingStaysBalancedAndIsNotRead) {
  ElementPath path(Empty);
  for (int i = 0; i < ElementPath::MaxDepth; ++i) path.push(100 + i);
  EXPECT_EQ(path.depth(), ElementPath::MaxDepth);
  // The last two pushes are 100 + MaxDepth - 2 and 100 + MaxDepth - 1, so this expects MaxDepth to
  // be 32.
  EXPECT_TRUE(path.endsWith(130, 131));
  for (int i = 0; i < 10; ++i) path.push(1);  // beyond the tracked depth
  EXPECT_EQ(path.depth(), ElementPath::MaxDepth);
  EXPECT_EQ(path.overflow(), 10);
  EXPECT_FALSE(path.tracked());
  EXPECT_FALSE(path.endsWith(130, 131));  // the innermost element is not 131
  for (int i = 0; i < 10; ++i) path.pop();
  EXPECT_TRUE(path.tracked());
  EXPECT_TRUE(path.endsWith(130, 131));
  path.pop();
  EXPECT_EQ(path.depth(), ElementPath::MaxDepth - 1);
  EXPECT_EQ(path.top(), 130);
}

TEST(ElementPath, ClearEmptiesEverything) {
  // The marker is 0 here and 40 pushes overflow, so clear must reset both the slots and the
  // overflow count.
  ElementPath path(0);
  for (int i = 0; i < 40; ++i) path.push(5);
  path.clear();
  EXPECT_EQ(path.depth(), 0);
  EXPECT_EQ(path.overflow(), 0);
  for (int i = 0; i < ElementPath::MaxDepth; ++i) EXPECT_EQ(path.at(i), 0);
  path.push(1);
  EXPECT_TRUE(path.is(1));
}

}  // namespace
