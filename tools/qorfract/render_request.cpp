// SPDX-License-Identifier: MIT
#include "tools/qorfract/render_request.h"

#include <cstdint>

#include "platform/host/headless/script.h"
#include "tools/qorfract/arguments.h"

namespace qor::tools {
namespace {

constexpr int64_t kMaxTimeMs = 86400000;           // one day of virtual time
// The product is formed before the division and in 64 bits: 86400000 * 60 is 5184000000, too large
// for 32 bits, and gives 5184000 frames, the same day at 60 frames a second.
constexpr int64_t kMaxFrames = kMaxTimeMs * 60 / 1000;

}  // namespace

// Options are taken in the order given and stored as they are read, so after a false return
// `request` may already hold the earlier ones. Fields that no option names keep what the caller
// put there.
bool ParseRenderRequest(const std::vector<std::string>& args, RenderRequest& request,
                        std::string& error) {
  using Length = RenderRequest::Length;
  std::string value;
  OptionReader options(args);
  while (options.Next()) {
    const std::string name = options.Current();
    if (name != "--seed" && name != "--screen" && name != "--time" && name != "--frames" &&
        name != "--gif" && name != "--png") {
      error = "unknown option \"" + name + "\"";
      return false;
    }
    if (options.Repeated()) {
      error = name + " is given twice";
      return false;
    }
    if (!options.Value(value)) {
      error = name + " needs a value";
      return false;
    }
    if (name == "--seed") {
      auto seed = ParseIntegerInRange(value, 0, 4294967295LL);
      if (!seed) {
        error = NotANumberFrom("--seed", 0, 4294967295LL, value);
        return false;
      }
      request.seed = static_cast<uint32_t>(*seed);
    } else if (name == "--screen") {
      if (!qor::host::ParseScreenSize(value, &request.screen)) {
        error = "--screen takes WxH or WxH:AX:AY with numbers from 1 to 32767, not \"" +
                value + "\"";
        return false;
      }
    } else if (name == "--time" || name == "--frames") {
      // The length doubles as the mark that one of the two was given. A second --time has already
      // been refused as a repeat, so only the other option can have moved it from kFirstMorph.
      if (request.length != Length::kFirstMorph) {
        error = "give --time or --frames, not both";
        return false;
      }
      const bool time = name == "--time";
      // Both upper bounds fit the 32-bit fields, so the casts below lose nothing.
      auto n = ParseIntegerInRange(value, 1, time ? kMaxTimeMs : kMaxFrames);
      if (!n) {
        error = NotANumberFrom(name, 1, time ? kMaxTimeMs : kMaxFrames, value);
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
  // An empty path means the file is not wanted, which is why an empty name was refused above.
  if (request.gifPath.empty() && request.pngPath.empty()) {
    error = "nothing to write: give --png FILE, --gif FILE or both";
    return false;
  }
  return true;
}

}  // namespace qor::tools
