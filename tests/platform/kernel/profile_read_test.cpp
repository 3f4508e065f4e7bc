// SPDX-License-Identifier: MIT
// Reading profile files: names, values, numbers, lists and bad files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/kernel/kernel.h"
#include "platform/kernel/profile.h"
#include "tests/support/temp_windows_directory.h"

namespace {

using ProfileRead = qor::testing::TempWindowsDirectory;

// The bytes of a literal, NUL bytes included.
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
  // N counts the literal's closing NUL as well, so N - 1 drops just that one and keeps the NULs
  // inside. Building the string from the pointer alone would stop at the first of them.
  return std::string(literal, N - 1);
}

// Returns the value as a string, or "<default>" when the lookup finds nothing, which keeps a
// missing key apart from a key whose value is empty. The buffer holds 255 characters and a
// terminator, so expected values must be shorter than that.
std::string Read(LPCSTR section, LPCSTR key, LPCSTR fileName = "TEST.INI") {
  char buffer[256];
  GetPrivateProfileString(section, key, "<default>", buffer, sizeof buffer, fileName);
  return buffer;
}

struct LookupCase {
  const char* file;
  const char* section;
  const char* key;
  const char* expected;
};

TEST_F(ProfileRead, FindsValuesAsWindowsDoes) {
  // Each file text is looked up once. In the fourth case the first [Sec] has no Key, so the search
  // goes on past [Other] into [sec] and finds "later"; in the fifth the first section already has
  // it, so the second is not used.
  const LookupCase cases[] = {
      {"[Sec]\nKey=v\n", "sec", "KEY", "v"},                         // names ignore case
      {"  [ Sec ]  \n  Key  =  two words  \n", "Sec", "Key", "two words"},  // blanks trimmed
      {"[Sec]\nKey=first\nkey=second\n", "Sec", "Key", "first"},     // first key counts
      {"[Sec]\nA=1\n[Other]\nKey=x\n[sec]\nKey=later\n", "Sec", "Key", "later"},
      {"[Sec]\nKey=1\n[Sec]\nKey=2\n", "Sec", "Key", "1"},           // first section counts
      {"[Sec]\n;Key=commented\nKey=real\n", "Sec", "Key", "real"},
      {"Key=before any section\n[Sec]\n", "Sec", "Key", "<default>"},
      {"[Sec]\nKey\nKey=after\n", "Sec", "Key", "after"},            // line without "="
      {"[Sec]\r\nKey=crlf\r\n", "Sec", "Key", "crlf"},
      {"\xEF\xBB\xBF[Sec]\nKey=bom\n", "Sec", "Key", "bom"},
      {"[Sec]\nKey=no newline", "Sec", "Key", "no newline"},
      {"[Sec] trailing text\nKey=v\n", "Sec", "Key", "v"},
      {"[Sec\nKey=unclosed\n", "Sec", "Key", "unclosed"},
      {"[Sec]\nKey=a=b;c\n", "Sec", "Key", "a=b;c"},                 // only the first "=" splits
      {"[Sec]\nKey=\"quoted\"\n", "Sec", "Key", "\"quoted\""},       // quotes are part of it
      {"[Sec]\nKey=\n", "Sec", "Key", ""},
      {"[Sec]\nOther=1\n", "Sec", "Key", "<default>"},
      {"[Other]\nKey=1\n", "Sec", "Key", "<default>"},
  };
  for (const LookupCase& c : cases) {
    // Every round overwrites the same name, so the read that follows must see the new text and not
    // what the round before left.
    WriteFile("TEST.INI", c.file);
    EXPECT_EQ(Read(c.section, c.key), c.expected) << c.file;
  }
}

TEST_F(ProfileRead, ValueWithNulBytesEndsAtTheFirstOne) {
  // Next has a NUL as its first byte: the key exists, so it reads as an empty value and not as the
  // default.
  WriteFile("TEST.INI", Bytes("[Sec]\nKey=ab\0cd\nNext=\0\n"));
  EXPECT_EQ(Read("Sec", "Key"), "ab");
  EXPECT_EQ(Read("Sec", "Next"), "");
}

