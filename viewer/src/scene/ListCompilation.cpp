#include "scene/ListCompilation.h"

#include <GL/gl.h>

bool insideListCompilation() {
  GLint index = 0;
  glGetIntegerv(GL_LIST_INDEX, &index);
  return index != 0;
}
