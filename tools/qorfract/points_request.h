// SPDX-License-Identifier: MIT
// The command line of `qorfract points`, read into what the command
// computes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qor::tools {

struct PointsRequest {
  uint32_t seed = 0;
  int16_t count = 0;
  bool mutate = false;
  int16_t width = 640;
  int16_t height = 480;
  int16_t aspectX = 1;
  int16_t aspectY = 1;
};

// Reads `args` (what follows "points") into `request`; on a bad command
// line, false with a one-line description of what is wrong in `error`.
bool ParsePointsRequest(const std::vector<std::string>& args, PointsRequest& request,
                        std::string& error);

}  // namespace qor::tools