TEST_F(ProfileRead, StringCopiesAtMostSizeMinusOneAndTerminates) {
  WriteFile("TEST.INI", "[Sec]\nKey=abcdef\n");
  char buffer[8];
  // The filler shows which bytes a call wrote: after a copy with size 4, the fifth byte must still
  // be 'X'.
  std::memset(buffer, 'X', sizeof buffer);
  // The result counts the characters copied without the terminator: size 4 leaves room for "abc"
  // and a NUL, hence 3.
  EXPECT_EQ(GetPrivateProfileString("Sec", "Key", "", buffer, 4, "TEST.INI"), 3);
  EXPECT_EQ(std::string(buffer, 5), std::string("abc\0X", 5));
  EXPECT_EQ(GetPrivateProfileString("Sec", "Missing", "dflt", buffer, 8, "TEST.INI"), 4);
  EXPECT_STREQ(buffer, "dflt");
  // A null default acts as an empty string.
  EXPECT_EQ(GetPrivateProfileString("Sec", "Missing", nullptr, buffer, 8, "TEST.INI"), 0);
  EXPECT_STREQ(buffer, "");
  buffer[0] = 'X';
  // With size 0 there is no room even for a terminator, so the buffer must stay untouched.
  EXPECT_EQ(GetPrivateProfileString("Sec", "Key", "", buffer, 0, "TEST.INI"), 0);
  EXPECT_EQ(buffer[0], 'X');
}

TEST_F(ProfileRead, IntTakesLeadingDigitsAsSixteenBits) {
  struct IntCase {
    const char* value;
    UINT expected;
  };
  // Accepted numbers run from -32768 to 65535, and negative ones wrap to 16 bits: -5 becomes 65536
  // - 5 = 0xFFFB. One step outside either end gives 0, not a clipped or wrapped number. "0x10"
  // stops at the x and gives 0.
  const IntCase cases[] = {
      {"123", 123},   {"55zz", 55},     {"  12", 12},       {"+7", 7},
      {"-5", 0xFFFB}, {"-32768", 0x8000}, {"65535", 65535}, {"0", 0},
      {"abc", 0},     {"", 0},          {"-", 0},           {"- 5", 0},
      {"65536", 0},   {"-32769", 0},    {"99999999999999999999", 0},
      {"0x10", 0},    {"007", 7},
  };
  for (const IntCase& c : cases) {
    WriteFile("TEST.INI", std::string("[Sec]\nKey=") + c.value + "\n");
    // The default of 42 differs from every expected value, so a key that is present but holds no
    // number must give 0 and not the default.
    EXPECT_EQ(GetPrivateProfileInt("Sec", "Key", 42, "TEST.INI"), c.expected) << c.value;
  }
  // A missing key gives the default, cut to 16 bits.
  EXPECT_EQ(GetPrivateProfileInt("Sec", "Missing", 42, "TEST.INI"), 42);
  EXPECT_EQ(GetPrivateProfileInt("Sec", "Missing", -1, "TEST.INI"), 0xFFFF);
  // 70000 - 65536 leaves 4464.
  EXPECT_EQ(GetPrivateProfileInt("Sec", "Missing", 70000, "TEST.INI"), 70000 & 0xFFFF);
}

TEST_F(ProfileRead, MissingFileGivesDefaultsAndCreatesNothing) {
  // Neither level of this path exists. The last check looks at the upper one, so creating any part
  // of the path would fail the test.
  std::string nested = Dir() + "/not/yet";
  setenv("QORSCR_WINDIR", nested.c_str(), 1);
  EXPECT_EQ(GetPrivateProfileInt("Sec", "Key", 7, "CONTROL.INI"), 7);
  EXPECT_EQ(Read("Sec", "Key", "CONTROL.INI"), "<default>");
  EXPECT_FALSE(std::filesystem::exists(Dir() + "/not"));
}

