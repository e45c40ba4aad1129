#pragma once

#include <cstddef>
#include <string>

// The text of a made-up KiCad 8 board of at least minBytes: four copper
// layers, footprints with pads, graphics and models, tracks, arcs, vias and
// filled zones, laid out the way KiCad 8 writes them (one token group a line).
std::string generateKicadBoard(size_t minBytes);
