// Drawing of the board's object tree: the geometry comes with the board scene.
#include "board/CXMLArea.h"
#include "board/CXMLBoard.h"
#include "board/CXMLElement.h"
#include "board/CXMLLayer.h"
#include "board/CXMLPackage.h"
#include "board/CXMLPad.h"
#include "board/CXMLSignal.h"
#include "board/CXMLSmd.h"
#include "board/CXMLVia.h"
#include "board/CXMLWire.h"
#include "board/CXMLWorld.h"

void CXMLWorld::draw() {}    // draws the board (with the board scene)
void CXMLBoard::draw() {}    // board scene: draw order and body
void CXMLSignal::draw() {}   // board scene: wires, then vias
void CXMLWire::draw() {}     // board scene: copper strip and caps
void CXMLVia::draw() {}      // board scene: via geometry
void CXMLLayer::draw() {}    // a layer draws nothing
void CXMLArea::draw() {}     // an area draws nothing
void CXMLElement::draw() {}  // board scene: placement and model
void CXMLPackage::draw() {}  // board scene: pads, then SMD lands
void CXMLPad::draw() {}      // board scene: pad geometry
void CXMLSmd::draw() {}      // board scene: land geometry

// The wire's display list is released with the board scene's drawing.
CXMLWire::~CXMLWire() {}
