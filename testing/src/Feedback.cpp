#include "testing/Feedback.h"

#include <GL/gl.h>

namespace testing_support {

namespace {

// GL_3D_COLOR in RGBA mode: x, y, z and four colour values per vertex.
constexpr int kVertexFloats = 7;

FeedbackVertex readVertex(const std::vector<GLfloat>& buf, size_t& i) {
  FeedbackVertex v;
  v.x = buf[i];
  v.y = buf[i + 1];
  v.z = buf[i + 2];
  v.r = buf[i + 3];
  v.g = buf[i + 4];
  v.b = buf[i + 5];
  v.a = buf[i + 6];
  i += kVertexFloats;
  return v;
}

std::vector<FeedbackPrimitive> parse(const std::vector<GLfloat>& buf, size_t used) {
  std::vector<FeedbackPrimitive> out;
  size_t i = 0;
  while (i < used) {
    const int token = static_cast<int>(buf[i++]);
    FeedbackPrimitive p;
    int count = 0;
    switch (token) {
      case GL_POINT_TOKEN: p.kind = PrimitiveKind::Point; count = 1; break;
      case GL_LINE_TOKEN:
      case GL_LINE_RESET_TOKEN: p.kind = PrimitiveKind::Line; count = 2; break;
      case GL_POLYGON_TOKEN: p.kind = PrimitiveKind::Polygon; count = static_cast<int>(buf[i++]); break;
      case GL_BITMAP_TOKEN: p.kind = PrimitiveKind::Bitmap; count = 1; break;
      case GL_DRAW_PIXEL_TOKEN:
      case GL_COPY_PIXEL_TOKEN: p.kind = PrimitiveKind::Pixel; count = 1; break;
      case GL_PASS_THROUGH_TOKEN: i += 1; continue;
      default: return out;  // unknown token: stop rather than misread
    }
    for (int k = 0; k < count && i + kVertexFloats <= used; ++k) p.vertices.push_back(readVertex(buf, i));
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace

std::vector<FeedbackPrimitive> captureFeedback(const std::function<void()>& draw) {
  size_t size = 1 << 16;
  for (;;) {
    std::vector<GLfloat> buf(size);
    glFeedbackBuffer(static_cast<GLsizei>(size), GL_3D_COLOR, buf.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);
    if (used >= 0) return parse(buf, static_cast<size_t>(used));
    size *= 4;  // overflow: try again with a bigger buffer
  }
}

int countKind(const std::vector<FeedbackPrimitive>& prims, PrimitiveKind kind) {
  int n = 0;
  for (const auto& p : prims) n += p.kind == kind;
  return n;
}

}  // namespace testing_support
