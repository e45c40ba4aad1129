// Drawing comes with the model library.
#include "models/XGLModel.h"

void XGLModel::draw(const char*, const char*) {}

void XGLModel::drawObject(int) {}

void XGLModel::releaseDrawing() {}