TEST_F(ProfileRead, NullKeyListsKeysAndNullSectionListsSections) {
  WriteFile("TEST.INI", "[One]\nA=1\nb=2\nB=3\n[two]\nC=4\n[ONE]\nD=5\n");
  char buffer[64];
  // The result leaves out the list's final NUL, so n + 1 bytes are compared. B is dropped as a
  // repeat of b, and D comes from [ONE], which counts as the same section: "A", "b", "D" with
  // their terminators make n = 6.
  int n = GetPrivateProfileString("one", nullptr, "", buffer, sizeof buffer, "TEST.INI");
  EXPECT_EQ(std::string(buffer, n + 1), std::string("A\0b\0D\0\0", 7));
  n = GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, "TEST.INI");
  EXPECT_EQ(std::string(buffer, n + 1), std::string("One\0two\0\0", 9));
  // Cut short: the last name is cut and two terminators end the list.
  n = GetPrivateProfileString(nullptr, nullptr, "", buffer, 7, "TEST.INI");
  // A cut list returns the size less two: 7 bytes hold "One", its NUL, "t" and two terminators.
  EXPECT_EQ(n, 5);
  EXPECT_EQ(std::string(buffer, 7), std::string("One\0t\0\0", 7));
  n = GetPrivateProfileString("none", nullptr, "", buffer, sizeof buffer, "TEST.INI");
  EXPECT_EQ(n, 0);
  // Even an empty list is closed by two NULs, so code that walks it stops at once.
  EXPECT_EQ(std::string(buffer, 2), std::string("\0\0", 2));
}

// Files no program wrote on purpose read without a crash or a hang, and
// what is readable in them is read.
TEST_F(ProfileRead, BadFilesReadWhatIsReadable) {
  std::string megabyteLine(1 << 20, 'x');
  std::string noise;
  // A fixed seed makes the noise the same in every run. The top byte is taken because the low bits
  // of such a generator repeat after short periods.
  uint32_t state = 12345;
  for (int i = 0; i < 100000; ++i) {
    state = state * 1103515245u + 12345u;
    noise.push_back(static_cast<char>(state >> 24));
  }
  const std::string files[] = {
      "[Sec]\n" + megabyteLine + "\nKey=found\n",
      "[Sec]\nLong=" + megabyteLine + "\nKey=found\n",
      noise + "\n[Sec]\nKey=found\n" + noise,
      Bytes("\0\0[Sec]\0\n\0=\0\n[Sec]\nKey=found\n\0\0\0"),
      "\xEF\xBB\xBF\r\n\r\r\n[Sec]\r\nKey=found\r\n[[\n]]\n==\n[",
      "[Sec]\nKey=found\n[Sec]\nKey=other\n[sec]\nkey=more",
  };
  for (const std::string& file : files) {
    WriteFile("TEST.INI", file);
    EXPECT_EQ(Read("Sec", "Key"), "found");
    EXPECT_EQ(Read("Sec", "Absent"), "<default>");
    // The small buffer forces long names to be cut. The lists themselves are not compared; the
    // calls only have to return.
    char list[32];
    GetPrivateProfileString(nullptr, nullptr, "", list, sizeof list, "TEST.INI");
    GetPrivateProfileString("Sec", nullptr, "", list, sizeof list, "TEST.INI");
  }
  // Something that is not a file at all reads as a missing one.
  std::filesystem::create_directory(PathOf("DIR.INI"));
  EXPECT_EQ(Read("Sec", "Key", "DIR.INI"), "<default>");
  // Opening a FIFO for reading normally blocks until a writer appears, and there is none here, so
  // a plain open would hang the test.
  ASSERT_EQ(mkfifo(PathOf("FIFO.INI").c_str(), 0600), 0);
  EXPECT_EQ(Read("Sec", "Key", "FIFO.INI"), "<default>");
}

