// SPDX-License-Identifier: MIT
// qorfract digest: prints the stored form of a password, so that it can be
// put into CONTROL.INI by hand and the digest checked from outside.
//
// The password is read from standard input, never from the command line:
// every user of the machine can read a program's arguments. Nothing else
// of it is kept: the buffers that held it are wiped before the command
// returns, and the program's standard input is read one byte at a time, so
// no stream buffer holds the rest of it either.

#include "tools/qorfract/digest_command.h"

#include <unistd.h>

#include <cerrno>
#include <istream>
#include <optional>
#include <ostream>
#include <streambuf>

#include "password/password_digest.h"
#include "password/secure_wipe.h"
#include "platform/host/secret_memory.h"
#include "tools/qorfract/arguments.h"
#include "tools/qorfract/command_registry.h"
#include "tools/qorfract/terminal_echo.h"

namespace qor::tools {
namespace {

constexpr char kUsage[] =
    "usage: qorfract digest [--key K] < password\n"
    "reads a password from standard input, up to the first newline or the end of input\n"
    "(without echo on a terminal), and prints its stored form, as CONTROL.INI keeps it\n"
    "under Password=, followed by a newline; the empty password gives an empty line.\n"
    "The password is never taken from the command line. At most 63 bytes, and no NUL byte.\n"
    "  --key K  the seed key of the digest, 0 to 4294967295, decimal or 0x hex\n"
    "           (default: the key this program was built with; --key=K works as well)\n";

constexpr std::size_t kMaxBytes = 63;

// A stream buffer that reads a descriptor one byte at a time, so nothing
// past the password's newline is taken from it, and nothing of the password
// is left in a buffer of its own.
class ByteAtATime : public std::streambuf {
 public:
  explicit ByteAtATime(int fd) : fd_(fd) {}
  ~ByteAtATime() override { password::WipeSecret(&byte_, sizeof byte_); }

 protected:
  int_type underflow() override {
    ssize_t got;
    do {
      got = read(fd_, &byte_, 1);
    } while (got < 0 && errno == EINTR);
    if (got != 1) return traits_type::eof();
    setg(&byte_, &byte_, &byte_ + 1);
    return traits_type::to_int_type(byte_);
  }

 private:
  int fd_;
  char byte_ = 0;
};

int RunDigestOnStandardInput(const std::vector<std::string>& args, std::ostream& out,
                             std::ostream& err) {
  ByteAtATime bytes(STDIN_FILENO);
  std::istream in(&bytes);
  std::optional<TerminalEchoOff> echoOff;
  return RunDigest(args, in, out, err, [&] {
    echoOff.emplace(STDIN_FILENO);
    if (echoOff->Active() && isatty(STDERR_FILENO)) err << "Password: " << std::flush;
  });
}

const CommandRegistration kDigest{"digest",
                                  "print the stored form of a password read from standard input",
                                  RunDigestOnStandardInput};

}  // namespace

int RunDigest(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err, const std::function<void()>& beforeReading) {
  if (AsksForHelp(args)) {
    out << kUsage;
    return 0;
  }
  uint32_t key = password::ProgramPasswordKey();
  OptionReader options(args);
  while (options.Next()) {
    if (options.Is("--key") && options.Repeated()) {
      err << "qorfract digest: --key is given twice\n";
      return kUsageError;
    }
    if (options.Is("--key")) {
      std::string text;
      const std::optional<uint32_t> value =
          options.Value(text) ? ParseUnsigned32(text) : std::nullopt;
      if (!value) {
        WriteErrorLine(err, "qorfract digest",
                       NotANumberFrom("--key", 0, 4294967295, text, "decimal or 0x hex"));
        return kUsageError;
      }
      key = *value;
    } else {
      WriteErrorLine(err, "qorfract digest",
                     "unknown argument \"" + options.Current() +
                         "\" (the password is read from standard input)");
      return kUsageError;
    }
  }

  // 64 bytes, as the digest expects of its input; the 64th is the
  // terminator of the longest password.
  char text[kMaxBytes + 1] = {};
  host::KeepOutOfSwap(text, sizeof text);
  std::size_t length = 0;
  const char* refusal = nullptr;
  if (beforeReading) beforeReading();
  for (int c = in.get(); c != std::istream::traits_type::eof() && c != '\n'; c = in.get()) {
    if (c == '\0') {
      refusal = "qorfract digest: the password holds a NUL byte\n";
      break;
    }
    if (length == kMaxBytes) {
      refusal = "qorfract digest: the password is longer than 63 bytes\n";
      break;
    }
    text[length++] = static_cast<char>(c);
  }
  if (refusal != nullptr) {
    password::WipeSecret(text, sizeof text);
    err << refusal;
    return kUsageError;
  }
  password::ScramblePasswordWithKey(text, text, key);
  out << text << '\n';
  password::WipeSecret(text, sizeof text);
  return 0;
}

}  // namespace qor::tools
