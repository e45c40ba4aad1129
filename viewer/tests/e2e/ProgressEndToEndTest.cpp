// The program's progress lines go to a terminal only: its error stream on a
// pseudo-terminal shows the model files counted as they are read, and the
// same run with its error stream in a file gives no such line.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "CommandRun.h"
#include "testing/ScratchDirectory.h"

namespace {

using testing_support::writeFile;

// Runs tarvik3d in dir with every standard stream on a pseudo-terminal; what
// the terminal showed, or "" when it could not be started.
std::string runOnTerminal(const std::vector<std::string>& arguments, const std::string& dir) {
  std::vector<std::string> argv = {TARVIK3D_PATH};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> pointers;
  for (std::string& a : argv) pointers.push_back(&a[0]);
  pointers.push_back(nullptr);
  int terminal = -1;
  const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (child < 0) return "";
  if (child == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    unsetenv("DISPLAY");
    setenv("XDG_CACHE_HOME", (dir + "/cache").c_str(), 1);
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    execv(pointers[0], pointers.data());
    _exit(127);
  }
  std::string shown;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(terminal, buffer, sizeof buffer);
    if (n > 0) shown.append(buffer, static_cast<size_t>(n));
    else if (n < 0 && errno == EINTR) continue;
    else break;  // EIO once the program has closed the terminal
  }
  close(terminal);
  int status = 0;
  waitpid(child, &status, 0);
  return shown;
}

TEST(ProgressEndToEnd, ModelsAreCountedOnATerminalOnly) {
  testing_support::ScratchDirectory scratch{"tarvik-e2e-progress"};
  ASSERT_TRUE(scratch.ok());
  const char* const triangle =
      "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord Coordinate { point [0 0 0, 1 0 0, 0 1 0] } "
      "coordIndex [0 1 2 -1] } }\n";
  ASSERT_TRUE(writeFile(scratch.file("a.wrl"), triangle));
  ASSERT_TRUE(writeFile(scratch.file("b.wrl"), triangle));
  const std::string fab = "(fp_rect (start -1 -1) (end 1 1) (layer \"F.Fab\") (width 0.1))";
  const std::string board = scratch.file("p.kicad_pcb");
  ASSERT_TRUE(writeFile(board, "(kicad_pcb (version 20241229)\n"
                               "(gr_rect (start -5 -5) (end 20 5) (layer \"Edge.Cuts\") (width 0.1))\n"
                               "(footprint \"L:A\" (at 0 0) " + fab + " (model \"${KIPRJMOD}/a.wrl\"))\n"
                               "(footprint \"L:B\" (at 5 0) " + fab + " (model \"${KIPRJMOD}/b.wrl\")))\n"));
  const std::vector<std::vector<std::string>> commands = {
      {"--info", board},
      {"--export-gltf", scratch.file("p.glb"), board},
      {"--render", scratch.file("p.png"), "--width", "64", "--height", "48", board},
  };
  for (std::vector<std::string> command : commands) {
    SCOPED_TRACE(command[0]);
    command.push_back("--no-system-models");
    const std::string shown = runOnTerminal(command, scratch.path());
    EXPECT_NE(shown.find("\rtarvik3d: loading models 2/2"), std::string::npos) << shown;
    const e2e::CommandRun piped = e2e::runTarvik(command, scratch.path());
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(piped.err.find("loading models"), std::string::npos) << piped.err;
    EXPECT_EQ(piped.err, "");
  }
}

}  // namespace
