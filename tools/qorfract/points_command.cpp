// qorfract points: prints the points of one attractor exactly as the saver
// computes them, for users who want the numbers and for cross-checking.

#include <charconv>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "engine/attractor.h"
#include "engine/mutation.h"
#include "engine/point_buffer.h"
#include "engine/random_source.h"
#include "engine/screen_mapping.h"
#include "platform/host/headless/script.h"
#include "tools/qorfract/arguments.h"
#include "tools/qorfract/command_registry.h"

namespace {

constexpr char kUsage[] =
    "usage: qorfract points --seed S --count N [--mutate] [--screen WxH] [--aspect AX:AY]\n"
    "  --seed S        seed of the random source, 0 to 4294967295\n"
    "  --count N       number of points, 1 to 16383\n"
    "  --mutate        mutate one coefficient of the preset at random\n"
    "  --screen WxH    screen size in pixels, each 1 to 32767 (default 640x480)\n"
    "  --aspect AX:AY  relative width and height of a pixel, each 1 to 32767 (default 1:1)\n"
    "prints: preset P, [mutation VALUE COEFF MAP], N lines \"X Y\", seed S\n";

struct PointsRequest {
  uint32_t seed = 0;
  int16_t count = 0;
  bool mutate = false;
  int16_t width = 640;
  int16_t height = 480;
  int16_t aspectX = 1;
  int16_t aspectY = 1;
};

// Reads the command line into `request`; on a bad one, leaves a one-line
// description of what is wrong in `error`.
bool ParseRequest(const std::vector<std::string>& args, PointsRequest& request,
                  std::string& error) {
  using namespace qor::tools;
  bool haveSeed = false;
  bool haveCount = false;
  std::string value;
  OptionReader options(args);
  while (options.Next()) {
    const std::string name = options.Current();
    if (name == "--mutate") {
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
        error = "--seed must be a number from 0 to 4294967295, not \"" + value + "\"";
        return false;
      }
      request.seed = static_cast<uint32_t>(*seed);
      haveSeed = true;
    } else if (name == "--count") {
      const auto count = ParseIntegerInRange(value, 1, 16383);
      if (!count) {
        error = "--count must be a number from 1 to 16383, not \"" + value + "\"";
        return false;
      }
      request.count = static_cast<int16_t>(*count);
      haveCount = true;
    } else if (name == "--screen") {
      // The aspect has an option of its own here.
      qor::host::ScreenInfo screen;
      if (value.find(':') != std::string::npos || !qor::host::ParseScreenSize(value, &screen)) {
        error = "--screen must be WxH with W and H from 1 to 32767, not \"" + value + "\"";
        return false;
      }
      request.width = static_cast<int16_t>(screen.width);
      request.height = static_cast<int16_t>(screen.height);
    } else {
      const auto aspect = ParseIntegerPair(value, ':');
      if (!aspect || aspect->first < 1 || aspect->first > 32767 || aspect->second < 1 ||
          aspect->second > 32767) {
        error = "--aspect must be AX:AY with AX and AY from 1 to 32767, not \"" + value + "\"";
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

void AppendInteger(std::string& text, long long v) {
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v);
  (void)ec;  // 24 characters hold any 64-bit value
  text.append(digits, end);
}

int RunPoints(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      out << kUsage;
      return 0;
    }
  }
  PointsRequest request;
  std::string error;
  if (!ParseRequest(args, request, error)) {
    err << "qorfract points: " << error << "\n";
    return qor::tools::kUsageError;
  }

  qor::engine::RandomSource random;
  random.seed = request.seed;
  const qor::engine::ScreenMapping mapping = qor::engine::ComputeScreenMapping(
      request.width, request.height, request.aspectX, request.aspectY);
  qor::engine::PointBuffer points;
  points.Allocate(request.count);
  const qor::engine::AttractorChoice choice =
      qor::engine::GenerateAttractor(request.count, request.mutate, mapping, random, points);

  // One buffer, one write: up to 16383 lines.
  std::string text;
  text.reserve(static_cast<std::size_t>(request.count) * 12 + 64);
  text += "preset ";
  AppendInteger(text, choice.preset);
  text += '\n';
  if (choice.mutated) {
    char value[32];
    std::snprintf(value, sizeof value, "%.9g", static_cast<double>(choice.mutation.value));
    text += "mutation ";
    text += value;
    text += ' ';
    text += qor::engine::CoefficientLetter(choice.mutation.coefficient);
    text += ' ';
    AppendInteger(text, choice.mutation.map);
    text += '\n';
  }
  for (int k = 1; k <= request.count; ++k) {
    AppendInteger(text, points[k].x);
    text += ' ';
    AppendInteger(text, points[k].y);
    text += '\n';
  }
  text += "seed ";
  AppendInteger(text, random.seed);
  text += '\n';
  out << text;
  return 0;
}

const qor::tools::CommandRegistration kPointsCommand{
    "points", "print the screen points of one attractor", RunPoints};

}  // namespace
