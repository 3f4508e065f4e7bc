// SPDX-License-Identifier: MIT
// libFuzzer target of qorfract's command line: the dispatch to a command,
// and the readers of the render and points arguments.
//
// Input: the command line after the program's name, its arguments
// separated by NUL bytes; the readers get what follows the command's name,
// as the commands do. A command line that is
// taken asks for what the command can carry out (every number in its
// range, a file to write); one that is refused says why in exactly one
// line of printable text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/qorfract/command_registry.h"
#include "tools/qorfract/points_request.h"
#include "tools/qorfract/render_request.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// One line, ended by its only newline, with no other control byte.
void CheckOneLine(const std::string& line) {
  Check(!line.empty() && line.back() == '\n');
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    Check(c >= 0x20 && c != 0x7F);
  }
}

void CheckRefusal(std::string_view who, const std::string& error) {
  std::ostringstream err;
  qor::tools::WriteErrorLine(err, who, error);
  CheckOneLine(err.str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty() && args.size() < 64) {
    const size_t end = rest.find('\0');
    args.emplace_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  }

  // No command is linked in here: every name is unknown, or the help.
  std::ostringstream out, err;
  const int code = qor::tools::RunCommandLine(args, out, err);
  if (code != 0) CheckOneLine(err.str());

  if (!args.empty()) args.erase(args.begin());
  using Length = qor::tools::RenderRequest::Length;
  qor::tools::RenderRequest render;
  std::string error;
  if (qor::tools::ParseRenderRequest(args, render, error)) {
    Check(!render.gifPath.empty() || !render.pngPath.empty());
    Check(render.screen.width >= 1 && render.screen.width <= 32767);
    Check(render.screen.height >= 1 && render.screen.height <= 32767);
    Check(render.length != Length::kTime || (render.timeMs >= 1 && render.timeMs <= 86400000));
    Check(render.length != Length::kFrames || (render.frames >= 1 && render.frames <= 5184000));
  } else {
    CheckRefusal("qorfract render", error);
  }

  qor::tools::PointsRequest points;
  error.clear();
  if (qor::tools::ParsePointsRequest(args, points, error)) {
    Check(points.count >= 1 && points.count <= 16383);
    Check(points.width >= 1 && points.height >= 1);
    Check(points.aspectX >= 1 && points.aspectY >= 1);
  } else {
    CheckRefusal("qorfract points", error);
  }
  return 0;
}