TEST_F(ProfileRead, AFileTooLargeToBeAProfileIsIgnoredAndSaidOnce) {
  // Its first lines hold a setting; the rest is a hole, so the file takes
  // no room on the disk.
  WriteFile("CONTROL.INI", "[Sec]\nKey=stored\n");
  // One byte past 64 MB is the smallest size that is refused; the last part of the test shows that
  // exactly 64 MB is still read.
  ASSERT_EQ(truncate(PathOf("CONTROL.INI").c_str(), (64 << 20) + 1), 0);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Read("Sec", "Key", "CONTROL.INI"), "<default>");
  EXPECT_EQ(GetPrivateProfileInt("Sec", "Key", 7, "CONTROL.INI"), 7u);
  // The write must fail as well: the settings were not read, and the size checked below shows that
  // the large file was not replaced.
  EXPECT_EQ(WritePrivateProfileString("Sec", "Key", "new", "CONTROL.INI"), FALSE);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            std::string(qor::kernel::ProgramName()) + ": " + PathOf("CONTROL.INI") +
                " is larger than 64 MB: its settings are ignored\n");
  EXPECT_EQ(std::filesystem::file_size(PathOf("CONTROL.INI")), (64u << 20) + 1);
  // A size within the bound reads again, at once.
  ASSERT_EQ(truncate(PathOf("CONTROL.INI").c_str(), 64 << 20), 0);
  EXPECT_EQ(Read("Sec", "Key", "CONTROL.INI"), "stored");
}

TEST_F(ProfileRead, AbsoluteNamesAreUsedAsTheyAre) {
  std::filesystem::create_directory(PathOf("elsewhere"));
  WriteFile("elsewhere/MY.INI", "[Sec]\nKey=absolute\n");
  std::string path = PathOf("elsewhere/MY.INI");
  EXPECT_EQ(Read("Sec", "Key", path.c_str()), "absolute");
}

// The Windows directory comes from the environment, in a fixed order.
TEST(WindowsDirectory, FollowsTheEnvironment) {
  // The flag keeps an unset variable apart from an empty one, so that each can be put back as it
  // was.
  struct SavedVariable {
    const char* name;
    std::string value;
    bool set;
  };
  // The order must match that of the values array in the loop below, which is paired with this one
  // by index.
  SavedVariable saved[] = {{"QORSCR_WINDIR", "", false},
                           {"XDG_CONFIG_HOME", "", false},
                           {"HOME", "", false}};
  for (SavedVariable& v : saved) {
    const char* value = getenv(v.name);
    v.set = value != nullptr;
    // The text is copied because a later setenv or unsetenv may invalidate the pointer from
    // getenv.
    if (value != nullptr) v.value = value;
  }
  struct DirectoryCase {
    const char* windir;  // nullptr: unset
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // An empty variable counts as unset, a relative XDG_CONFIG_HOME is passed over for HOME, and a
  // trailing slash does not show in the result. Only QORSCR_WINDIR is used without a directory
  // added to it.
  const DirectoryCase cases[] = {
      {"/w/dir", "/x", "/h", "/w/dir"},
      {"/w/dir/", "/x", "/h", "/w/dir"},
      {nullptr, "/x/config", "/h", "/x/config/qorscr"},
      {"", "/x/config", "/h", "/x/config/qorscr"},
      {nullptr, nullptr, "/home/user", "/home/user/.config/qorscr"},
      {nullptr, "relative", "/home/user", "/home/user/.config/qorscr"},
      {nullptr, "", "/home/user/", "/home/user/.config/qorscr"},
  };
  for (const DirectoryCase& c : cases) {
    const char* values[] = {c.windir, c.xdg, c.home};
    for (int i = 0; i < 3; ++i) {
      if (values[i] != nullptr) {
        setenv(saved[i].name, values[i], 1);
      } else {
        unsetenv(saved[i].name);
      }
    }
    char buffer[64];
    UINT length = GetWindowsDirectory(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, c.expected);
    EXPECT_EQ(length, std::strlen(c.expected));
  }
  setenv("QORSCR_WINDIR", "/w/dir", 1);
  char small[4] = "abc";
  // When the buffer is too small the result includes the terminator, 6 + 1 for "/w/dir", while on
  // success it does not. The buffer keeps its old text.
  EXPECT_EQ(GetWindowsDirectory(small, sizeof small), 7u);  // the size needed
  EXPECT_STREQ(small, "abc");
  // The environment belongs to the whole process, so later tests would see the changes. The checks
  // above are all EXPECT, which do not return early, so a failed one still reaches this loop.
  for (const SavedVariable& v : saved) {
    if (v.set) {
      setenv(v.name, v.value.c_str(), 1);
    } else {
      unsetenv(v.name);
    }
  }
}

}  // namespace
