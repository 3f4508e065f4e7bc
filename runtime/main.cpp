#include <cstdint>
#include <cstdlib>

#include "display/clock_seed_override.h"
#include "platform/kernel/program_entry.h"

namespace {

// QORSCR_SEED=S (a decimal from 0 to 4294967295) seeds the saver with S in
// place of the clock, as `qorfract render --seed S` does: for tests that
// compare the saver's pictures with renders. Anything else is ignored.
void SeedFromEnvironment() {
  const char* text = std::getenv("QORSCR_SEED");
  if (!text || !*text) return;
  uint64_t seed = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') return;
    seed = seed * 10 + static_cast<uint64_t>(*p - '0');
    if (seed > 0xFFFFFFFFu) return;
  }
  qor::display::SetClockSeedOverride(static_cast<uint32_t>(seed));
}

}  // namespace

int main(int argc, char** argv) {
  SeedFromEnvironment();
  return qor::kernel::RunProgram(argc, argv);
}
