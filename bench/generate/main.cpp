// Writes DIR/board.xml and DIR/model.xgl for the load benchmark.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BoardGenerator.h"
#include "XglGenerator.h"

namespace {

// Opens PATH, lets BODY fill it and returns the number of bytes written, or -1.
long writeFile(const std::string& path, const std::function<void(std::FILE*)>& body) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) {
    std::perror(path.c_str());
    return -1;
  }
  std::vector<char> buffer(1 << 20);
  std::setvbuf(out, buffer.data(), _IOFBF, buffer.size());
  body(out);
  const long bytes = std::ftell(out);
  if (std::ferror(out) || std::fclose(out) != 0) {
    std::perror(path.c_str());
    return -1;
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];

  BoardCounts bc;
  const std::string boardPath = dir + "/board.xml";
  const long boardBytes =
      writeFile(boardPath, [&](std::FILE* out) { bc = BoardGenerator().write(out); });
  if (boardBytes < 0) return 1;
  std::printf("%s: %.1f MB, %ld wires, %ld vias, %ld elements, %ld pads, %ld SMD lands\n",
              boardPath.c_str(), boardBytes / 1e6, bc.wires, bc.vias, bc.elements, bc.pads,
              bc.smds);

  XglCounts xc;
  const std::string modelPath = dir + "/model.xgl";
  const long modelBytes =
      writeFile(modelPath, [&](std::FILE* out) { xc = XglGenerator().write(out); });
  if (modelBytes < 0) return 1;
  std::printf("%s: %.1f MB, %ld points, %ld faces\n", modelPath.c_str(), modelBytes / 1e6,
              xc.points, xc.faces);
  return 0;
}
