// SPDX-License-Identifier: MIT
#include "tools/qorfract/points_request.h"

#include "platform/host/headless/script.h"
#include "tools/qorfract/arguments.h"

namespace qor::tools {

bool ParsePointsRequest(const std::vector<std::string>& args, PointsRequest& request,
                        std::string& error) {
  bool haveSeed = false;
  bool haveCount = false;
  std::string value;
  OptionReader options(args);
  while (options.Next()) {
    const std::string name = options.Current();
    if (options.Repeated()) {
      error = name + " is given twice";
      return false;
    }
    if (name == "--mutate") {
      if (options.HasInlineValue()) {
        error = "--mutate takes no value";
        return false;
      }
      request.mutate = true;
      continue;
    }
    if (name != "--seed" && name != "--count" && name != "--screen" && name != "--aspect") {
      error = "unknown option \"" + name + "\"";
      return false;
    }
    if (!options.Value(value)) {
      error = name + " needs a value";
      return false;
    }
    if (name == "--seed") {
      const auto seed = ParseIntegerInRange(value, 0, 4294967295);
      if (!seed) {
        error = NotANumberFrom("--seed", 0, 4294967295, value);
        return false;
      }
      request.seed = static_cast<uint32_t>(*seed);
      haveSeed = true;
    } else if (name == "--count") {
      const auto count = ParseIntegerInRange(value, 1, 16383);
      if (!count) {
        error = NotANumberFrom("--count", 1, 16383, value);
        return false;
      }
      request.count = static_cast<int16_t>(*count);
      haveCount = true;
    } else if (name == "--screen") {
      // The aspect has an option of its own here.
      qor::host::ScreenInfo screen;
      if (value.find(':') != std::string::npos || !qor::host::ParseScreenSize(value, &screen)) {
        error = "--screen takes WxH with W and H from 1 to 32767, not \"" + value + "\"";
        return false;
      }
      request.width = static_cast<int16_t>(screen.width);
      request.height = static_cast<int16_t>(screen.height);
    } else {
      const auto aspect = ParseIntegerPair(value, ':');
      if (!aspect || aspect->first < 1 || aspect->first > 32767 || aspect->second < 1 ||
          aspect->second > 32767) {
        error = "--aspect takes AX:AY with AX and AY from 1 to 32767, not \"" + value + "\"";
        return false;
      }
      request.aspectX = static_cast<int16_t>(aspect->first);
      request.aspectY = static_cast<int16_t>(aspect->second);
    }
  }
  if (!haveSeed) {
    error = "--seed S is required";
    return false;
  }
  if (!haveCount) {
    error = "--count N is required";
    return false;
  }
  return true;
}

}  // namespace qor::tools
