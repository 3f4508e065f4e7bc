// SPDX-License-Identifier: MIT
// The command line of `qorfract render`, read into the request that the
// render session carries out. Reading it runs nothing and writes nothing.
#pragma once

#include <string>
#include <vector>

#include "tools/qorfract/render_session.h"

namespace qor::tools {

// Reads `args` (what follows "render") into `request`; false with a
// one-line reason in `error` for a command line that cannot be carried out
// as written, a GIF beyond its bound included.
bool ParseRenderRequest(const std::vector<std::string>& args, RenderRequest& request,
                        std::string& error);

}  // namespace qor::tools
