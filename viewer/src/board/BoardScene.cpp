#include "board/BoardScene.h"

#include <GL/gl.h>

#include "board/BoardBody.h"
#include "board/CXMLArea.h"
#include "board/CXMLBoard.h"
#include "board/CXMLElement.h"
#include "board/CXMLLayer.h"
#include "board/CXMLSignal.h"
#include "board/CXMLWorld.h"
#include "board/CopperGeometry.h"
#include "board/LayerPalette.h"
#include "models/ModelLibrary.h"

CXMLElement* selectedElement = nullptr;

unsigned int pickNameForIndex(unsigned int index) { return index + 1; }

CXMLElement* elementForPickName(const CXMLBoard* board, unsigned int name) {
  if (!board || name == 0 || name > board->Elements.count()) return nullptr;
  return board->Elements.get(name - 1);
}

void drawElement(CXMLElement& element, unsigned int pickName) {
  if (&element == selectedElement) glEnable(GL_LIGHT2);
  if (CXMLPackage* package = element.Package) {
    glPushMatrix();
    glTranslated(element.X / 1000000.0, element.Y / 1000000.0, 0);
    glRotated(element.Angle, 0, 0, 1);
    if (element.Mirror != 0) {
      glRotated(180, 1, 0, 0);
      glTranslated(0, 0, kBoardThickness);
    }
    ModelLibrary* library = element.World ? element.World->Library : nullptr;
    if (library) {
      glPushName(pickName);
      library->draw(package->Name, element.Name, element.Value);
      glPopName();
    }
    glPopMatrix();
    drawPackageCopper(*package, element.Mirror != 0);
  }
  glDisable(GL_LIGHT2);
}

void CXMLWorld::draw() {
  if (Board) Board->draw();
}

void CXMLBoard::draw() {
  centreBoard(*this);
  for (CXMLSignal* signal : Signals) signal->draw();
  for (CXMLWire* wire : Wires) wire->draw();
  for (uint32_t i = 0; i < Elements.count(); ++i) drawElement(*Elements.get(i), pickNameForIndex(i));
  drawBoardBody(*this);
}

void CXMLSignal::draw() {
  for (CXMLWire* wire : Wires) wire->draw();
  for (CXMLVia* via : Vias) via->draw();
}

void CXMLLayer::draw() {}  // a layer record only colours its copper
void CXMLArea::draw() {}   // the area is kept, not drawn

void CXMLElement::draw() {
  // Drawn on its own: the selection name follows its place in the board.
  unsigned int name = 0;
  if (World && World->Board) {
    const CXMLBoard& board = *World->Board;
    for (uint32_t i = 0; i < board.Elements.count(); ++i)
      if (board.Elements.get(i) == this) name = pickNameForIndex(i);
  }
  drawElement(*this, name);
}
