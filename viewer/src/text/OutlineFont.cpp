/*
 * Opens a scalable face with FreeType, either from a file or by asking fontconfig for an installed
 * family, and turns glyphs into flattened rings in unscaled font units. OutlineFont::Handles owns
 * the FreeType library and face, and every query goes through that one face. glyph() outlines a
 * code point once through outline(): FT_Outline_Decompose drives the Flattener callbacks, which
 * build the rings, and the result is kept in the mutable glyphs_ map. fromFile() sets up the
 * handles before it measures the capital height, because that measurement itself goes through
 * glyph().
 */
#include "text/OutlineFont.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cctype>
#include <cmath>

namespace text {

// Frees the face before the library that made it; when fromFile() gives up halfway, destroying the
// font frees whatever was already opened.
struct OutlineFont::Handles {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Handles() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

namespace {

// Curves are flattened into this many straight pieces: at the sizes of board
// texts (a few mm) the error stays far below a micrometre.
constexpr int kCurvePieces = 8;

// Gathers the rings FreeType's decomposer reports; `user` is this Flattener, and `last` is the pen
// point each curve starts from.
struct Flattener {
  std::vector<Contour> rings;
  Point last;

  static Point at(const FT_Vector* v) { return Point{double(v->x), double(v->y)}; }
  static Flattener& self(void* user) { return *static_cast<Flattener*>(user); }

  // Every move_to opens a new ring.
  static int moveTo(const FT_Vector* to, void* user) {
    Flattener& f = self(user);
    f.rings.emplace_back();
    f.last = at(to);
    f.rings.back().push_back(f.last);
    return 0;
  }
  static int lineTo(const FT_Vector* to, void* user) {
    Flattener& f = self(user);
    // Keeps back() valid should a segment arrive before any move_to.
    if (f.rings.empty()) f.rings.emplace_back();
    f.last = at(to);
    f.rings.back().push_back(f.last);
    return 0;
  }
  static int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    Flattener& f = self(user);
    if (f.rings.empty()) f.rings.emplace_back();
    const Point a = f.last, b = at(control), c = at(to);
    // Samples t = 1/8 … 8/8, skipping t = 0 because `a` is already in the ring; e.g. i = 4 gives
    // 0.25a + 0.5b + 0.25c.
    for (int i = 1; i <= kCurvePieces; ++i) {
      const double t = double(i) / kCurvePieces, u = 1 - t;
      f.rings.back().push_back(Point{u * u * a.x + 2 * u * t * b.x + t * t * c.x, u * u * a.y + 2 * u * t * b.y + t * t * c.y});
    }
    f.last = c;
    return 0;
  }
  static int cubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
    Flattener& f = self(user);
    if (f.rings.empty()) f.rings.emplace_back();
    const Point a = f.last, b = at(control1), c = at(control2), d = at(to);
    for (int i = 1; i <= kCurvePieces; ++i) {
      const double t = double(i) / kCurvePieces, u = 1 - t;
      // Cubic Bernstein weights; at t = 1 only wd is 1, so the last sample lands exactly on `d`.
      const double wa = u * u * u, wb = 3 * u * u * t, wc = 3 * u * t * t, wd = t * t * t;
      f.rings.back().push_back(Point{wa * a.x + wb * b.x + wc * c.x + wd * d.x, wa * a.y + wb * b.y + wc * c.y + wd * d.y});
    }
    f.last = d;
    return 0;
  }
};

// Lowers letters byte by byte, so only ASCII letters change case.
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

}  // namespace

OutlineFont::~OutlineFont() = default;

