#pragma once
// Maps a KiCad board onto the viewer's board objects: footprints become
// elements with their pads and lands, tracks and vias go into one signal a
// net, Edge.Cuts graphics become the outline wires (layer 20).

#include <string>

#include "kicad/KicadBoardData.h"

class CXMLWorld;

// Board file units per millimetre (the viewer's boards use 0.1 µm).
constexpr double kKicadUnitsPerMm = 10000.0;

// Viewer copper layer of a KiCad copper layer: F.Cu 1, In1..In14 2..15
// (deeper inner layers share 15), B.Cu 16.
int viewerCopperLayer(int kicadLayer);

// A new world holding the board (owned by the caller).
CXMLWorld* buildKicadWorld(const kicad::Board& board);

// The whole import of a board file's bytes: read, mapped onto a new world
// (owned by the caller) with its extras. Null with why ("line N: reason")
// when the bytes are no readable board.
CXMLWorld* importKicadBoard(const std::string& bytes, std::string& why);

class BoardReader;

// True when fileName ends in ".kicad_pcb", ignoring letter case.
bool isKicadBoardFileName(const char* fileName);

// Reads the KiCad board file into a new world that replaces reader.Root.
// On failure reader.Root stays as it was and why says "line N: reason" (or
// why the file cannot be read).
bool loadKicadBoard(const char* fileName, BoardReader& reader, std::string& why);
