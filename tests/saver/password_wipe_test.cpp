// SPDX-License-Identifier: MIT
// The typed password does not linger in freed memory: every block the
// program gives back to the heap while the unlock prompt is typed into and
// closed is searched for the typed text before it is released. This test
// is a program of its own, because it replaces the global allocation
// functions to look at the blocks.
#include <gtest/gtest.h>
#include <malloc.h>
#include <string.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "password/password_digest.h"
#include "tests/saver/saver_harness.h"

namespace {

// Long enough that no string keeps it inside itself: every copy of it is
// a heap block. Short enough for the prompt's field, which takes only
// what fits into its width.
constexpr char kTyped[] = "correct-horse-batter";
constexpr size_t kLooked = 16;  // the first characters are searched for

bool g_searching = false;
int g_blocksWithText = 0;

void Inspect(void* p) {
  if (!g_searching || p == nullptr) return;
  const size_t size = malloc_usable_size(p);
  if (memmem(p, size, kTyped, kLooked) != nullptr) ++g_blocksWithText;
}

}  // namespace

// Every form goes through malloc and free, so that each block is inspected
// and allocation and release always match.
void* operator new(std::size_t n) {
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return std::malloc(n ? n : 1); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept {
  Inspect(p);
  std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { operator delete(p); }

namespace qor::saver {
namespace {

// The harness of the tests below.
using namespace qor::testing;

TEST(PasswordWipe, TheTypedTextIsNotLeftInFreedMemory) {
  struct Case {
    const char* name;
    std::string ending;  // what ends the prompt
    int exitCode;
  };
  const std::string typed = kTyped;
  const Case cases[] = {
      {"right password", "key Return\nwait 2000\n", 0},
      {"wrong, then cancelled",
       "type x\nkey Return\nwait 100\nkey Return\nwait 100\nkey Escape\nwait 100\n", 3},
  };
  char stored[64] = {};
  std::memcpy(stored, kTyped, sizeof kTyped);
  password::ScramblePassword(stored, stored);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseProbe probe([&stored](ProbeWindow& window, int step) {
      if (step != 1) return;
      window.pwProtected = true;
      std::memcpy(window.password, stored, sizeof stored);
    });
    const std::string script =
        "wait 100\nkey A\nwait 100\ntype " + typed + "\nwait 100\n" + c.ending;
    auto screen = Screen640(script);
    g_blocksWithText = 0;
    g_searching = true;
    const int exitCode = RunSaver(std::move(screen));
    g_searching = false;
    EXPECT_EQ(exitCode, c.exitCode);
    EXPECT_EQ(g_blocksWithText, 0);
  }
}

}  // namespace
}  // namespace qor::saver
