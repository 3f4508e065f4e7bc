// SPDX-License-Identifier: MIT
#include "password/password_digest.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "engine/random_source.h"

namespace qor::password {
namespace {

using engine::TheRandomSource;

// Callers hand the digest a 64-byte buffer, as the dialogs read at most 63
// characters into one; the tests do the same.
using Buffer = std::array<char, 64>;

Buffer BufferOf(const std::string& text) {
  Buffer b{};
  std::memcpy(b.data(), text.data(), text.size());
  return b;
}

std::string Stored(const std::string& text) {
  Buffer in = BufferOf(text), out;
  out.fill('\x55');
  ScramblePassword(in.data(), out.data());
  return out.data();
}

std::string StoredWithKey(const std::string& text, uint32_t key) {
  Buffer in = BufferOf(text), out;
  out.fill('\x55');
  ScramblePasswordWithKey(in.data(), out.data(), key);
  return out.data();
}

// A text of n characters that uses the whole byte range 1..255.
std::string TextOfLength(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>(1 + (i * 37 + n * 11) % 255);
  return s;
}

TEST(PasswordDigest, EmptyTextStaysEmptyAndLeavesTheRandomSourceAlone) {
  TheRandomSource().seed = 0xDEADBEEFu;
  Buffer in{}, out;
  out.fill('\x55');
  ScramblePassword(in.data(), out.data());
  EXPECT_EQ(out[0], '\0');
  EXPECT_EQ(out[1], '\x55');  // only the terminator is written
  EXPECT_EQ(TheRandomSource().seed, 0xDEADBEEFu);
}

TEST(PasswordDigest, OneCharacterIsCombinedWithTheLengthOnly) {
  // c = t XOR 1; below 32 it is raised by 128; then above 126 down by 64,
  // below 33 up by 32. No stream byte is drawn, so every key agrees.
  struct Case {
    unsigned char typed;
    char stored;
  };
  const Case cases[] = {
      {'a', '`'},   // 0x61 ^ 1 = 0x60
      {0x01, '@'},  // 0 -> 128 -> 64
      {0x21, '@'},  // 32 is not raised, then 32 -> 64
      {0x20, '!'},  // 0x21 stays
      {0x7F, '~'},  // 0x7E stays
      {0x80, 'A'},  // 0x81 -> 0x41
      {0xFF, '~'},  // 0xFE -> 0xBE -> 0x7E
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.typed));
    const std::string typed(1, static_cast<char>(c.typed));
    EXPECT_EQ(Stored(typed), std::string(1, c.stored));
    for (uint32_t key : {0u, 0x10u, 0xFFFFFFFFu})
      EXPECT_EQ(StoredWithKey(typed, key), Stored(typed));
  }
}

TEST(PasswordDigest, EveryLengthKeepsItsLengthInPrintableCharacters) {
  for (std::size_t n = 1; n <= 63; ++n) {
    SCOPED_TRACE(n);
    TheRandomSource().seed = static_cast<uint32_t>(n * 2654435761u);
    const uint32_t before = TheRandomSource().seed;
    const std::string stored = Stored(TextOfLength(n));
    EXPECT_EQ(TheRandomSource().seed, before);
    ASSERT_EQ(stored.size(), n);
    for (char ch : stored) {
      const auto c = static_cast<unsigned char>(ch);
      EXPECT_GE(c, 0x21);
      EXPECT_LE(c, 0x7E);
    }
  }
}

TEST(PasswordDigest, SameTextSameFormAndTheSaverDrawsTheSame) {
  engine::RandomSource alone{12345u};
  std::array<uint16_t, 3> expected{};
  for (auto& v : expected) v = alone.Random(32767);

  TheRandomSource().seed = 12345u;
  std::array<uint16_t, 3> drawn{};
  drawn[0] = TheRandomSource().Random(32767);
  const std::string first = Stored("Qor Fractals");
  drawn[1] = TheRandomSource().Random(32767);
  const std::string second = Stored("Qor Fractals");
  drawn[2] = TheRandomSource().Random(32767);
  EXPECT_EQ(first, second);
  EXPECT_EQ(drawn, expected);
}

TEST(PasswordDigest, InPlaceEqualsTwoBuffers) {
  for (std::size_t n = 0; n <= 63; ++n) {
    SCOPED_TRACE(n);
    Buffer buffer = BufferOf(TextOfLength(n));
    ScramblePassword(buffer.data(), buffer.data());
    EXPECT_EQ(std::string(buffer.data()), Stored(TextOfLength(n)));
  }
}

TEST(PasswordDigest, StoredFormsForAGivenKey) {
  // Pinned from the rules by hand, for keys given on the command line of
  // `qorfract digest --key`. With 0x10, "secret" seeds the stream with
  // (16 * 6) div 116 = 0, like key 0.
  struct Case {
    std::string typed;
    uint32_t key;
    std::string stored;
  };
  const Case cases[] = {
      {"secret", 0x10u, "sbxA@r"},
      {"secret", 0u, "sbxA@r"},
      {"password", 0x10u, "wz@6\\>[l"},
      {"password", 0u, "pfh@2D#l"},
      {"Qor Fractals", 0u, "QhiSCY0J*Mx?"},
      // 8 * 0xFFFFFF00 is -2048 as signed 32 bits; -2048 div 104 is -19,
      // truncated toward zero (unsigned or floored division differ).
      {"abcdefgh", 0xFFFFFF00u, "G&=xTF+`"},
      {"\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7", 0x10u, "`f9PaNwo"},
      {std::string(63, 'x'), 0x10u,
       "8Ro{N`hosTAECnT0}fK0elT_FSMXK]iJUS^b_^&CPxRnTX?c=xFy@ENBMKYekuG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed + " key " + std::to_string(c.key));
    EXPECT_EQ(StoredWithKey(c.typed, c.key), c.stored);
  }
}

TEST(PasswordDigest, StoredFormsForTheProgramKey) {
  if (!QOR_PASSWORD_KEY_IS_DEFAULT) GTEST_SKIP() << "built with another QOR_PASSWORD_KEY";
  // A change here makes every stored password of earlier builds unreadable.
  struct Case {
    std::string typed;
    std::string stored;
  };
  const Case cases[] = {
      {"secret", "\\k*K^r"},
      {"Secret", "<k*K^r"},  // only the first character differs
      {"password", "<I#VaVTl"},
      {"Qor Fractals", "IvUZBqVNBtN?"},
      {"\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7", "MOT,>R;o"},
      {std::string(63, 'x'), "ysjvSrDs_RUvlf@JR_lYO4|HwaS^|PAcC[cVo?1pqZ=HVOsVnTFTU=S[L[cBS-G"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(Stored(c.typed), c.stored);
  }
}

}  // namespace
}  // namespace qor::password
