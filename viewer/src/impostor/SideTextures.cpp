#include "impostor/SideTextures.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstring>

#include "scene/ListCompilation.h"
#include "units/Units.h"

namespace {

// Framebuffer objects: core since GL 3.0, in the compatibility context too,
// or through the ARB extension of older contexts.
bool haveFramebuffers() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (version && version[0] >= '3' && version[0] <= '9') return true;
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  return extensions && std::strstr(extensions, "GL_ARB_framebuffer_object");
}

// The longest texture side this GL renders into.
int largestTarget() {
  GLint texture = 0, renderbuffer = 0, viewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  return std::min({kLongestTexture, static_cast<int>(texture), static_cast<int>(renderbuffer),
                   static_cast<int>(viewport[0]), static_cast<int>(viewport[1])});
}

// Renders one side into texture through the framebuffer bound; false when
// the framebuffer cannot take it.
bool renderSide(GLuint texture, const TexturePlan& plan, bool back,
                const std::function<void(bool back)>& drawSide) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, plan.width, plan.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    return false;
  }
  glViewport(0, 0, plan.width, plan.height);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(plan.area.minX, plan.area.maxX, plan.area.minY, plan.area.maxY, -1e4, 1e4);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  drawSide(back);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  // Mipmaps: the picture stays smooth when the board is small on the screen.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

}  // namespace

SideTextures::~SideTextures() { release(); }

void SideTextures::release() {
  for (GLuint& t : textures_)
    if (t != 0) {
      glDeleteTextures(1, &t);
      t = 0;
    }
  made_ = false;
  tried_ = false;
  asked_ = false;
  plan_ = TexturePlan{};
}

bool SideTextures::make(const SideTextureKey& key, const PlanRect& bounds,
                        const std::function<void(bool back)>& drawSide) {
  const bool asked = asked_;
  release();
  asked_ = asked;
  // Not now (a list being compiled, a pick pass): tried again later.
  if (insideListCompilation()) return false;
  GLint renderMode = GL_RENDER;
  glGetIntegerv(GL_RENDER_MODE, &renderMode);
  if (renderMode != GL_RENDER) return false;
  // Not for this key at all.
  tried_ = true;
  key_ = key;
  if (!haveFramebuffers()) return false;
  const TexturePlan plan = planTexture(bounds, kTexelsPerMm / units::kSceneUnitsPerMm, largestTarget());
  if (plan.width == 0) return false;

  // Errors raised before are not this make's.
  for (int k = 0; k < 16 && glGetError() != GL_NO_ERROR; ++k) {
  }
  GLint framebuffer = 0, texture = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  // Sheets in their own colours, blended in order, alpha adding up as
  // coverage: over a clear start that leaves premultiplied colour.
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_ALPHA_TEST);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glGenTextures(2, textures_);
  bool complete = fbo != 0;
  for (int side = 0; side < 2 && complete; ++side) {
    complete = renderSide(textures_[side], plan, side == 1, drawSide);
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    complete = complete && width == plan.width;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
  glDeleteFramebuffers(1, &fbo);

  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
  if (!complete || glGetError() != GL_NO_ERROR) {
    release();
    tried_ = true;
    key_ = key;
    return false;
  }
  made_ = true;
  plan_ = plan;
  return true;
}

void SideTextures::draw(bool back, double z) const {
  if (!made_) return;
  GLint texture = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, textures_[back ? 1 : 0]);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  // Premultiplied colour: the lit white scales it as it would each sheet.
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Openings leave the depth as it was: what lies behind them shows.
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.0f);
  glColor4f(1, 1, 1, 1);
  const PlanRect& a = plan_.area;
  const double xs[4] = {a.minX, a.maxX, a.maxX, a.minX};
  const double ys[4] = {a.minY, a.minY, a.maxY, a.maxY};
  glBegin(GL_QUADS);
  glNormal3d(0, 0, back ? -1 : 1);
  for (int k = 0; k < 4; ++k) {
    // Turned to face down on the back.
    const int i = back ? 3 - k : k;
    glTexCoord2d(i == 1 || i == 2 ? 1 : 0, i >= 2 ? 1 : 0);
    glVertex3d(xs[i], ys[i], z);
  }
  glEnd();
  glPopAttrib();
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
}
