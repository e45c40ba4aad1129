#include "BoardGenerator.h"

#include "Random.h"

namespace {

// Board of 160 mm by 100 mm in file units (0.1 um).
constexpr int BoardWidth = 1600000;
constexpr int BoardHeight = 1000000;

void writeWire(std::FILE* out, const char* indent, int x1, int y1, int x2, int y2, int width,
               int layer) {
  std::fprintf(out,
               "%s<WIRES>\n"
               "%s  <X1>%d</X1>\n%s  <Y1>%d</Y1>\n"
               "%s  <X2>%d</X2>\n%s  <Y2>%d</Y2>\n"
               "%s  <WIDTH>%d</WIDTH>\n%s  <LAYER>%d</LAYER>\n"
               "%s</WIRES>\n",
               indent, indent, x1, indent, y1, indent, x2, indent, y2, indent, width, indent, layer,
               indent);
}

void writeOutline(std::FILE* out) {
  const int xs[] = {0, BoardWidth, BoardWidth, 0};
  const int ys[] = {0, 0, BoardHeight, BoardHeight};
  for (int i = 0; i < 4; ++i)
    writeWire(out, "  ", xs[i], ys[i], xs[(i + 1) % 4], ys[(i + 1) % 4], 0, 20);
}

void writeLayers(std::FILE* out) {
  const int numbers[] = {1, 2, 15, 16, 20, 21, 22};
  const int colors[] = {4, 1, 3, 1, 15, 7, 7};
  for (int i = 0; i < 7; ++i)
    std::fprintf(out, "  <LAYERS>\n    <NUMBER>%d</NUMBER>\n    <COLOR>%d</COLOR>\n  </LAYERS>\n",
                 numbers[i], colors[i]);
}

// One net: a chain of wires that turns at right angles, with a via wherever it
// changes between the top and the bottom layer.
void writeSignal(std::FILE* out, Random& random, int index, int wireCount, BoardCounts& counts) {
  std::fprintf(out, "  <SIGNALS>\n    <NAME>N$%d</NAME>\n", index);
  int x = random.range(20000, BoardWidth - 20000);
  int y = random.range(20000, BoardHeight - 20000);
  int layer = random.range(0, 1) ? 1 : 16;
  const int width = 2032 * random.range(1, 6);
  for (int w = 0; w < wireCount; ++w) {
    int nx = x, ny = y;
    if (w % 2 == 0)
      nx = random.range(10000, BoardWidth - 10000);
    else
      ny = random.range(10000, BoardHeight - 10000);
    writeWire(out, "    ", x, y, nx, ny, width, layer);
    ++counts.wires;
    x = nx;
    y = ny;
    if (random.range(0, 9) == 0) {
      std::fprintf(out,
                   "    <VIAS>\n      <X>%d</X>\n      <Y>%d</Y>\n"
                   "      <DIAMETER>%d</DIAMETER>\n      <DRILL>%d</DRILL>\n"
                   "      <SHAPE>%d</SHAPE>\n    </VIAS>\n",
                   x, y, 12000, 6000, random.range(0, 2));
      ++counts.vias;
      layer = layer == 1 ? 16 : 1;
    }
  }
  std::fprintf(out, "  </SIGNALS>\n");
}

void writePad(std::FILE* out, int x, int y, int angle, int shape, BoardCounts& counts) {
  std::fprintf(out,
               "      <PAD>\n        <X>%d</X>\n        <Y>%d</Y>\n"
               "        <ANGLE>%d</ANGLE>\n        <SHAPE>%d</SHAPE>\n"
               "        <DRILL>8128</DRILL>\n        <ELONGATION>%d</ELONGATION>\n"
               "      </PAD>\n",
               x, y, angle, shape, shape == 3 ? 100 : 0);
  ++counts.pads;
}

void writeSmd(std::FILE* out, int x, int y, int angle, BoardCounts& counts) {
  std::fprintf(out,
               "      <SMD>\n        <X>%d</X>\n        <Y>%d</Y>\n"
               "        <ANGLE>%d</ANGLE>\n        <DX>6000</DX>\n        <DY>15000</DY>\n"
               "      </SMD>\n",
               x, y, angle);
  ++counts.smds;
}

// A placed element: through-hole parts get a dual row of pads, SMD parts a
// quad row of lands. Pads carry absolute board coordinates.
void writeElement(std::FILE* out, Random& random, int index, BoardCounts& counts) {
  const bool throughHole = random.range(0, 3) == 0;
  const int x = random.range(50000, BoardWidth - 50000);
  const int y = random.range(50000, BoardHeight - 50000);
  const int angle = 90 * random.range(0, 3);
  const int mirror = random.range(0, 4) == 0 ? 1 : 0;
  const int pins = throughHole ? 2 * random.range(4, 10) : 4 * random.range(2, 12);
  char package[64];
  if (throughHole)
    std::snprintf(package, sizeof package, "DIL/%d", pins);
  else
    std::snprintf(package, sizeof package, "QFP-%d", pins);

  std::fprintf(out,
               "  <ELEMENTS>\n    <NAME>%s%d</NAME>\n    <VALUE>%s</VALUE>\n"
               "    <X>%d</X>\n    <Y>%d</Y>\n    <ANGLE>%d</ANGLE>\n    <MIRROR>%d</MIRROR>\n"
               "    <PACKAGE>\n      <NAME>%s</NAME>\n",
               throughHole ? "IC" : "U", index, throughHole ? "74HC00" : "MCU", x, y, angle, mirror,
               package);
  const int pitch = 25400;
  if (throughHole) {
    for (int p = 0; p < pins; ++p) {
      const int row = p < pins / 2 ? 0 : 1;
      const int column = row == 0 ? p : pins - 1 - p;
      writePad(out, x + column * pitch, y + row * 76200, angle, p == 0 ? 2 : 1, counts);
    }
  } else {
    const int perSide = pins / 4;
    for (int p = 0; p < pins; ++p) {
      const int side = p / perSide;
      const int step = (p % perSide) * 5000;
      const int sx = side % 2 == 0 ? x + step : x + (side == 1 ? 60000 : -10000);
      const int sy = side % 2 == 0 ? y + (side == 0 ? -10000 : 60000) : y + step;
      writeSmd(out, sx, sy, angle + (side % 2) * 90, counts);
    }
  }
  std::fprintf(out, "    </PACKAGE>\n  </ELEMENTS>\n");
  ++counts.elements;
}

}  // namespace

BoardCounts BoardGenerator::write(std::FILE* out) const {
  BoardCounts counts;
  Random random(20261215);
  std::fprintf(out,
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BOARD>\n  <NAME>benchmark</NAME>\n");
  writeOutline(out);
  writeLayers(out);
  std::fprintf(
      out,
      "  <AREA>\n    <X1>0</X1>\n    <Y1>0</Y1>\n    <X2>%d</X2>\n    <Y2>%d</Y2>\n  </AREA>\n",
      BoardWidth, BoardHeight);
  for (int s = 0; s < signals; ++s) writeSignal(out, random, s + 1, wiresPerSignal, counts);
  for (int e = 0; e < elements; ++e) writeElement(out, random, e + 1, counts);
  std::fprintf(out, "</BOARD>\n");
  return counts;
}
