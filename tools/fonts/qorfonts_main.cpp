// SPDX-License-Identifier: MIT
// qorfonts: draws the layer's raster fonts with FreeType on the build
// machine and writes them out as C++ source (platform/gdi/raster_font.h).
//
//   qorfonts OUTPUT.cpp
//
// Every size of RasterFontSizes() is scaled from the face fontconfig picks
// for it, exactly as the layer scales a face at run time, so the raster
// fonts are the same pixels that FreeType draws. A size with no face to
// scale fails the build: a program without its text is no program.
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/font_family.h"
#include "platform/gdi/raster_font.h"
#include "platform/gdi/scaled_font.h"
#include "tools/generated_source.h"

namespace {

using qor::gdi::FontRequest;
using qor::gdi::Glyph;
using qor::gdi::ScaledFont;

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// One font's glyph table and bits, and its entry in the font table.
void WriteFont(std::ostringstream& out, int number, const qor::gdi::RasterFontSize& size,
               const FontRequest& request, const ScaledFont& font) {
  std::vector<uint8_t> bits;
  std::ostringstream glyphs;
  for (int ch = 0; ch < 256; ++ch) {
    const Glyph glyph = font.Render(static_cast<uint8_t>(ch));
    const int rowBytes = (glyph.width + 7) / 8;
    glyphs << "    {" << glyph.advance << ", " << glyph.left << ", " << glyph.top << ", "
           << glyph.width << ", " << glyph.rows << ", " << bits.size() << "},\n";
    for (int y = 0; y < glyph.rows; ++y) {
      for (int b = 0; b < rowBytes; ++b) {
        uint8_t byte = 0;
        for (int x = b * 8; x < b * 8 + 8 && x < glyph.width; ++x) {
          if (glyph.mask[static_cast<size_t>(y) * glyph.width + x]) byte |= 0x80 >> (x % 8);
        }
        bits.push_back(byte);
      }
    }
  }
  const qor::gdi::FontMetrics& m = font.Metrics();
  out << "// \"" << size.faceName << "\", height " << size.height << ", weight " << size.weight
      << (size.italic ? ", italic" : "") << ": " << font.File() << "\n";
  out << "const RasterGlyph kGlyphs" << number << "[256] = {\n" << glyphs.str() << "};\n";
  out << "const uint8_t kBits" << number << "[] = {";
  for (size_t i = 0; i < bits.size(); ++i) {
    out << (i % 16 == 0 ? "\n    " : " ") << static_cast<int>(bits[i]) << ",";
  }
  if (bits.empty()) out << "0";
  out << "\n};\n";
  out << "constexpr RasterFont kFont" << number << " = {"
      << Quoted(qor::gdi::LowerCase(qor::gdi::GenericFamily(request.faceName))) << ", "
      << request.height << ", " << request.weight << ", " << (request.italic ? "true" : "false")
      << ", " << m.height << ", " << m.ascent << ", " << m.descent << ", " << m.internalLeading
      << ", " << m.externalLeading << ", " << m.aveCharWidth << ", " << m.maxCharWidth << ", "
      << (m.fixedPitch ? "true" : "false") << ", " << Quoted(m.faceName) << ", kGlyphs" << number
      << ", kBits" << number << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qorfonts OUTPUT.cpp\n");
    return 2;
  }
  std::ostringstream out;
  out << "// Made by qorfonts when the program was built; do not edit.\n"
         "#include \"platform/gdi/raster_font.h\"\n\n"
         "namespace qor::gdi {\nnamespace {\n\n";
  int count = 0;
  for (const qor::gdi::RasterFontSize& size : qor::gdi::RasterFontSizes()) {
    FontRequest request;
    request.faceName = size.faceName;
    request.height = size.height;
    request.weight = size.weight;
    request.italic = size.italic;
    std::unique_ptr<ScaledFont> font = ScaledFont::Open(request);
    if (!font) {
      std::fprintf(stderr,
                   "qorfonts: no scalable font for \"%s\" (fontconfig family \"%s\"); "
                   "install fonts-dejavu-core\n",
                   size.faceName, qor::gdi::GenericFamily(size.faceName).c_str());
      return 1;
    }
    WriteFont(out, count++, size, request, *font);
  }
  out << "constexpr RasterFont kFonts[] = {";
  for (int i = 0; i < count; ++i) out << (i ? ", " : "") << "kFont" << i;
  out << "};\n\n}  // namespace\n\n"
         "std::span<const RasterFont> RasterFonts() { return kFonts; }\n\n"
         "}  // namespace qor::gdi\n";
  return qor::tools::WriteGeneratedSource("qorfonts", argv[1], out.str()) ? 0 : 1;
}
