#pragma once
// The boards of the kicad-demos package, which the KiCad tests read and
// render one by one.

#include <string>
#include <vector>

namespace testing_support {

// Folder the kicad-demos package installs its boards under.
constexpr const char* kKicadDemoFolder = "/usr/share/kicad/demos";

// Every ".kicad_pcb" file under folder and its subfolders, sorted by path;
// empty when the folder is missing.
std::vector<std::string> kicadDemoBoards(const std::string& folder = kKicadDemoFolder);

}  // namespace testing_support
