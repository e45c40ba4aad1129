#pragma once
// Maps a KiCad board onto the viewer's board objects: footprints become
// elements with their pads and lands, tracks and vias go into one signal a
// net, Edge.Cuts graphics become the outline wires (layer 20).

#include <string>

#include "pcb/Board.h"
#include "kicad/KicadModelFiles.h"
#include "kicad/KicadModelSearch.h"

class CXMLWorld;

// A new world holding the board (owned by the caller).
CXMLWorld* buildKicadWorld(const pcb::Board& board);

struct BoardExtras;

// The 3D models of every footprint's shown model entries, found through
// search (or embedded in the board) and read once each, into extras.Models;
// entries that show nothing are listed once each in extras.MissingModels
// with why.
void attachPartModels(const pcb::Board& board, const kicad::ModelSearch& search, BoardExtras& extras);

// The whole import of a board file's bytes: read, mapped onto a new world
// (owned by the caller) with its extras and, given a search, its models.
// Null with why ("line N: reason") when the bytes are no readable board.
// watch hears of the model files read and may cancel their reading.
CXMLWorld* importKicadBoard(const std::string& bytes, std::string& why,
                            const kicad::ModelSearch* search = nullptr,
                            const kicad::ReadWatch& watch = kicad::ReadWatch());

// What a board's load does with its part models.
struct ModelReading {
  bool Later = false;  // left unread, for a reader in the background (loading/ModelLoader.h)
  kicad::ReadWatch Watch;  // hears of the files read now
};

class BoardReader;

// True when fileName ends in ".kicad_pcb", ignoring letter case.
bool isKicadBoardFileName(const char* fileName);

// Reads the KiCad board file into a new world that replaces reader.Root,
// models looked up beside the file and in the folders chosen (none read
// when reading says later).
// On failure reader.Root stays as it was and why says "line N: reason" (or
// why the file cannot be read).
bool loadKicadBoard(const char* fileName, BoardReader& reader, std::string& why,
                    const kicad::ModelFolders& folders = kicad::ModelFolders(),
                    const ModelReading& reading = ModelReading());
