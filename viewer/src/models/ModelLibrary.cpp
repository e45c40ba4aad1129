#include "models/ModelLibrary.h"

#include <GL/gl.h>

#include <cstring>

#include "models/XGLModel.h"
#include "scene/DrawingCache.h"

unsigned int glyphLists[kGlyphSlots] = {0};

namespace {

const char kUnknownModel[] = "unknown";
const char kFontModel[] = "font";
constexpr size_t kNameSize = 256;

}  // namespace

void modelLookupName(const char* packageName, char* out) {
  size_t n = 0;
  if (packageName)
    for (; packageName[n] != '\0' && n < kNameSize - 1; ++n) out[n] = packageName[n] == '/' ? '_' : packageName[n];
  out[n] = '\0';
}

ModelLibrary::ModelLibrary() {
  XGLModel* font = new XGLModel();
  if (!font->load(kFontModel)) {
    delete font;
    return;
  }
  Font = font;
  const uint32_t count = Font->Objects.count();
  for (uint32_t i = 0; i < count && i < kGlyphSlots; ++i) {
    if (glyphLists[i] != 0 && glIsList(glyphLists[i])) glDeleteLists(glyphLists[i], 1);
    glyphLists[i] = glGenLists(1);
    if (glyphLists[i] == 0) continue;
    glNewList(glyphLists[i], GL_COMPILE);
    Font->drawObject(static_cast<int>(i));
    glEndList();
  }
}

ModelLibrary::~ModelLibrary() {
  delete SceneCache;
  for (XGLModel* model : Models) delete model;
  for (char* name : Failed) delete[] name;
  Models.release();
  Failed.release();
  delete Font;
}

XGLModel* ModelLibrary::find(const char* name) const {
  for (XGLModel* model : Models)
    if (std::strcmp(model->Name, name) == 0) return model;
  return nullptr;
}

bool ModelLibrary::failed(const char* name) const {
  for (const char* failedName : Failed)
    if (std::strcmp(failedName, name) == 0) return true;
  return false;
}

void ModelLibrary::draw(const char* packageName, const char* elementName, const char* elementValue) {
  char name[kNameSize];
  modelLookupName(packageName, name);

  bool drawn = false;
  for (XGLModel* model : Models)
    if (std::strcmp(model->Name, name) == 0) {
      model->draw(elementName, elementValue, Font);
      drawn = true;
    }
  if (drawn) return;

  if (failed(name)) {
    if (std::strcmp(name, kUnknownModel) != 0) draw(kUnknownModel, nullptr, nullptr);
    return;
  }

  XGLModel* model = new XGLModel();
  if (model->load(name)) {
    Models.append(model);
    model->draw(elementName, elementValue, Font);
    return;
  }
  delete model;
  const size_t length = std::strlen(name);
  char* copy = new char[length + 1];
  std::memcpy(copy, name, length + 1);
  Failed.append(copy);
  if (std::strcmp(name, kUnknownModel) != 0) draw(kUnknownModel, nullptr, nullptr);
}
