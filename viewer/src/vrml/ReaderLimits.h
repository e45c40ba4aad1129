#pragma once
// Bounds shared by both VRML versions' readers.

namespace vrml {

// Nested nodes deeper than this are refused: no real model comes close.
constexpr int MaxDepth = 100;

}  // namespace vrml
