#include "board/CXMLElement.h"

CXMLElement::~CXMLElement() { delete Package; }
