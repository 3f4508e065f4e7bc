// qorfract render: what the saver shows, as files. The real saver runs on a
// headless screen with a virtual clock; the command only chooses how long,
// on which screen, from which seed, and where the pictures go.

#include <ostream>
#include <string>
#include <vector>

#include "platform/host/headless/script.h"
#include "tools/qorfract/progress_bar.h"
#include "tools/qorfract/render_session.h"
#include "tools/qorfract/arguments.h"
#include "tools/qorfract/command_registry.h"

namespace {

constexpr char kUsage[] =
    "usage: qorfract render [--seed S] [--screen WxH[:AX:AY]] [--time MS | --frames N]\n"
    "                       [--gif FILE] [--png FILE]\n"
    "  --seed S              seed of the random source instead of the clock, 0 to 4294967295\n"
    "  --screen WxH[:AX:AY]  screen size, each 1 to 32767, and pixel aspect (default 640x480:1:1)\n"
    "  --time MS             run for MS milliseconds of virtual time, 1 to 86400000\n"
    "  --frames N            run for N frames of 1/60 s, 1 to 5184000\n"
    "                        (default: until the first morph has ended)\n"
    "  --gif FILE            every frame as an animated GIF\n"
    "  --png FILE            the last frame as a PNG\n"
    "The saver reads its settings from CONTROL.INI as always (QORSCR_WINDIR moves it).\n";

constexpr int64_t kMaxTimeMs = 86400000;           // one day of virtual time
constexpr int64_t kMaxFrames = kMaxTimeMs * 60 / 1000;

bool ParseRequest(const std::vector<std::string>& args, qor::tools::RenderRequest& request,
                  std::string& error) {
  using Length = qor::tools::RenderRequest::Length;
  std::vector<std::string> seen;
  std::string value;
  qor::tools::OptionReader options(args);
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
      auto seed = qor::tools::ParseIntegerInRange(value, 0, 4294967295LL);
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
      auto n = qor::tools::ParseIntegerInRange(value, 1, time ? kMaxTimeMs : kMaxFrames);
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
  return true;
}

int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && args[0] == "--help") {
    out << kUsage;
    return 0;
  }
  qor::tools::RenderRequest request;
  std::string error;
  if (!ParseRequest(args, request, error)) {
    err << "qorfract render: " << error << "\n";
    return qor::tools::kUsageError;
  }
  request.progress = qor::tools::ProgressBar::StandardErrorIsTerminal();
  qor::tools::RenderOutcome outcome;
  if (qor::tools::RunRender(request, &outcome, &error) != 0) {
    err << "qorfract render: " << error << "\n";
    return 1;
  }
  return 0;
}

const qor::tools::CommandRegistration kRender{
    "render", "render what the saver shows to a PNG or an animated GIF", RunRender};

}  // namespace
