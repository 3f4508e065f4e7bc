// SPDX-License-Identifier: MIT
#include "platform/host/child_spawn.h"

#include <signal.h>

namespace qor::host {

void InitChildSpawnAttributes(posix_spawnattr_t& attributes, short extraFlags) {
  posix_spawnattr_init(&attributes);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes,
                           static_cast<short>(POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | extraFlags));
}

}  // namespace qor::host
