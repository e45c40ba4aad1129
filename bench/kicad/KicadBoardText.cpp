#include "KicadBoardText.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdint>

namespace {

class Writer {
 public:
  explicit Writer(std::string& out) : Out(out) {}
  Writer& operator()(const char* format, ...) __attribute__((format(printf, 2, 3)));

 private:
  std::string& Out;
};

Writer& Writer::operator()(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n > 0) Out.append(buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1);
  return *this;
}

// A small deterministic generator, so that every run reads the same board.
struct Lcg {
  uint64_t State = 0x9e3779b97f4a7c15ull;
  double next(double lo, double hi) {
    State = State * 6364136223846793005ull + 1442695040888963407ull;
    return lo + (hi - lo) * static_cast<double>(State >> 11) / 9007199254740992.0;
  }
};

const char* const Layers[] = {"F.Cu", "In1.Cu", "In2.Cu", "B.Cu"};

void footprint(Writer& w, Lcg& r, int index) {
  const double x = r.next(10, 290), y = r.next(10, 190);
  w("\t(footprint \"Package_SO:SOIC-8_3.9x4.9mm_P1.27mm\"\n\t\t(layer \"%s\")\n", index % 5 ? "F.Cu" : "B.Cu");
  w("\t\t(uuid \"%08x-0000-4000-8000-%012d\")\n\t\t(at %.4f %.4f %d)\n", index, index, x, y, (index % 4) * 90);
  w("\t\t(property \"Reference\" \"U%d\"\n\t\t\t(at 0 -3.4 0)\n\t\t\t(layer \"F.SilkS\")\n"
    "\t\t\t(effects\n\t\t\t\t(font\n\t\t\t\t\t(size 1 1)\n\t\t\t\t\t(thickness 0.15)\n\t\t\t\t)\n\t\t\t)\n\t\t)\n", index);
  w("\t\t(property \"Value\" \"LM358\"\n\t\t\t(at 0 3.4 0)\n\t\t\t(layer \"F.Fab\")\n\t\t\t(hide yes)\n\t\t)\n");
  w("\t\t(attr smd)\n");
  for (int i = 0; i < 4; ++i)
    w("\t\t(fp_line\n\t\t\t(start %.3f -2.56)\n\t\t\t(end %.3f 2.56)\n\t\t\t(stroke\n\t\t\t\t(width 0.12)\n"
      "\t\t\t\t(type solid)\n\t\t\t)\n\t\t\t(layer \"F.SilkS\")\n\t\t\t(uuid \"%08x-1111-4000-8000-00000000000%d\")\n\t\t)\n",
      -1.95 + i * 1.3, -1.95 + i * 1.3, index, i);
  for (int pad = 0; pad < 8; ++pad)
    w("\t\t(pad \"%d\" smd roundrect\n\t\t\t(at %.3f %.3f %d)\n\t\t\t(size 1.95 0.6)\n"
      "\t\t\t(layers \"F.Cu\" \"F.Paste\" \"F.Mask\")\n\t\t\t(roundrect_rratio 0.25)\n"
      "\t\t\t(net %d \"N%d\")\n\t\t\t(pintype \"passive\")\n\t\t\t(uuid \"%08x-2222-4000-8000-00000000000%d\")\n\t\t)\n",
      pad + 1, pad < 4 ? -2.475 : 2.475, -1.905 + (pad % 4) * 1.27, (index % 4) * 90, 1 + pad, 1 + pad, index, pad);
  w("\t\t(model \"${KICAD8_3DMODEL_DIR}/Package_SO.3dshapes/SOIC-8_3.9x4.9mm_P1.27mm.wrl\"\n"
    "\t\t\t(offset\n\t\t\t\t(xyz 0 0 0)\n\t\t\t)\n\t\t\t(scale\n\t\t\t\t(xyz 1 1 1)\n\t\t\t)\n"
    "\t\t\t(rotate\n\t\t\t\t(xyz 0 0 0)\n\t\t\t)\n\t\t)\n\t)\n");
}

}  // namespace

