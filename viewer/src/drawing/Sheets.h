#pragma once
// Flat sheets of triangles at one height: board faces, copper, mask and
// silkscreen.

#include <vector>

struct SceneContext;

// Draws the triangles xy (x, y pairs, counter-clockwise seen from above) at
// height z, facing up, or turned to face down when `down`. Outside the shaded
// render modes each triangle becomes its points or edges.
void drawSheet(const SceneContext& context, const std::vector<float>& xy, double z, bool down);
