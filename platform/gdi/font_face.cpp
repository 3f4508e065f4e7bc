// SPDX-License-Identifier: MIT
#include "platform/gdi/font_face.h"

#include <cstdio>
#include <map>
#include <tuple>

#include "platform/gdi/font_family.h"
#include "platform/gdi/raster_font.h"
#include "platform/gdi/scaled_font.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/program_run.h"

namespace qor::gdi {

// Where a face's glyphs come from: a raster font the build made, else (where
// the program has FreeType) the installed face scaled to the size.
struct FontFace::Impl {
  const RasterFont* raster = nullptr;
  std::unique_ptr<ScaledFont> scaled;
};

namespace {

using FaceKey = std::tuple<std::string, int, int, int, bool, bool, bool>;

// The faces the run has used, and whether it said that one is missing.
struct Registry {
  // The map owns each face through a pointer, so the references that For hands out stay valid
  // while more faces are added.
  std::map<FaceKey, std::unique_ptr<FontFace>> faces;
  bool warned = false;
};

Registry& TheRegistry() { return qor::kernel::RunPart<Registry>(); }

}  // namespace

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FontFace::~FontFace() = default;

FontFace& FontFace::For(const FontRequest& request) {
  Registry& registry = TheRegistry();
  // The name is lowered so that "Helv" and "HELV" share one face. Any other field that differs,
  // even underline alone, makes a separate face with its own glyph cache.
  FaceKey key = std::make_tuple(LowerCase(request.faceName), request.height, request.width,
                                request.weight, request.italic, request.underline,
                                request.strikeOut);
  auto it = registry.faces.find(key);
  if (it != registry.faces.end()) return *it->second;

  auto impl = std::make_unique<Impl>();
  FontMetrics metrics;
  impl->raster = ExactRasterFont(request);
  if (!impl->raster) impl->scaled = ScaledFont::Open(request);
  // A merely near raster font is taken only after scaling has failed, so at most one of the two
  // sources is ever set.
  if (!impl->raster && !impl->scaled) impl->raster = NearestRasterFont(request);
  if (impl->raster) {
    metrics = RasterFontMetrics(*impl->raster, request);
  } else if (impl->scaled) {
    metrics = impl->scaled->Metrics();
  } else {
    // With neither source the cell keeps the default 8 x 16 whatever height was asked for; only
    // the style and name follow the request.
    metrics.weight = request.weight;
    metrics.italic = request.italic;
    metrics.underline = request.underline;
    metrics.strikeOut = request.strikeOut;
    metrics.faceName = request.faceName;
    if (!registry.warned) {
      registry.warned = true;
      std::fprintf(stderr, "%s: no font found for \"%s\"; text will not be drawn\n",
                   qor::kernel::ProgramName(), request.faceName.c_str());
    }
  }

  // The constructor is private, which std::make_unique could not call.
  std::unique_ptr<FontFace> made(new FontFace(std::move(impl)));
  made->metrics_ = metrics;
  // Taken before the move below empties `made`; the face itself stays where it is on the heap.
  FontFace& result = *made;
  registry.faces.emplace(std::move(key), std::move(made));
  return result;
}

const Glyph& FontFace::GlyphOf(uint8_t ch) {
  // Each glyph is made once, on first use, and the reference returned lives as long as the face.
  std::unique_ptr<Glyph>& slot = glyphs_[ch];
  if (slot) return *slot;
  if (impl_->raster) {
    slot = std::make_unique<Glyph>(RasterFontGlyph(*impl_->raster, ch));
  } else if (impl_->scaled) {
    slot = std::make_unique<Glyph>(impl_->scaled->Render(ch));
  } else {
    slot = std::make_unique<Glyph>();
    // The mask stays empty but the pen still moves, so five characters measure 5 * 8 = 40 pixels.
    slot->advance = metrics_.aveCharWidth;
  }
  return *slot;
}

int FontFace::Extent(const char* text, int count) {
  int extent = 0;
  // Measuring goes through GlyphOf, so it also fills the cache for drawing. A count of zero or
  // less gives 0.
  for (int i = 0; i < count; ++i) extent += Advance(static_cast<uint8_t>(text[i]));
  return extent;
}

}  // namespace qor::gdi
