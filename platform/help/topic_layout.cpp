// SPDX-License-Identifier: MIT
// Topic layout: greedy word wrapping over the runs of a paragraph. Words
// break only at blanks, so a jump glued to the text around it ("[dialog](x)'s")
// stays on one line with it. A blank between two words of the same run
// belongs to that run, so a jump's underline runs unbroken under it; a
// blank between a jump and plain text belongs to the plain text.
#include "platform/help/topic_layout.h"

#include <algorithm>

namespace qor::help {
namespace {

struct Fragment {
  std::string text;
  int run;  // index into the paragraph's runs
};
using Word = std::vector<Fragment>;

std::vector<Word> WordsOf(const HelpParagraph& paragraph) {
  std::vector<Word> words;
  bool inWord = false;
  for (size_t r = 0; r < paragraph.runs.size(); ++r) {
    for (char c : paragraph.runs[r].text) {
      if (c == ' ') {
        inWord = false;
        continue;
      }
      if (!inWord) words.emplace_back();
      inWord = true;
      Word& word = words.back();
      if (word.empty() || word.back().run != static_cast<int>(r)) {
        word.push_back(Fragment{{}, static_cast<int>(r)});
      }
      word.back().text += c;
    }
  }
  return words;
}

class LineBuilder {
 public:
  LineBuilder(TopicLayout* layout, const user::AdvanceFunction& advance, bool title)
      : layout_(layout), advance_(advance), title_(title) {}

  int Width(const std::string& text) const {
    int w = 0;
    for (char c : text) w += advance_(static_cast<uint8_t>(c));
    return w;
  }

  void Start(int x, int y) {
    x_ = x;
    y_ = y;
    open_ = -1;
  }

  // Adds text of `hotspot` (-1 plain) at the pen, joining the piece before
  // it when that piece is of the same kind.
  void Add(const std::string& text, int hotspot) {
    if (text.empty()) return;
    const int w = Width(text);
    if (open_ >= 0 && layout_->pieces[static_cast<size_t>(open_)].hotspot == hotspot) {
      LayoutPiece& piece = layout_->pieces[static_cast<size_t>(open_)];
      piece.text += text;
      piece.width += w;
    } else {
      layout_->pieces.push_back(LayoutPiece{x_, y_, w, text, title_, hotspot});
      open_ = static_cast<int>(layout_->pieces.size()) - 1;
    }
    x_ += w;
  }

 private:
  TopicLayout* layout_;
  const user::AdvanceFunction& advance_;
  bool title_;
  int x_ = 0;
  int y_ = 0;
  int open_ = -1;
};

// Lays out one block of words from `left` to `right`, lines `lineHeight`
// apart from `top`; returns the y below its last line.
int LayOutWords(const std::vector<Word>& words, const std::vector<int>& hotspotOfRun, int left,
                int right, int top, int lineHeight, LineBuilder& line) {
  const int space = line.Width(" ");
  int y = top;
  int x = left;
  line.Start(left, y);
  for (size_t i = 0; i < words.size(); ++i) {
    const Word& word = words[i];
    int wordWidth = 0;
    for (const Fragment& f : word) wordWidth += line.Width(f.text);
    if (i > 0 && x + space + wordWidth > right) {
      y += lineHeight;
      x = left;
      line.Start(left, y);
    } else if (i > 0) {
      const int before = hotspotOfRun[static_cast<size_t>(words[i - 1].back().run)];
      const int after = hotspotOfRun[static_cast<size_t>(word.front().run)];
      line.Add(" ", before == after ? before : before < 0 ? before : after < 0 ? after : -1);
      x += space;
    }
    for (const Fragment& f : word) line.Add(f.text, hotspotOfRun[static_cast<size_t>(f.run)]);
    x += wordWidth;
  }
  return words.empty() ? top : y + lineHeight;
}

}  // namespace

int TopicLayout::HotspotAt(int x, int y) const {
  for (size_t i = 0; i < hotspots.size(); ++i) {
    for (const LayoutRect& r : hotspots[i].rects) {
      if (r.Contains(x, y)) return static_cast<int>(i);
    }
  }
  return -1;
}

TopicLayout LayOutTopic(const HelpTopic& topic, int width, const LayoutFonts& fonts) {
  TopicLayout layout;
  const int right = std::max(kTopicMargin + 1, width - kTopicMargin);
  const int gap = fonts.bodyHeight / 2;
  int y = kTopicMargin;

  {
    HelpParagraph title;
    title.runs.push_back(HelpRun{topic.title, -1});
    LineBuilder line(&layout, fonts.title, true);
    y = LayOutWords(WordsOf(title), {-1}, kTopicMargin, right, y, fonts.titleHeight, line);
  }

  LineBuilder line(&layout, fonts.body, false);
  for (const HelpParagraph& paragraph : topic.paragraphs) {
    y += gap;
    std::vector<int> hotspotOfRun;
    for (const HelpRun& run : paragraph.runs) {
      if (run.jump < 0) {
        hotspotOfRun.push_back(-1);
        continue;
      }
      hotspotOfRun.push_back(static_cast<int>(layout.hotspots.size()));
      layout.hotspots.push_back(Hotspot{run.jump, {}});
    }
    int left = kTopicMargin;
    if (paragraph.bullet) {
      line.Start(kTopicMargin, y);
      line.Add(std::string(1, kBulletChar), -1);
      left += kBulletIndent;
    }
    y = LayOutWords(WordsOf(paragraph), hotspotOfRun, left, right, y, fonts.bodyHeight, line);
  }

  for (const LayoutPiece& piece : layout.pieces) {
    if (piece.hotspot < 0) continue;
    layout.hotspots[static_cast<size_t>(piece.hotspot)].rects.push_back(
        LayoutRect{piece.x, piece.y, piece.x + piece.width, piece.y + fonts.bodyHeight});
  }
  layout.height = y + kTopicMargin;
  return layout;
}

}  // namespace qor::help
