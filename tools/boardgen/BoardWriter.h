#pragma once
// Writes the board file: outline, layer colours, the routed signals and the
// placed elements with their pads and lands. Lengths are written in the
// file's unit, 1/10000 mm; angles in degrees.
#include <string>
#include <vector>

#include "BoardPlan.h"
#include "Placement.h"
#include "Router.h"

std::string boardText(const BoardPlan& board, const std::vector<PlacedElement>& elements,
                      const std::vector<RoutedNet>& nets);
