#include "platform/host/host.h"

#include <errno.h>  // program_invocation_short_name

#include <cstdio>
#include <cstdlib>

namespace qor::host {
namespace {
std::unique_ptr<Host>& Slot() {
  static std::unique_ptr<Host> host;
  return host;
}
}  // namespace

Host& CurrentHost() {
  auto& host = Slot();
  if (!host) {
    // A platform call before the entry chose a host is a programming error.
    std::fprintf(stderr, "%s: no host installed\n", program_invocation_short_name);
    std::abort();
  }
  return *host;
}

bool HasHost() { return Slot() != nullptr; }

void InstallHost(std::unique_ptr<Host> host) { Slot() = std::move(host); }

namespace {
int stopSignal = 0;
}

void NoteStopSignal(int signal) { stopSignal = signal; }

int StopSignal() { return stopSignal; }

}  // namespace qor::host