// Each early return drops `font`, and its Handles destructor releases what was opened so far.
std::unique_ptr<OutlineFont> OutlineFont::fromFile(const std::string& path, std::string* error) {
  auto font = std::unique_ptr<OutlineFont>(new OutlineFont());
  font->handles_ = std::make_unique<Handles>();
  if (FT_Init_FreeType(&font->handles_->library) != 0) {
    if (error) *error = "FreeType cannot start";
    return nullptr;
  }
  if (FT_New_Face(font->handles_->library, path.c_str(), 0, &font->handles_->face) != 0) {
    if (error) *error = "cannot read the font file " + path;
    return nullptr;
  }
  FT_Face face = font->handles_->face;
  // A bitmap-only face has no outlines, and a zero em could not size text.
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
    if (error) *error = "the font file " + path + " holds no outlines";
    return nullptr;
  }
  font->path_ = path;
  font->family_ = face->family_name ? face->family_name : "";
  font->bold_ = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
  font->italic_ = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  // The capital height sizes the text as KiCad's stroke font does; a face
  // without an 'H' falls back to 70 % of its em, typical of Latin faces.
  Box h;
  // The 'H' outline is in font units with y upwards from the baseline, so the top of its ink
  // (maxY) is the capital height; the glyph stays cached.
  for (const auto& ring : font->glyph(U'H').rings)
    for (const auto& p : ring) h.add(p);
  font->capHeight_ = h.height() > 0 ? h.maxY : 0.7 * face->units_per_EM;
  return font;
}

std::unique_ptr<OutlineFont> OutlineFont::find(const std::string& family, bool bold, bool italic, std::string* error) {
  if (!FcInit()) {
    if (error) *error = "fontconfig cannot start";
    return nullptr;
  }
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // The configuration and default substitutions must run before FcFontMatch so the pattern is
  // complete.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  std::string file, matchedFamily;
  bool familyMatches = false;
  if (match) {
    FcChar8* value = nullptr;
    // The strings belong to `match`; they are copied into std::string before `match` is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) file = reinterpret_cast<char*>(value);
    // fontconfig always offers something; only a face of the family asked
    // for (under any of its names) counts as found.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
      // The first family name is the one reported as the nearest face.
      if (i == 0) matchedFamily = reinterpret_cast<char*>(value);
      if (lower(reinterpret_cast<char*>(value)) == lower(family)) familyMatches = true;
    }
    FcPatternDestroy(match);
  }
  if (!familyMatches || file.empty()) {
    if (error) {
      *error = "no font of the family \"" + family + "\" is installed";
      if (!matchedFamily.empty()) *error += " (the nearest is \"" + matchedFamily + "\")";
    }
    return nullptr;
  }
  return fromFile(file, error);
}

// std::map nodes do not move on insertion, so references handed out earlier stay valid as the
// cache grows.
const OutlineGlyph& OutlineFont::glyph(char32_t codePoint) const {
  auto found = glyphs_.find(codePoint);
  if (found == glyphs_.end()) found = glyphs_.emplace(codePoint, outline(codePoint)).first;
  return found->second;
}

OutlineGlyph OutlineFont::outline(char32_t codePoint) const {
  OutlineGlyph out;
  FT_Face face = handles_->face;
  const FT_UInt index = FT_Get_Char_Index(face, codePoint);
  // FT_LOAD_NO_SCALE keeps font units; a code point the face lacks has index 0, its missing glyph.
  // A failed load leaves an empty glyph with zero advance.
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) return out;
  out.advance = double(face->glyph->metrics.horiAdvance);
  // The advance is kept even for a glyph that is not an outline, so layout still moves on.
  if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return out;
  Flattener flattener;
  FT_Outline_Funcs funcs{};
  funcs.move_to = &Flattener::moveTo;
  funcs.line_to = &Flattener::lineTo;
  funcs.conic_to = &Flattener::conicTo;
  funcs.cubic_to = &Flattener::cubicTo;
  if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &flattener) != 0) return out;
  for (auto& ring : flattener.rings) {
    // The decomposer repeats the start point at the end of a closed ring.
    if (ring.size() > 1 && ring.front().x == ring.back().x && ring.front().y == ring.back().y) ring.pop_back();
    // Rings of fewer than three points enclose no area and are dropped.
    if (ring.size() >= 3) out.rings.push_back(std::move(ring));
  }
  return out;
}

double OutlineFont::kerning(char32_t left, char32_t right) const {
  FT_Face face = handles_->face;
  if (!FT_HAS_KERNING(face)) return 0;
  FT_Vector delta{};
  // FT_KERNING_UNSCALED gives font units, the same units as the advances.
  if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_UNSCALED, &delta) != 0)
    return 0;
  return double(delta.x);
}

}  // namespace text
