// boardgen PACKAGES BOARD OUT
#include <cstdio>
#include <fstream>
#include <string>

#include "BoardPlan.h"
#include "BoardWriter.h"
#include "PackageList.h"
#include "Placement.h"
#include "Router.h"

// Loads the packages and then the board plan, places the elements, routes every net and writes the
// board text. The first failing step prints its message and exits with 1, and a wrong argument
// count exits with 2.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: boardgen PACKAGES BOARD OUT\n");
    return 2;
  }
  PackageList packages;
  if (!packages.load(argv[1])) {
    std::fprintf(stderr, "boardgen: %s: %s\n", argv[1], packages.error().c_str());
    return 1;
  }
  BoardPlan board;
  std::string error;
  if (!board.load(argv[2], error)) {
    std::fprintf(stderr, "boardgen: %s\n", error.c_str());
    return 1;
  }
  std::vector<PlacedElement> elements;
  if (!placeElements(board, packages, elements, error)) {
    std::fprintf(stderr, "boardgen: %s\n", error.c_str());
    return 1;
  }
  Router router(board, elements);
  if (!router.routeAll(error)) {
    std::fprintf(stderr, "boardgen: %s\n", error.c_str());
    return 1;
  }
  // Binary mode writes the text bytes unchanged. A file that failed to open leaves the stream
  // failed, so the check after the write catches both cases.
  std::ofstream out(argv[3], std::ios::binary);
  const std::string text = boardText(board, elements, router.nets());
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) {
    std::fprintf(stderr, "boardgen: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