std::string generateKicadBoard(size_t minBytes) {
  std::string out;
  out.reserve(minBytes + minBytes / 8);
  Writer w(out);
  Lcg r;
  w("(kicad_pcb\n\t(version 20240108)\n\t(generator \"tarvik_bench\")\n\t(general\n\t\t(thickness 1.6)\n\t)\n");
  w("\t(layers\n\t\t(0 \"F.Cu\" signal)\n\t\t(1 \"In1.Cu\" signal)\n\t\t(2 \"In2.Cu\" signal)\n\t\t(31 \"B.Cu\" signal)\n"
    "\t\t(37 \"F.SilkS\" user \"F.Silkscreen\")\n\t\t(44 \"Edge.Cuts\" user)\n\t\t(49 \"F.Fab\" user)\n\t)\n");
  w("\t(net 0 \"\")\n");
  for (int n = 1; n <= 8; ++n) w("\t(net %d \"N%d\")\n", n, n);
  const double corners[][2] = {{0, 0}, {300, 0}, {300, 200}, {0, 200}};
  for (int i = 0; i < 4; ++i)
    w("\t(gr_line\n\t\t(start %g %g)\n\t\t(end %g %g)\n\t\t(stroke\n\t\t\t(width 0.1)\n\t\t\t(type default)\n\t\t)\n"
      "\t\t(layer \"Edge.Cuts\")\n\t)\n",
      corners[i][0], corners[i][1], corners[(i + 1) % 4][0], corners[(i + 1) % 4][1]);
  int index = 0;
  while (out.size() < minBytes) {
    footprint(w, r, index);
    for (int t = 0; t < 20; ++t) {
      const double x = r.next(0, 300), y = r.next(0, 200);
      w("\t(segment\n\t\t(start %.4f %.4f)\n\t\t(end %.4f %.4f)\n\t\t(width 0.25)\n\t\t(layer \"%s\")\n"
        "\t\t(net %d)\n\t\t(uuid \"%08x-3333-4000-8000-0000000000%02d\")\n\t)\n",
        x, y, x + r.next(-5, 5), y + r.next(-5, 5), Layers[t % 4], 1 + t % 8, index, t);
    }
    const double x = r.next(0, 300), y = r.next(0, 200);
    w("\t(arc\n\t\t(start %.4f %.4f)\n\t\t(mid %.4f %.4f)\n\t\t(end %.4f %.4f)\n\t\t(width 0.2)\n\t\t(layer \"B.Cu\")\n"
      "\t\t(net 2)\n\t)\n", x, y, x + 1, y + 1, x + 2, y);
    for (int v = 0; v < 3; ++v)
      w("\t(via\n\t\t(at %.4f %.4f)\n\t\t(size 0.6)\n\t\t(drill 0.3)\n\t\t(layers \"F.Cu\" \"B.Cu\")\n\t\t(net %d)\n\t)\n",
        r.next(0, 300), r.next(0, 200), 1 + v);
    if (index % 20 == 0) {
      w("\t(zone\n\t\t(net 1)\n\t\t(net_name \"N1\")\n\t\t(layer \"In1.Cu\")\n\t\t(hatch edge 0.5)\n"
        "\t\t(connect_pads\n\t\t\t(clearance 0.2)\n\t\t)\n\t\t(polygon\n\t\t\t(pts\n");
      for (int p = 0; p < 40; ++p) w("\t\t\t\t(xy %.4f %.4f)\n", r.next(0, 300), r.next(0, 200));
      w("\t\t\t)\n\t\t)\n\t\t(filled_polygon\n\t\t\t(layer \"In1.Cu\")\n\t\t\t(pts\n");
      // A fill is a simple polygon, as the fills KiCad writes: corners in
      // order of their angle round a centre, at random distances.
      const double cx = r.next(40, 260), cy = r.next(40, 160);
      for (int p = 0; p < 400; ++p) {
        const double angle = 2 * 3.14159265358979323846 * p / 400, radius = r.next(5, 35);
        w("\t\t\t\t(xy %.4f %.4f)\n", cx + radius * std::cos(angle), cy + radius * std::sin(angle));
      }
      w("\t\t\t)\n\t\t)\n\t)\n");
    }
    ++index;
  }
  w(")\n");
  return out;
}
