/*
 * Tests ResizeableArray, which holds count elements in capacity slots. An array that is full grows
 * to 16 slots first, then doubles. With AutoShrink, which is on by default, setCount and remove
 * give storage back by different rules, and neither goes below 16 slots. resize sets the capacity
 * exactly and release frees everything. Broken index and size preconditions end the program
 * through assert.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "xml/ResizeableArray.h"

namespace {

using Array = ResizeableArray<int*>;

// Targets for the stored pointers, so each element is checked by identity.
int Values[200];

// Fills an array with n elements pointing at Values[0..n-1].
void fill(Array& array, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) array.append(&Values[i]);
}

TEST(ResizeableArray, NewArrayAllocatesNothing) {
  Array array;
  EXPECT_EQ(array.count(), 0u);
  EXPECT_EQ(array.capacity(), 0u);
  EXPECT_EQ(array.begin(), nullptr);
  EXPECT_TRUE(array.AutoShrink);
}

TEST(ResizeableArray, AppendGrowsByDoublingFromSixteen) {
  struct Case {
    uint32_t appended;
    uint32_t capacity;
  };
  // 16 appends fit the first allocation; the 17th doubles it to 32, the 33rd to 64 and the 65th to
  // 128.
  const Case cases[] = {{1, 16}, {16, 16}, {17, 32}, {32, 32}, {33, 64}, {65, 128}};
  for (const Case& c : cases) {
    Array array;
    fill(array, c.appended);
    EXPECT_EQ(array.count(), c.appended);
    EXPECT_EQ(array.capacity(), c.capacity) << c.appended << " appended";
    for (uint32_t i = 0; i < c.appended; ++i) ASSERT_EQ(array.get(i), &Values[i]);
    EXPECT_EQ(array.last(), &Values[c.appended - 1]);
  }
}

TEST(ResizeableArray, SetCountShrinksOnlyBelowHalf) {
  struct Case {
    uint32_t count;
    uint32_t capacity;
  };
  // From 64 elements in 64 slots.
  const Case cases[] = {{5, 16}, {20, 32}, {40, 64}, {32, 64}, {0, 16}, {64, 64}, {100, 128}};
  for (const Case& c : cases) {
    Array array;
    fill(array, 64);
    ASSERT_EQ(array.capacity(), 64u);
    // setCount shrinks only when the count falls below half the capacity, so 32 of 64 keeps 64; it
    // then shrinks to the smallest doubling of 16 that holds the count, so 20 gives 32 and 5 or 0
    // give 16, while 100 grows by doubling to 128.
    array.setCount(c.count);
    EXPECT_EQ(array.count(), c.count);
    EXPECT_EQ(array.capacity(), c.capacity) << "setCount(" << c.count << ")";
    // fill set only the first 64 elements, so the slots added by growing to 100 are not compared.
    uint32_t kept = c.count < 64 ? c.count : 64;
    for (uint32_t i = 0; i < kept; ++i) ASSERT_EQ(array.get(i), &Values[i]);
  }
}

TEST(ResizeableArray, SetCountWithoutAutoShrinkKeepsStorage) {
  Array array;
  array.AutoShrink = false;
  fill(array, 64);
  array.setCount(5);
  EXPECT_EQ(array.capacity(), 64u);
  array.remove(0);
  EXPECT_EQ(array.capacity(), 64u);
  EXPECT_EQ(array.get(0), &Values[1]);
}

TEST(ResizeableArray, RemoveKeepsOrderAndShrinksToTheCount) {
  Array array;
  fill(array, 32);
  // resize changes only the capacity, leaving 32 elements in 64 slots.
  array.resize(64);
  array.remove(3);
  EXPECT_EQ(array.count(), 31u);
  EXPECT_EQ(array.capacity(), 31u);  // 64 > 62
  // remove shifts the later elements down, so their order is kept.
  for (uint32_t i = 0; i < 31; ++i) ASSERT_EQ(array.get(i), &Values[i < 3 ? i : i + 1]);

  array.append(&Values[100]);  // 31 in 31 slots: doubles
  EXPECT_EQ(array.capacity(), 62u);
  EXPECT_EQ(array.count(), 32u);
  EXPECT_EQ(array.last(), &Values[100]);
}

TEST(ResizeableArray, RemoveAtHalfKeepsStorage) {
  Array array;
  fill(array, 33);
  ASSERT_EQ(array.capacity(), 64u);
  // remove shrinks only when the capacity is more than twice the count, and then shrinks to the
  // count itself.
  array.remove(32);
  EXPECT_EQ(array.count(), 32u);
  EXPECT_EQ(array.capacity(), 64u);  // 64 is not above 64
}

TEST(ResizeableArray, RemovingTheOnlyElementLeavesSixteenSlots) {
  Array array;
  array.append(&Values[0]);
  // The 16-slot floor holds even when no elements are left.
  array.remove(0);
  EXPECT_EQ(array.count(), 0u);
  EXPECT_EQ(array.capacity(), 16u);
}

TEST(ResizeableArray, RemoveBelowSixteenKeepsTheFloor) {
  Array array;
  fill(array, 40);  // 64 slots
  // By the remove rule, 31 elements in 64 slots drop to 31 slots, and 15 in 31 drop to the 16-slot
  // floor, which the last removals keep.
  for (int i = 0; i < 30; ++i) array.removeLast();
  EXPECT_EQ(array.count(), 10u);
  EXPECT_EQ(array.capacity(), 16u);
  EXPECT_EQ(array.last(), &Values[9]);
}

TEST(ResizeableArray, SetAndResize) {
  Array array;
  fill(array, 3);
  array.set(1, &Values[50]);
  EXPECT_EQ(array.get(1), &Values[50]);
  array.resize(3);
  EXPECT_EQ(array.capacity(), 3u);
  EXPECT_EQ(array.get(2), &Values[2]);
  array.setCount(0);
  // resize(0) on an empty array frees the storage, so begin is null again.
  array.resize(0);
  EXPECT_EQ(array.capacity(), 0u);
  EXPECT_EQ(array.begin(), nullptr);
}

TEST(ResizeableArray, ReleaseFreesStorage) {
  Array array;
  fill(array, 20);
  // release empties the array and frees its storage, and the next append starts again from 16
  // slots.
  array.release();
  EXPECT_EQ(array.count(), 0u);
  EXPECT_EQ(array.capacity(), 0u);
  array.append(&Values[7]);
  EXPECT_EQ(array.capacity(), 16u);
  EXPECT_EQ(array.get(0), &Values[7]);
}

TEST(ResizeableArray, MoveTakesTheStorage) {
  Array a;
  fill(a, 5);
  Array b(std::move(a));
  EXPECT_EQ(b.count(), 5u);
  EXPECT_EQ(a.count(), 0u);
  EXPECT_EQ(b.get(4), &Values[4]);
}

using ResizeableArrayDeathTest = ::testing::Test;

TEST_F(ResizeableArrayDeathTest, BrokenPreconditionsEndTheProgram) {
  // The threadsafe style runs the binary again in a child process for each death statement; each
  // regex matches the standard assert failure text, which needs asserts compiled in.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Array empty;
  EXPECT_DEATH(empty.get(0), "ResizeableArray.*Assertion `i < NumElements' failed");
  EXPECT_DEATH(empty.last(), "ResizeableArray.*Assertion `NumElements != 0' failed");
  EXPECT_DEATH(empty.removeLast(), "ResizeableArray.*Assertion `NumElements > 0' failed");
  Array three;
  fill(three, 3);
  EXPECT_DEATH(three.get(3), "ResizeableArray.*Assertion `i < NumElements' failed");
  EXPECT_DEATH(three.set(3, nullptr), "ResizeableArray.*Assertion `index < NumElements' failed");
  EXPECT_DEATH(three.remove(3), "ResizeableArray.*Assertion `toRemove < NumElements' failed");
  EXPECT_DEATH(three.resize(2), "ResizeableArray.*Assertion `newSize >= NumElements' failed");
}

}  // namespace
