// SPDX-License-Identifier: MIT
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
#include "tools/qorfract/arguments.h"
#include "tools/qorfract/command_registry.h"
#include "tools/qorfract/points_request.h"

namespace {

// Turns a parsed request into text: the request seeds a random source and sizes a point buffer,
// the engine's generator is given both along with a screen mapping, and the result is formatted
// into one string that is written once. Arguments are parsed first, so a bad command line leaves
// `out` untouched and returns kUsageError.
constexpr char kUsage[] =
    "usage: qorfract points --seed S --count N [--mutate] [--screen WxH] [--aspect AX:AY]\n"
    "(--name=value works as well as --name value; each option at most once)\n"
    "  --seed S        seed of the random source, 0 to 4294967295\n"
    "  --count N       number of points, 1 to 16383\n"
    "  --mutate        mutate one coefficient of the preset at random\n"
    "  --screen WxH    screen size in pixels, each 1 to 32767 (default 640x480)\n"
    "  --aspect AX:AY  relative width and height of a pixel, each 1 to 32767 (default 1:1)\n"
    "prints: preset P, [mutation VALUE COEFF MAP], N lines \"X Y\", seed S\n";

void AppendInteger(std::string& text, long long v) {
  char digits[24];
  // to_chars ignores the locale and writes no terminator, so the digits are appended by range. The
  // longest value, -9223372036854775808, takes 20 characters.
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v);
  (void)ec;  // 24 characters hold any 64-bit value
  text.append(digits, end);
}

int RunPoints(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (qor::tools::AsksForHelp(args)) {
    out << kUsage;
    return 0;
  }
  qor::tools::PointsRequest request;
  std::string error;
  if (!qor::tools::ParsePointsRequest(args, request, error)) {
    qor::tools::WriteErrorLine(err, "qorfract points", error);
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
  // An estimate, not a limit: 16383 points reserve 196660 bytes, and lines longer than 12
  // characters merely make the string grow.
  text.reserve(static_cast<std::size_t>(request.count) * 12 + 64);
  text += "preset ";
  AppendInteger(text, choice.preset);
  text += '\n';
  if (choice.mutated) {
    char value[32];
    // Nine significant digits let a single-precision value be read back unchanged.
    std::snprintf(value, sizeof value, "%.9g", static_cast<double>(choice.mutation.value));
    text += "mutation ";
    text += value;
    text += ' ';
    text += qor::engine::CoefficientLetter(choice.mutation.coefficient);
    text += ' ';
    AppendInteger(text, choice.mutation.map);
    text += '\n';
  }
  // Points are numbered from 1, so the last one printed is points[count], not points[count - 1].
  for (int k = 1; k <= request.count; ++k) {
    AppendInteger(text, points[k].x);
    text += ' ';
    AppendInteger(text, points[k].y);
    text += '\n';
  }
  text += "seed ";
  // Read from the random source after generation, not from request.seed, so the line shows the
  // state the source was left in.
  AppendInteger(text, random.seed);
  text += '\n';
  out << text;
  return 0;
}

const qor::tools::CommandRegistration kPointsCommand{
    "points", "print the screen points of one attractor", RunPoints};

}  // namespace
