// SPDX-License-Identifier: MIT
// What every program the layer starts with posix_spawn gets from its parent.
#pragma once

#include <spawn.h>

namespace qor::host {

// Initialises spawn attributes under which the child starts with no signal
// blocked and every signal at its default action: the parent's mask and
// ignored signals (its own SIGPIPE or SIGCHLD handling, say) are its own
// business. extraFlags are further POSIX_SPAWN_ flags. The caller destroys
// the attributes with posix_spawnattr_destroy.
void InitChildSpawnAttributes(posix_spawnattr_t& attributes, short extraFlags = 0);

}  // namespace qor::host
