// SPDX-License-Identifier: MIT
// libFuzzer target of the headless host's input script parser.
//
// Input: the script text. Every text must parse or be refused without a
// crash; a refusal names a line of the text and a reason that shows as one
// line; a script that parses gives steps that the host can carry out, and
// no more of them than two for each byte of the text.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/headless/script.h"
#include "platform/host/printable_text.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool InSixteenBits(int v) { return v >= -32768 && v <= 32767; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qor::host;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptStep> steps;
  int line = 0;
  std::string error;
  if (!ParseScript(text, &steps, &line, &error)) {
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    Check(line >= 1 && static_cast<size_t>(line) <= lines);
    Check(!error.empty());
    Check(PrintableText(error).find_first_of("\n\r") == std::string::npos);
    return 0;
  }
  Check(steps.size() <= 2 * size);
  for (const ScriptStep& step : steps) {
    Check(step.line >= 1);
    switch (step.kind) {
      case ScriptStep::Kind::kWait: break;
      case ScriptStep::Kind::kScreenshot: Check(!step.file.empty()); break;
      case ScriptStep::Kind::kEvent: {
        const InputEvent& e = step.event;
        switch (e.kind) {
          case EventKind::kKeyDown:
          case EventKind::kKeyUp: Check(e.virtualKey <= 255); break;
          case EventKind::kPointerMove: Check(InSixteenBits(e.x) && InSixteenBits(e.y)); break;
          case EventKind::kButtonDown:
          case EventKind::kButtonUp:
            // At a point of its own, or wherever the pointer is then.
            Check((e.x == INT32_MIN && e.y == INT32_MIN) || (InSixteenBits(e.x) && InSixteenBits(e.y)));
            break;
          // Wherever the pointer is then, whole notches of 120.
          case EventKind::kWheel:
            Check(e.x == INT32_MIN && e.y == INT32_MIN && e.wheelDelta != 0 &&
                  e.wheelDelta % 120 == 0 && e.wheelDelta >= -12000 && e.wheelDelta <= 12000);
            break;
          case EventKind::kKeyboardFocus: Check(e.x == INT32_MIN && e.y == INT32_MIN); break;
          // A script's end is the end of the run: no step ends it.
          case EventKind::kTerminate: Check(false); break;
        }
        break;
      }
    }
  }
  return 0;
}
