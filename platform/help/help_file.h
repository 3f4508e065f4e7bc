// SPDX-License-Identifier: MIT
// A help file of the layer's help engine: plain text in code page 1252,
// made of topics with titles, paragraphs and jumps between topics. The
// format is described in docs/help-format.md; in short:
//
//   # a comment (a '#' in the first column)
//   @title Qor Fractals Help
//
//   @topic contents Contents
//   A paragraph runs over lines until a blank line.
//   - A line that starts with "- " begins a bulleted paragraph.
//   A jump is [the text shown](topic-id).
//
// The first topic is the contents topic. Every jump must name a topic of
// the file, so a file that parses has no dangling jumps.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qor::help {

// A piece of a paragraph's text; `jump` is the index of the topic it leads
// to, -1 for plain text.
struct HelpRun {
  std::string text;
  int jump = -1;

  bool operator==(const HelpRun&) const = default;
};

struct HelpParagraph {
  bool bullet = false;
  std::vector<HelpRun> runs;

  bool operator==(const HelpParagraph&) const = default;
};

struct HelpTopic {
  std::string id;
  std::string title;
  std::vector<HelpParagraph> paragraphs;
};

struct HelpFile {
  std::string title;  // empty when the file gives none
  std::vector<HelpTopic> topics;  // at least one; topics[0] is the contents

  // The index of the topic `id`, -1 for none.
  int FindTopic(std::string_view id) const;
};

struct HelpFileError {
  int line = 0;  // 1-based; 0 for the file as a whole
  std::string reason;
};

// Files beyond this size are refused rather than read into memory.
inline constexpr size_t kMaxHelpFileBytes = 4 * 1024 * 1024;

// Parses a whole help file. On error returns nothing and says where and why.
std::optional<HelpFile> ParseHelpFile(std::string_view text, HelpFileError* error);

}  // namespace qor::help
