#include "tools/qorfract/render_request.h"

#include <cstdint>

#include "platform/host/headless/script.h"
#include "tools/qorfract/arguments.h"

namespace qor::tools {
namespace {

constexpr int64_t kMaxTimeMs = 86400000;           // one day of virtual time
constexpr int64_t kMaxFrames = kMaxTimeMs * 60 / 1000;

// The GIF holds every changed frame in memory until the file is written, and
// a frame's part can be the whole screen: a GIF records at most as many
// screen pixels as 10 minutes of 640x480 (36000 frames), which keeps what it
// can take within a few gigabytes. A render without a GIF keeps one screen
// and may run the whole day.
constexpr int64_t kMaxGifPixels = int64_t{36000} * 640 * 480;
// The first morph draws Morph Steps + 1 frames after the black one, and the
// saver takes at most 250 steps.
constexpr int64_t kLongestFirstMorphFrames = 252;

int64_t FramesOf(const RenderRequest& request) {
  using Length = RenderRequest::Length;
  switch (request.length) {
    case Length::kFrames: return request.frames;
    case Length::kTime: return (int64_t{request.timeMs} * 60 + 999) / 1000;
    case Length::kFirstMorph: break;
  }
  return kLongestFirstMorphFrames;
}

// Empty when the GIF of `request` is within the bound, else why not.
std::string GifBeyondItsBound(const RenderRequest& request) {
  const qor::host::ScreenInfo& screen = request.screen;
  const int64_t maxFrames = kMaxGifPixels / (int64_t{screen.width} * screen.height);
  if (request.gifPath.empty() || FramesOf(request) <= maxFrames) return {};
  return "--gif holds every frame in memory until the file is written, so on a " +
         std::to_string(screen.width) + "x" + std::to_string(screen.height) +
         " screen it records at most " + std::to_string(maxFrames) + " frames (" +
         std::to_string(maxFrames / 60) + " s); give a shorter --time or --frames";
}

}  // namespace

bool ParseRenderRequest(const std::vector<std::string>& args, RenderRequest& request,
                        std::string& error) {
  using Length = RenderRequest::Length;
  std::vector<std::string> seen;
  std::string value;
  OptionReader options(args);
  while (options.Next()) {
    const std::string name = options.Current();
    if (name != "--seed" && name != "--screen" && name != "--time" && name != "--frames" &&
        name != "--gif" && name != "--png") {
      error = "unknown option \"" + name + "\"";
      return false;
    }
    for (const std::string& s : seen) {
      if (s == name) {
        error = name + " is given twice";
        return false;
      }
    }
    seen.push_back(name);
    if (!options.Value(value)) {
      error = name + " needs a value";
      return false;
    }
    if (name == "--seed") {
      auto seed = ParseIntegerInRange(value, 0, 4294967295LL);
      if (!seed) {
        error = "--seed wants a number from 0 to 4294967295, not \"" + value + "\"";
        return false;
      }
      request.seed = static_cast<uint32_t>(*seed);
    } else if (name == "--screen") {
      if (!qor::host::ParseScreenSize(value, &request.screen)) {
        error = "--screen wants WxH or WxH:AX:AY with numbers from 1 to 32767, not \"" +
                value + "\"";
        return false;
      }
    } else if (name == "--time" || name == "--frames") {
      if (request.length != Length::kFirstMorph) {
        error = "give --time or --frames, not both";
        return false;
      }
      const bool time = name == "--time";
      auto n = ParseIntegerInRange(value, 1, time ? kMaxTimeMs : kMaxFrames);
      if (!n) {
        error = name + " wants a number from 1 to " +
                std::to_string(time ? kMaxTimeMs : kMaxFrames) + ", not \"" + value + "\"";
        return false;
      }
      request.length = time ? Length::kTime : Length::kFrames;
      if (time) request.timeMs = static_cast<uint32_t>(*n);
      else request.frames = static_cast<int32_t>(*n);
    } else if (value.empty()) {
      error = name + " needs a file name";
      return false;
    } else if (name == "--gif") {
      request.gifPath = value;
    } else {
      request.pngPath = value;
    }
  }
  if (request.gifPath.empty() && request.pngPath.empty()) {
    error = "nothing to write: give --png FILE, --gif FILE or both";
    return false;
  }
  error = GifBeyondItsBound(request);
  return error.empty();
}

}  // namespace qor::tools
