// SPDX-License-Identifier: MIT
// qorfract render: what the saver shows, as files. The real saver runs on a
// headless screen with a virtual clock; the command only chooses how long,
// on which screen, from which seed, and where the pictures go.

#include <ostream>
#include <string>
#include <vector>

#include "tools/qorfract/arguments.h"
#include "tools/qorfract/command_registry.h"
#include "tools/qorfract/progress_bar.h"
#include "tools/qorfract/render_request.h"
#include "tools/qorfract/render_session.h"

namespace {

constexpr char kUsage[] =
    "usage: qorfract render [--seed S] [--screen WxH[:AX:AY]] [--time MS | --frames N]\n"
    "                       [--gif FILE] [--png FILE]\n"
    "(--name=value works as well as --name value; each option at most once)\n"
    "  --seed S              seed of the random source instead of the clock, 0 to 4294967295\n"
    "  --screen WxH[:AX:AY]  screen size, each 1 to 32767, and pixel aspect (default 640x480:1:1)\n"
    "  --time MS             run for MS milliseconds of virtual time, 1 to 86400000\n"
    "  --frames N            run for N frames of 1/60 s, 1 to 5184000\n"
    "                        (default: until the first morph has ended)\n"
    "  --gif FILE            every frame as an animated GIF, written as the run goes\n"
    "  --png FILE            the last frame as a PNG\n"
    "The saver reads its settings from CONTROL.INI as always (QORSCR_WINDIR moves it).\n";

int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (qor::tools::AsksForHelp(args)) {
    out << kUsage;
    return 0;
  }
  qor::tools::RenderRequest request;
  std::string error;
  if (!qor::tools::ParseRenderRequest(args, request, error)) {
    qor::tools::WriteErrorLine(err, "qorfract render", error);
    return qor::tools::kUsageError;
  }
  request.progress = qor::tools::ProgressBar::StandardErrorIsTerminal();
  qor::tools::RenderOutcome outcome;
  if (qor::tools::RunRender(request, &outcome, &error) != 0) {
    qor::tools::WriteErrorLine(err, "qorfract render", error);
    return 1;
  }
  return 0;
}

const qor::tools::CommandRegistration kRender{
    "render", "render what the saver shows to a PNG or an animated GIF", RunRender};

}  // namespace
