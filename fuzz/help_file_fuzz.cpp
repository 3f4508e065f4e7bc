// SPDX-License-Identifier: MIT
// libFuzzer target of the help engine's file parser and topic layout.
//
// Input: one byte for the width the topics are laid out at, then the file
// text. Every input must parse or be refused without a crash; a file that
// parses has every jump leading to one of its topics, and each topic lays
// out with one hotspot a jump, each covered by its text, lines going down.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/help/help_file.h"
#include "platform/help/topic_layout.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qor::help;
  if (size < 1) return 0;
  const int width = 8 + data[0] * 4;  // from narrower than a word to wider than a line
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  HelpFileError error;
  const std::optional<HelpFile> file = ParseHelpFile(text, &error);
  if (!file) {
    Check(!error.reason.empty());
    return 0;
  }
  Check(!file->topics.empty());
  LayoutFonts fonts;
  fonts.body = [](uint8_t c) { return 1 + c % 7; };
  fonts.title = [](uint8_t c) { return 2 + c % 9; };
  for (const HelpTopic& topic : file->topics) {
    Check(file->FindTopic(topic.id) >= 0);
    size_t jumps = 0;
    for (const HelpParagraph& paragraph : topic.paragraphs) {
      Check(!paragraph.runs.empty());
      for (const HelpRun& run : paragraph.runs) {
        Check(run.jump < static_cast<int>(file->topics.size()));
        jumps += run.jump >= 0;
      }
    }
    const TopicLayout layout = LayOutTopic(topic, width, fonts);
    Check(layout.hotspots.size() == jumps);
    for (const Hotspot& hotspot : layout.hotspots) {
      Check(hotspot.target >= 0 && !hotspot.rects.empty());
    }
    int y = 0;
    for (const LayoutPiece& piece : layout.pieces) {
      Check(piece.y >= y && piece.width >= 0 && !piece.text.empty());
      Check(piece.y < layout.height);
      y = piece.y;
    }
  }
  return 0;
}
