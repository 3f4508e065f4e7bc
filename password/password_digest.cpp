// SPDX-License-Identifier: MIT
#include "password/password_digest.h"

#include <cstring>

#include "engine/random_source.h"
#include "password/secure_wipe.h"

#ifndef QOR_PASSWORD_KEY
#error "QOR_PASSWORD_KEY is a build setting (CMake cache variable); see password/CMakeLists.txt"
#endif

namespace qor::password {
namespace {

static_assert(static_cast<unsigned long long>(QOR_PASSWORD_KEY) <= 0xFFFFFFFFull,
              "QOR_PASSWORD_KEY must fit 32 bits");
constexpr uint32_t kProgramKey = static_cast<uint32_t>(QOR_PASSWORD_KEY);

constexpr std::size_t kMaxCharacters = 63;

// Everything that holds the typed text, wiped when the scramble is done.
struct Work {
  unsigned char text[kMaxCharacters + 1];  // t1..tn, then zero
  unsigned char stream[kMaxCharacters];    // r1..r(n-1)
  unsigned char out[kMaxCharacters + 1];   // o1..on, then zero
  ~Work() { WipeSecret(this, sizeof *this); }
};

unsigned char ToPrintable(unsigned c) {
  while (c > 126) c -= 64;
  while (c < 33) c += 32;
  return static_cast<unsigned char>(c);
}

}  // namespace

void ScramblePasswordWithKey(const char* input, char* output, uint32_t key) {
  Work work;
  // The whole input is copied before anything is written, so the output may
  // be the input buffer. Only the text and its terminator are read: the
  // result never depends on what lies beyond them.
  const std::size_t n = strnlen(input, kMaxCharacters);
  std::memcpy(work.text, input, n);
  work.text[n] = 0;
  if (n == 0) {
    output[0] = 0;  // the random source is not touched
    return;
  }
  const unsigned last = work.text[n - 1];  // never 0

  engine::RandomSource& random = engine::TheRandomSource();
  const uint32_t saved = random.seed;
  // (K * n) div tn in signed 32-bit arithmetic: the product wraps mod 2^32
  // and is read as signed; the division truncates toward zero. tn >= 1, so
  // the quotient always fits.
  const auto product = static_cast<int32_t>(key * static_cast<uint32_t>(n));
  random.seed = static_cast<uint32_t>(product / static_cast<int32_t>(last));
  for (std::size_t i = 0; i + 1 < n; ++i) {
    work.stream[i] = static_cast<unsigned char>(random.Random(255));
  }
  random.seed = saved;

  for (std::size_t i = 0; i < n; ++i) {
    // The last character is combined with the length, not a stream byte.
    const unsigned mask = i + 1 < n ? work.stream[i] : (n & 0x7Fu);
    unsigned c = work.text[i] ^ mask;
    if (c < 32) c += 128;
    work.out[i] = ToPrintable(c);
  }
  work.out[n] = 0;
  std::memcpy(output, work.out, n + 1);
}

void ScramblePassword(const char* input, char* output) {
  ScramblePasswordWithKey(input, output, kProgramKey);
}

uint32_t ProgramPasswordKey() { return kProgramKey; }

}  // namespace qor::password
