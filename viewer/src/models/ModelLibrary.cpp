#include "models/ModelLibrary.h"

#include <cstring>
#include <utility>

#include "models/XGLModel.h"

const char kUnknownModelName[] = "unknown";

namespace {

const char kFontModel[] = "font";
constexpr size_t kNameSize = 256;

}  // namespace

void modelLookupName(const char* packageName, char* out) {
  size_t n = 0;
  if (packageName)
    for (; packageName[n] != '\0' && n < kNameSize - 1; ++n) out[n] = packageName[n] == '/' ? '_' : packageName[n];
  out[n] = '\0';
}

ModelLibrary::ModelLibrary(AssetFolders folders) : Folders(std::move(folders)) {
  XGLModel* font = new XGLModel();
  if (font->load(kFontModel, Folders))
    Font = font;
  else
    delete font;
}

ModelLibrary::~ModelLibrary() {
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

XGLModel* ModelLibrary::modelFor(const char* packageName) {
  char name[kNameSize];
  modelLookupName(packageName, name);
  if (XGLModel* model = find(name)) return model;
  if (!failed(name)) {
    XGLModel* model = new XGLModel();
    if (model->load(name, Folders)) {
      Models.append(model);
      return model;
    }
    delete model;
    const size_t length = std::strlen(name);
    char* copy = new char[length + 1];
    std::memcpy(copy, name, length + 1);
    Failed.append(copy);
  }
  return std::strcmp(name, kUnknownModelName) != 0 ? modelFor(kUnknownModelName) : nullptr;
}
