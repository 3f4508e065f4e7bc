// SPDX-License-Identifier: MIT
// libFuzzer target of the screen size parser, "WxH" or "WxH:AX:AY", that
// reads the headless host's QORSCR_SCREEN and qorfract render's --screen.
//
// Input: the text. A size that is taken lies in its ranges, written back in
// its plain form it reads as the same size, and render --screen takes
// exactly what QORSCR_SCREEN takes, as the same size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/headless/script.h"
#include "tools/qorfract/render_request.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

std::string Written(const qor::host::ScreenInfo& s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height) + ":" +
         std::to_string(s.aspectX) + ":" + std::to_string(s.aspectY);
}

bool Same(const qor::host::ScreenInfo& a, const qor::host::ScreenInfo& b) {
  return a.width == b.width && a.height == b.height && a.aspectX == b.aspectX &&
         a.aspectY == b.aspectY;
}

// The screen of `qorfract render --screen TEXT --png x`, when it is taken.
bool RenderScreen(const std::string& text, qor::host::ScreenInfo* screen) {
  qor::tools::RenderRequest request;
  std::string error;
  if (!qor::tools::ParseRenderRequest({"--screen", text, "--png", "x"}, request, error)) {
    Check(!error.empty());
    return false;
  }
  *screen = request.screen;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  qor::host::ScreenInfo headless;
  const bool taken = qor::host::ParseScreenSize(text, &headless);
  if (taken) {
    Check(headless.width >= 1 && headless.width <= 32767);
    Check(headless.height >= 1 && headless.height <= 32767);
    Check(headless.aspectX >= 1 && headless.aspectX <= 32767);
    Check(headless.aspectY >= 1 && headless.aspectY <= 32767);
    qor::host::ScreenInfo again;
    Check(qor::host::ParseScreenSize(Written(headless), &again) && Same(again, headless));
  }
  qor::host::ScreenInfo render;
  Check(RenderScreen(text, &render) == taken);
  Check(!taken || Same(render, headless));
  return 0;
}
