#pragma once
// Where the running program is installed, found from its own path
// (/proc/self/exe), so that it finds its data from any working folder.

#include <string>

// The folder holding the running program's executable, or empty when the
// system does not tell.
std::string programFolder();

// The installed model library: share/tarvik3d beside the program's bin/
// folder (PREFIX/bin/tarvik3d gives PREFIX/share/tarvik3d). Empty when the
// program's folder is unknown.
std::string installedAssetFolder();
