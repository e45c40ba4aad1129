// ResizeableArray: the growable array behind every list of the viewer's data.
// It stores values (pointers throughout this system) and never owns what the
// slots point to. Storage grows by doubling from a floor of 16 slots and, with
// AutoShrink, shrinks when less than half of it is in use.
#pragma once

#include <cstdint>
#include <utility>

#include "xml/Assertion.h"

template <typename T>
class ResizeableArray {
 public:
  ResizeableArray() = default;
  ~ResizeableArray() { release(); }

  ResizeableArray(const ResizeableArray&) = delete;
  ResizeableArray& operator=(const ResizeableArray&) = delete;
  ResizeableArray(ResizeableArray&& other) noexcept { swap(other); }
  ResizeableArray& operator=(ResizeableArray&& other) noexcept {
    if (this != &other) {
      release();
      swap(other);
    }
    return *this;
  }

  uint32_t count() const { return NumElements; }
  uint32_t capacity() const { return Capacity; }

  T& get(uint32_t i) {
    TARVIK_ASSERT(i < NumElements);
    return Data[i];
  }
  const T& get(uint32_t i) const {
    TARVIK_ASSERT(i < NumElements);
    return Data[i];
  }

  void set(uint32_t index, const T& value) {
    TARVIK_ASSERT(index < NumElements);
    Data[index] = value;
  }

  T& last() {
    TARVIK_ASSERT(NumElements != 0);
    return Data[NumElements - 1];
  }
  const T& last() const {
    TARVIK_ASSERT(NumElements != 0);
    return Data[NumElements - 1];
  }

  void append(const T& value) {
    // Fast path: a free slot where setCount would neither grow nor shrink.
    if (NumElements < Capacity && (!AutoShrink || Capacity <= 2ull * (NumElements + 1))) {
      Data[NumElements++] = value;
      return;
    }
    setCount(NumElements + 1);
    set(NumElements - 1, value);
  }

  // Changes the number of used slots; newly used slots are not initialised.
  void setCount(uint32_t n) {
    if (n < NumElements) NumElements = n;
    if (Capacity < n) {
      uint64_t c = 2ull * Capacity;
      if (c < 16) c = 16;
      while (c < n) c *= 2;
      resize(static_cast<uint32_t>(c < UINT32_MAX ? c : UINT32_MAX));
    } else if (AutoShrink && Capacity > 2ull * n) {
      uint64_t c = 16;
      while (c < n) c *= 2;
      resize(static_cast<uint32_t>(c));
    }
    NumElements = n;
  }

  // Changes the number of allocated slots, keeping the used ones in order.
  void resize(uint32_t newSize) {
    TARVIK_ASSERT(newSize >= NumElements);
    if (newSize == Capacity) return;
    Capacity = newSize;
    if (newSize == 0) {
      delete[] Data;
      Data = nullptr;
      return;
    }
    T* storage = new T[newSize];
    uint32_t keep = NumElements < newSize ? NumElements : newSize;
    for (uint32_t i = 0; i < keep; ++i) storage[i] = std::move(Data[i]);
    delete[] Data;
    Data = storage;
  }

  // Removes slot toRemove; the following slots move down by one.
  void remove(uint32_t toRemove) {
    TARVIK_ASSERT(toRemove < NumElements);
    for (uint32_t i = toRemove + 1; i < NumElements; ++i) Data[i - 1] = std::move(Data[i]);
    --NumElements;
    if (AutoShrink && Capacity > 2ull * NumElements) resize(NumElements > 16 ? NumElements : 16);
  }

  void removeLast() {
    TARVIK_ASSERT(NumElements > 0);
    remove(NumElements - 1);
  }

  // Frees the slot storage (not the pointees); the array is empty afterwards.
  void release() {
    delete[] Data;
    Data = nullptr;
    Capacity = 0;
    NumElements = 0;
  }

  // Slot storage for loops over the used slots; none while nothing is allocated.
  T* begin() { return Data; }
  T* end() { return Data + NumElements; }
  const T* begin() const { return Data; }
  const T* end() const { return Data + NumElements; }

  bool AutoShrink = true;

 private:
  void swap(ResizeableArray& other) noexcept {
    std::swap(Capacity, other.Capacity);
    std::swap(NumElements, other.NumElements);
    std::swap(Data, other.Data);
    std::swap(AutoShrink, other.AutoShrink);
  }

  uint32_t Capacity = 0;
  uint32_t NumElements = 0;
  T* Data = nullptr;
};
