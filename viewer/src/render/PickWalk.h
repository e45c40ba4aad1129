#pragma once
// Reads the nearest hit out of an OpenGL selection buffer.

#include <cstdint>

// Walks `hits` records (names count, min depth, max depth, names...) in
// buffer[0..size). The record with the smallest minimum depth wins, the first
// of equals; its first name is stored in name. Records without names are
// passed over. A negative hit count (the buffer overflowed) and records that
// run past the end of the buffer are not walked. Returns whether a name was
// found.
bool nearestHitName(const uint32_t* buffer, int size, int hits, uint32_t& name);
