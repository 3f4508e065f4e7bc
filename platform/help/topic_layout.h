// SPDX-License-Identifier: MIT
// How a topic is laid out in the help window: its title in the title font,
// then its paragraphs in the body font, words wrapped at the width, bullets
// hanging. Pure: the caller gives the advance of each character in each
// font, so the layout is tested without fonts and drawn with any.
#pragma once

#include <string>
#include <vector>

#include "platform/user/text_layout.h"
#include "platform/help/help_file.h"

namespace qor::help {

struct LayoutFonts {
  user::AdvanceFunction body;
  int bodyHeight = 16;
  user::AdvanceFunction title;
  int titleHeight = 20;
};

// A run of text drawn in one go: `x`, `y` is the top-left of its cell.
struct LayoutPiece {
  int x = 0;
  int y = 0;
  int width = 0;
  std::string text;
  bool title = false;   // in the title font
  int hotspot = -1;     // index into TopicLayout::hotspots, -1 for plain text

  bool operator==(const LayoutPiece&) const = default;
};

struct LayoutRect {
  int left = 0, top = 0, right = 0, bottom = 0;

  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool operator==(const LayoutRect&) const = default;
};

// One jump of the topic, in reading order: the topic it leads to and the
// rectangles its text covers (more than one when it wraps).
struct Hotspot {
  int target = -1;
  std::vector<LayoutRect> rects;
};

struct TopicLayout {
  std::vector<LayoutPiece> pieces;
  std::vector<Hotspot> hotspots;
  int height = 0;  // from the top of the first line to below the last, margins included

  // The hotspot under a point, -1 for none.
  int HotspotAt(int x, int y) const;
};

// The space around the text, the gap after the title and between
// paragraphs (half a body line), and where a bullet's text begins.
inline constexpr int kTopicMargin = 8;
inline constexpr int kBulletIndent = 16;
// The bullet, code page 1252's U+2022.
inline constexpr char kBulletChar = '\x95';

TopicLayout LayOutTopic(const HelpTopic& topic, int width, const LayoutFonts& fonts);

}  // namespace qor::help
