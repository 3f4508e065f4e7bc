// SPDX-License-Identifier: MIT
#include "platform/user/text_layout.h"

#include <cstring>

#include "platform/user/drawing.h"

namespace qor::user {
namespace {

struct Char {
  uint8_t ch;
  bool underlined;
};

// '&' marks the next character as the mnemonic and is not drawn; "&&" is
// one literal '&'. A lone '&' at the very end draws nothing.
std::vector<Char> StripPrefixes(const char* text, int count, bool prefixes) {
  std::vector<Char> out;
  out.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const auto ch = static_cast<uint8_t>(text[i]);
    if (prefixes && ch == '&') {
      if (i + 1 >= count) break;
      const auto next = static_cast<uint8_t>(text[i + 1]);
      out.push_back({next, next != '&'});
      ++i;
      continue;
    }
    out.push_back({ch, false});
  }
  return out;
}

class LineBuilder {
 public:
  LineBuilder(const AdvanceFunction& advance, bool expandTabs, int tabWidth)
      : advance_(advance), expandTabs_(expandTabs), tabWidth_(tabWidth > 0 ? tabWidth : 1) {}

  // The pen position after `c` when it is drawn at `pen`.
  int Next(int pen, uint8_t c) const {
    if (expandTabs_ && c == '\t') return (pen / tabWidth_ + 1) * tabWidth_;
    return pen + advance_(c);
  }

  TextLine Make(const std::vector<Char>& chars, size_t begin, size_t end) const {
    TextLine line;
    int pen = 0;
    for (size_t i = begin; i < end; ++i) {
      if (chars[i].underlined) line.underlined.push_back(static_cast<int>(line.text.size()));
      line.text.push_back(static_cast<char>(chars[i].ch));
      line.x.push_back(pen);
      pen = Next(pen, chars[i].ch);
    }
    line.width = pen;
    return line;
  }

 private:
  const AdvanceFunction& advance_;
  bool expandTabs_;
  int tabWidth_;
};

// Greedy word wrapping: a line ends before the word that would cross the
// right edge, and the blanks where it breaks are dropped. A word wider
// than the whole line is not split; it runs past the edge, as DrawText's
// word break always did.
void WrapParagraph(const std::vector<Char>& chars, size_t begin, size_t end, int width,
                   const LineBuilder& builder, std::vector<TextLine>& lines) {
  size_t lineStart = begin;
  while (true) {
    int pen = 0;
    size_t i = lineStart;
    size_t breakAt = 0;  // end of the last word that fits, 0 when none yet
    size_t resume = 0;   // first character of the next line at that break
    bool broke = false;
    while (i < end) {
      const uint8_t c = chars[i].ch;
      if (c == ' ') {
        // A run of blanks: a break opportunity after the word before it.
        size_t j = i;
        int p = pen;
        while (j < end && chars[j].ch == ' ') p = builder.Next(p, chars[j++].ch);
        if (i > lineStart) {
          breakAt = i;
          resume = j;
        }
        pen = p;
        i = j;
        continue;
      }
      const int next = builder.Next(pen, c);
      if (next > width && breakAt > 0) {
        broke = true;
        break;
      }
      pen = next;
      ++i;
    }
    if (!broke) {
      lines.push_back(builder.Make(chars, lineStart, end));
      return;
    }
    lines.push_back(builder.Make(chars, lineStart, breakAt));
    lineStart = resume;
  }
}

}  // namespace

std::vector<TextLine> LayoutText(const char* text, int count, UINT format, int rectWidth,
                                 const AdvanceFunction& advance, int tabWidth) {
  if (!text) count = 0;
  else if (count < 0) count = static_cast<int>(std::strlen(text));
  const std::vector<Char> chars = StripPrefixes(text, count, (format & DT_NOPREFIX) == 0);
  const LineBuilder builder(advance, (format & DT_EXPANDTABS) != 0, tabWidth);
  std::vector<TextLine> lines;
  if (format & DT_SINGLELINE) {
    lines.push_back(builder.Make(chars, 0, chars.size()));
    return lines;
  }
  const bool wrap = (format & DT_WORDBREAK) != 0;
  size_t start = 0;
  size_t i = 0;
  while (true) {
    const bool atEnd = i >= chars.size();
    const bool isBreak = !atEnd && (chars[i].ch == '\r' || chars[i].ch == '\n');
    if (atEnd || isBreak) {
      if (wrap) WrapParagraph(chars, start, i, rectWidth, builder, lines);
      else lines.push_back(builder.Make(chars, start, i));
      if (atEnd) break;
      // CR LF is one line break.
      if (chars[i].ch == '\r' && i + 1 < chars.size() && chars[i + 1].ch == '\n') ++i;
      start = ++i;
      continue;
    }
    ++i;
  }
  return lines;
}

}  // namespace qor::user
