// XGLModel: one component model (or the label font) read from an XGL file.
// Reading is here; drawing comes with the model library.
#pragma once

#include <expat.h>

#include "models/XGLRecords.h"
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

  // Reads the file name + ".xgl" from the current directory. False, with the
  // model unchanged, when the name is too long for a file name or the file
  // cannot be opened; true otherwise, also when the XML is malformed part-way
  // (the model then keeps what was read before the error).
  bool load(const char* name);

  // Draws the model's geometry from its display list (rebuilt when the render
  // mode changed) and its labels, with "NAME" and "VALUE" texts replaced by
  // the element's name and value. Outside OpenGL (another sink) the geometry
  // and the glyphs, objects of font, are drawn without lists.
  void draw(const char* elementName, const char* elementValue, const XGLModel* font = nullptr);
  // Draws the meshes that object index of Objects places, face by face.
  void drawObject(int index) const;

  // expat callbacks (through the shared expat loop).
  void startElement(const char* name, const char** attributes);
  void endElement(const char* name);
  void characterData(const char* characters, int length);

  char Name[256];
  ResizeableArray<XGLObject*> Objects;
  ResizeableArray<XGLMesh*> Meshes;
  ResizeableArray<XGLText*> Texts;
  XML_Parser Parser = nullptr;   // the parser while load runs
  ElementPath Path;              // empty marker 0
  unsigned int DisplayList = 0;  // GL list of the geometry, 0 while none
  int ListMode = -1;             // the render mode DisplayList was built under

 private:
  // Releases the display list when the model goes (with the drawing).
  void releaseDrawing();
  // Sets the value that the current path names from the text in Text.
  void storeValue();

  XMLText Text;  // the text of the innermost element since its last tag
};
