// XGLModel: one component model (or the label font) read from an XGL file.
// Plain data: the scene draws it (drawing/ModelDrawing.h).
#pragma once

#include <expat.h>

#include "models/AssetFolders.h"
#include "models/XGLRecords.h"
#include "result/Result.h"
#include "xml/ElementPath.h"
#include "xml/ResizeableArray.h"
#include "xml/XMLText.h"

class XGLModel {
 public:
  // Longest model name: the file name, the name with ".xgl", must fit 255 bytes.
  static constexpr size_t MaxNameLength = 251;

  XGLModel();
  ~XGLModel();
  XGLModel(const XGLModel&) = delete;
  XGLModel& operator=(const XGLModel&) = delete;

  // Reads the file name + ".xgl" from the first of folders that holds it
  // (the working folder unless told). Fails, with the model unchanged, when
  // the name is too long for a file name or no folder holds a file that
  // opens, saying which; succeeds otherwise, also when the XML is malformed
  // part-way (the model then keeps what was read before the error).
  Status load(const char* name, const AssetFolders& folders = AssetFolders());

  // expat callbacks (through the shared expat loop).
  void startElement(const char* name, const char** attributes);
  void endElement(const char* name);
  void characterData(const char* characters, int length);

  char Name[256];
  ResizeableArray<XGLObject*> Objects;
  ResizeableArray<XGLMesh*> Meshes;
  ResizeableArray<XGLText*> Texts;
  XML_Parser Parser = nullptr;  // the parser while load runs
  ElementPath Path;             // empty marker 0

 private:
  // Sets the value that the current path names from the text in Text.
  void storeValue();

  XMLText Text;  // the text of the innermost element since its last tag
};
