#pragma once
// Runs tarvik3d as a command, the way a script or CI job does: in a folder,
// with DISPLAY unset (no X server to reach), its output and exit code kept.
// The machine's KiCad settings and model path variables are kept from it:
// tests that open KiCad boards also pass --no-system-models or --models.

#include <string>
#include <vector>

namespace e2e {

struct CommandRun {
  int exitCode = -1;  // 128 + signal when it was killed, -1 when it did not start
  std::string out;
  std::string err;
};

CommandRun runTarvik(const std::vector<std::string>& arguments, const std::string& dir);

}  // namespace e2e
