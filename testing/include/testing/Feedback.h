#pragma once
// Captures what a drawing call emits, through OpenGL feedback mode
// (GL_3D_COLOR): every point, line and polygon with window coordinates and
// RGBA colours after clipping.

#include <functional>
#include <vector>

namespace testing_support {

struct FeedbackVertex {
  float x = 0, y = 0, z = 0;
  float r = 0, g = 0, b = 0, a = 0;
};

enum class PrimitiveKind { Point, Line, Polygon, Bitmap, Pixel };

struct FeedbackPrimitive {
  PrimitiveKind kind = PrimitiveKind::Point;
  std::vector<FeedbackVertex> vertices;
};

// Runs draw in feedback mode and returns the primitives it emitted.
// Feedback must be called with a current context; the buffer grows until the
// whole output fits.
std::vector<FeedbackPrimitive> captureFeedback(const std::function<void()>& draw);

// Counts primitives of one kind.
int countKind(const std::vector<FeedbackPrimitive>& prims, PrimitiveKind kind);

}  // namespace testing_support
