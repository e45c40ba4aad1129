#include "render/FrameRenderer.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include "drawing/BoardDocument.h"
#include "drawing/BoardScene.h"
#include "detail/PartSight.h"
#include "picking/PartPicker.h"
#include "render/PickWalk.h"
#include "scene/ColumnMatrix.h"
#include "scene/RenderSettings.h"

namespace {

void applyPerspective(int width, int height) {
  gluPerspective(FrameRenderer::kFieldOfView, static_cast<double>(width) / static_cast<double>(height),
                 FrameRenderer::kNear, FrameRenderer::kFar);
}

}  // namespace

void FrameRenderer::initGL() {
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_DEPTH_TEST);
  glShadeModel(GL_SMOOTH);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_NORMALIZE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

  const GLfloat mainAmbient[] = {0, 0, 0, 1};
  const GLfloat mainDiffuse[] = {0.8f, 0.8f, 0.8f, 0.1f};
  const GLfloat mainSpecular[] = {0, 0, 0.01f, 0};
  glLightfv(GL_LIGHT1, GL_AMBIENT, mainAmbient);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, mainDiffuse);
  glLightfv(GL_LIGHT1, GL_SPECULAR, mainSpecular);
  glEnable(GL_LIGHT1);

  const GLfloat highAmbient[] = {0, 0, 1, 1};
  const GLfloat highDiffuse[] = {1, 1, 0, 1};
  const GLfloat highSpecular[] = {0, 0, 0.01f, 0};
  const GLfloat highDirection[] = {0.01f, 0.01f, -1};
  glLightfv(GL_LIGHT2, GL_AMBIENT, highAmbient);
  glLightfv(GL_LIGHT2, GL_DIFFUSE, highDiffuse);
  glLightfv(GL_LIGHT2, GL_SPECULAR, highSpecular);
  glLightf(GL_LIGHT2, GL_SPOT_CUTOFF, 1.0f);
  glLightf(GL_LIGHT2, GL_SPOT_EXPONENT, 96.0f);
  glLightfv(GL_LIGHT2, GL_SPOT_DIRECTION, highDirection);
  ready_ = true;
}

void FrameRenderer::resize(int width, int height) {
  width_ = width;
  height_ = height;
  glViewport(0, 0, width, height);
  if (height > 0) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    applyPerspective(width, height);
  }
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void FrameRenderer::setFrameState() const {
  glEnable(GL_BLEND);
  // Alpha adds up as coverage, so a board drawn over a transparent background
  // keeps its own alpha in a picture.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_NORMALIZE);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

template <typename PlaceCamera>
void FrameRenderer::beginWith(const RenderSettings& settings, PlaceCamera placeCamera) {
  if (!ready_) initGL();
  setFrameState();
  const GLfloat lightPosition[] = {static_cast<GLfloat>(settings.lightPosition[0] - 0.5),
                                   static_cast<GLfloat>(settings.lightPosition[1] - 0.5),
                                   static_cast<GLfloat>(settings.lightPosition[2] - 0.5), 0.0f};
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(background_[0], background_[1], background_[2], background_[3]);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (settings.track) glLightfv(GL_LIGHT1, GL_POSITION, lightPosition);

  placeCamera();

  if (!settings.track) glLightfv(GL_LIGHT1, GL_POSITION, lightPosition);
  if (settings.lights) {
    glEnable(GL_LIGHTING);
  } else {
    glDisable(GL_LIGHTING);
  }
  glShadeModel(GL_SMOOTH);
}

void FrameRenderer::beginFrame(const Camera& camera, const RenderSettings& settings) {
  beginWith(settings, [&] {
    const Vector3& s = camera.scale;
    const Vector3& r = camera.rotation;
    const Vector3& t = camera.translation;
    glTranslated(0, 0, -1);
    glScaled(s.x, s.y, s.z);
    glRotated(r.x, 1, 0, 0);
    glRotated(r.y, 0, 1, 0);
    glRotated(r.z, 0, 0, 1);
    glTranslated(t.x, -t.y, t.z);
  });
}

void FrameRenderer::beginFrame(const double modelView[16], const RenderSettings& settings) {
  beginWith(settings, [&] { glMultMatrixd(modelView); });
}

void FrameRenderer::setProjection(const double matrix[16]) {
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(matrix);
  glMatrixMode(GL_MODELVIEW);
}

void FrameRenderer::setBackground(const float rgba[4]) {
  for (int k = 0; k < 4; ++k) background_[k] = rgba[k];
}

void FrameRenderer::drawBoard(BoardDocument* board, bool moving) { drawBoard(board, renderSettings, moving); }

void FrameRenderer::drawBoard(BoardDocument* board, const RenderSettings& settings, bool moving) {
  // The view the board is drawn through, from the matrices in force (the
  // pick pass's one-pixel window included).
  FrameView view;
  double modelView[16], projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  multiplyColumnMatrices(projection, modelView, view.clip);
  view.width = viewport[2];
  view.height = viewport[3];
  view.moving = moving;
  view.picking = picking_;
  glPushMatrix();
  if (board) board->draw(settings, selectedElement, &view);
  glPopMatrix();
}

void FrameRenderer::drawFrame(const Camera& camera, const RenderSettings& settings, BoardDocument* board,
                              bool moving) {
  beginFrame(camera, settings);
  drawBoard(board, settings, moving);
  glFlush();
}

void FrameRenderer::setHighlight(CXMLElement* element) { selectedElement = element; }

CXMLElement* FrameRenderer::highlight() const { return selectedElement; }

int FrameRenderer::pickPass(BoardDocument* board, int x, int y, std::vector<uint32_t>& buffer) {
  buffer.assign(kSelectBufferSize, 0);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glSelectBuffer(kSelectBufferSize, buffer.data());
  glRenderMode(GL_SELECT);
  glInitNames();

  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluPickMatrix(x, viewport[3] - y, 1, 1, viewport);
  if (viewport[3] > 0)
    applyPerspective(viewport[2], viewport[3]);
  else
    gluPerspective(kFieldOfView, 1.0, kNear, kFar);
  glMatrixMode(GL_MODELVIEW);
  picking_ = true;
  drawBoard(board);
  picking_ = false;
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glFlush();
  return glRenderMode(GL_RENDER);
}

bool FrameRenderer::pick(BoardDocument* board, int x, int y, uint32_t& name) {
  if (!board || !board->Reader->Root || !board->Reader->Root->Board) return false;
  // What decides which models are drawn, and so can be hit.
  const unsigned shown = (renderSettings.showModels ? 1u : 0u) | (renderSettings.showThtModels ? 2u : 0u) |
                         (renderSettings.showSmdModels ? 4u : 0u) | (renderSettings.showLabels ? 8u : 0u);
  if (!picker_ || pickerBoard_ != board || pickerRevision_ != board->Revision || pickerSettings_ != shown) {
    picker_ = std::make_shared<PartPicker>(boardPicker(*board->Reader->Root->Board));
    pickerBoard_ = board;
    pickerRevision_ = board->Revision;
    pickerSettings_ = shown;
  }
  double modelView[16], projection[16], window[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (!pickWindowMatrix(modelView, projection, viewport, x, y, window)) return false;
  name = picker_->nearest(window);
  return name != 0;
}

void FrameRenderer::flush() const { glFlush(); }

void FrameRenderer::readPixels(int width, int height, unsigned char* out) const {
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, out);
}

void FrameRenderer::readPixelsRgba(int width, int height, unsigned char* out) const {
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out);
}
