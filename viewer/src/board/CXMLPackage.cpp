#include "board/CXMLPackage.h"

CXMLPackage::~CXMLPackage() {
  for (CXMLPad* pad : Pads) delete pad;
  for (CXMLSmd* smd : Smds) delete smd;
  Pads.release();
  Smds.release();
}
