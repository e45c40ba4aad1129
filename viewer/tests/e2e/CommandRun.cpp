#include "CommandRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "testing/ScratchDirectory.h"

namespace e2e {

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

CommandRun runTarvik(const std::vector<std::string>& arguments, const std::string& dir) {
  CommandRun run;
  testing_support::ScratchDirectory scratch("tarvik-run");
  if (!scratch.ok()) return run;
  const std::string outPath = scratch.file("out"), errPath = scratch.file("err");
  std::vector<std::string> argv = {TARVIK3D_PATH};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> pointers;
  for (std::string& a : argv) pointers.push_back(&a[0]);
  pointers.push_back(nullptr);

  pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    unsetenv("DISPLAY");
    // Models the program triangulates are kept in the run's own scratch folder, never the user's cache.
    setenv("XDG_CACHE_HOME", (scratch.path() + "/cache").c_str(), 1);
    // No KiCad model folder of this machine's environment or user settings.
    std::vector<std::string> kicadNames;
    for (char** entry = environ; *entry; ++entry) {
      const std::string name(*entry, std::strcspn(*entry, "="));
      if (name.compare(0, 5, "KICAD") == 0 || name == "KISYS3DMOD") kicadNames.push_back(name);
    }
    for (const std::string& name : kicadNames) unsetenv(name.c_str());
    setenv("XDG_CONFIG_HOME", scratch.path().c_str(), 1);
    // As in XSession::launch: the program's GL driver is unloaded at exit,
    // which makes its never-freed blocks unattributable; the program's own
    // code is leak-checked in-process by the unit suites.
    const char* asan = getenv("ASAN_OPTIONS");
    const std::string options = std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
    if (!std::freopen(outPath.c_str(), "w", stdout) || !std::freopen(errPath.c_str(), "w", stderr)) _exit(126);
    execv(pointers[0], pointers.data());
    _exit(127);
  }
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child) {
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = slurp(outPath);
    run.err = slurp(errPath);
  }
  return run;
}

}  // namespace e2e
