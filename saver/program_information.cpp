// SPDX-License-Identifier: MIT
#include "saver/program_information.h"

#include <string>

#include "qor_install_paths.h"
#include "qor_version.h"

namespace qor::saver {
namespace {

// Answers a request for help or the version with one of two constant texts. InformationFor picks
// the text by the first argument and returns it as a view; AnswerInformationRequest writes that
// view to the given stream and turns the outcome into an exit code. An empty view passes "not a
// request" from the one to the other, so both texts must stay non-empty. The install paths in the
// usage are joined in by the compiler as adjacent string literals, so each QOR_INSTALL macro has
// to expand to a quoted string. Nothing is kept between calls.
constexpr char kUsage[] =
    "Usage: qorscr [/s | -root | -window-id ID] [SETTING OPTION...]\n"
    "       qorscr /c | -c\n"
    "       qorscr --help | --version\n"
    "Qor Fractals, a fractal screen saver: clouds of single pixels that morph\n"
    "from one iterated-function-system attractor to the next.\n"
    "\n"
    "Modes (only the first argument counts):\n"
    "  /s, no argument    cover the screen and run the saver until a key, a\n"
    "                     mouse button or a real mouse move; any first argument\n"
    "                     other than those below does the same\n"
    "  /c, -c             open the setup dialog (exactly these, lower case)\n"
    "  -root              run inside the screen-saver daemon's window (the one\n"
    "                     in XSCREENSAVER_WINDOW), or on the root window\n"
    "  -window-id ID      run inside the X window ID (decimal or 0x hex)\n"
    "  -h, --help         show this help and exit\n"
    "  --version          show the version and exit\n"
    "Inside a daemon's window the saver takes no input; the daemon ends it.\n"
    "\n"
    "Several monitors: each shows a picture of its own, fitted to its size; the\n"
    "unlock prompt and the dialogs open on the primary monitor, input on any\n"
    "monitor wakes the saver, and it ends on all at once. Monitor N after the\n"
    "primary reads the clock N hundredths of a second later, so its seed is the\n"
    "primary's plus N x 65536. A window given with -root covering several\n"
    "monitors gets a picture on each.\n"
    "  -one-picture       one picture across all monitors, as one screen (also\n"
    "                     --one-picture)\n"
    "\n"
    "Setting options, for this run only, over what CONTROL.INI holds (nothing\n"
    "is written; the password is set in the setup dialog only). Each also as\n"
    "--NAME VALUE or --NAME=VALUE; a value outside the range is refused with\n"
    "the setup dialog's message and exit status 2:\n"
    "  -points N           points of a picture, 1 to 16383 (MaxPoints)\n"
    "  -steps N            frames of a morph, 1 to 250 (Morph Steps)\n"
    "  -interval N         seconds between two pictures, 1 to 600 (Timer Interval)\n"
    "  -color C            the drawing colour, which also turns the random colour\n"
    "                      off: white, black, light-grey, dark-grey, cyan,\n"
    "                      magenta, yellow, red, green, blue, dark-blue,\n"
    "                      dark-cyan, dark-magenta, dark-yellow, dark-red,\n"
    "                      dark-green, their number 0 to 15 in this order,\n"
    "                      0x00BBGGRR or #RRGGBB\n"
    "  -random-color, -no-random-color    a colour of the sixteen at random\n"
    "  -mutations, -no-mutations          random mutations of the pictures\n"
    "\n"
    "Environment:\n"
    "  WAYLAND_DISPLAY      the Wayland compositor, which the saver runs on natively\n"
    "  DISPLAY              the X display; without either, the memory screen below\n"
    "  XSCREENSAVER_WINDOW  the daemon's window to run inside\n"
    "  QORSCR_WINDIR        the folder of CONTROL.INI\n"
    "  XDG_CONFIG_HOME      CONTROL.INI is in $XDG_CONFIG_HOME/qorscr when\n"
    "                       QORSCR_WINDIR is not set\n"
    "  HOME                 else in ~/.config/qorscr\n"
    "  QORSCR_FPS           frames a second on a display, 1 to 1000 (default 60)\n"
    "  QORSCR_SCALE         the size of dialogs on X, 1 to 8 times (default: from\n"
    "                       the screen's density; on Wayland the output's scale)\n"
    "  QORSCR_NO_SHM        set to anything but 0: send the picture to the X\n"
    "                       server without shared memory\n"
    "  QORSCR_HEAP          the free memory, in bytes, that the saver's memory\n"
    "                       check sees in place of the measured one\n"
    "  QORSCR_HOST          wayland, x11 or headless: where to run (default:\n"
    "                       wayland when WAYLAND_DISPLAY is set, else x11 when\n"
    "                       DISPLAY is)\n"
    "  QORSCR_OUTPUT        the primary Wayland output, by its name (default:\n"
    "                       the compositor's first)\n"
    "  QORSCR_SCRIPT        the input script of the memory screen (headless)\n"
    "  QORSCR_SCREEN        the memory screen, WxH or WxH:AX:AY (default\n"
    "                       640x480:1:1)\n"
    "  QORSCR_HELP_SCRIPT   the input script of the help engine's memory screen\n"
    "  XDG_RUNTIME_DIR      where the help window of a file listens (qorhelp/)\n"
    "  XDG_CACHE_HOME       its folder without XDG_RUNTIME_DIR (else ~/.cache)\n"
    "  QORSCR_HELP_CHANNEL  set by the saver for the help engine it starts\n"
    "  QORSCR_ONE_PICTURE   set to anything but 0: as -one-picture\n"
    "  QORSCR_TIME_OF_DAY   H:M:S.HH: the clock stands at that time of day, which\n"
    "                       seeds the pictures (for tests)\n"
    "  QORSCR_MONITOR, QORSCR_MONITOR_WINDOW, QORSCR_MONITOR_LINK,\n"
    "  QORSCR_BLANK_OUTPUT  set by the saver for the run it starts for another\n"
    "                       monitor\n"
    "\n"
    "Files:\n"
    "  CONTROL.INI          the settings, section [Screen Saver.Qor Fractals],\n"
    "                       in the folder named above (~/.config/qorscr)\n"
    "  " QOR_INSTALL_PREFIX "/share/qorscr/QORSCR.HLP\n"
    "  " QOR_INSTALL_PREFIX "/libexec/qorscr/qorhelp\n"
    "                       the help file and the help engine of the dialog's Help\n"
    "  " QOR_INSTALL_DATADIR "/xscreensaver/config/qorscr.xml\n"
    "                       the saver's settings in the daemon's dialog (the\n"
    "                       daemon reads /usr/share/xscreensaver/config only)\n"
    "  " QOR_INSTALL_LIBEXECDIR "/xscreensaver/qorscr\n"
    "  " QOR_INSTALL_LIBEXECDIR "/xsecurelock/qorscr\n"
    "                       links to the program where the daemon and\n"
    "                       xsecurelock look for their modules\n"
    "\n"
    "Exit status: 0 when the saver or the dialog ends, also when a daemon ends\n"
    "it by destroying its window (SIGTERM ends it by that signal, as daemons\n"
    "expect); 1 when the memory is too short or there is no display; 2 when a\n"
    "setting option is refused, or QORSCR_SCREEN or QORSCR_SCRIPT do not parse;\n"
    "3 when the memory screen's script runs out before the saver ends.\n"
    "\n"
    "See qorscr(6) for the whole manual.\n";

// The version macro must also be a quoted string, since it is joined to its neighbours at compile
// time. The newline is part of the text because fwrite adds none.
constexpr char kVersionLine[] = "qorscr (Qor Fractals) " QOR_VERSION_TEXT "\n";

}  // namespace

// Compares the whole argument, case included: "--HELP" or "--help=x" matches nothing and gets the
// empty view. The returned view points into the constant arrays above, which last as long as the
// program, so a caller may keep it. Its length is counted up to the terminating null, which is
// therefore not part of what gets written.
std::string_view InformationFor(std::string_view argument) {
  if (argument == "--help" || argument == "-h") return kUsage;
  if (argument == "--version") return kVersionLine;
  // This view has size zero and a null data pointer, so a caller has to test empty() before using
  // the data.
  return {};
}

// Looks at argv[1] alone: with "/s --help" it sees "/s" and returns false. On a false return
// exitCode is left as the caller had it, so it has a meaning only after true.
bool AnswerInformationRequest(int argc, char** argv, std::FILE* out, int& exitCode) {
  // With no first argument, argv[1] is a null pointer or lies past the array, and building a
  // string_view from it would be undefined behaviour.
  if (argc < 2) return false;
  const std::string_view text = InformationFor(argv[1]);
  // An argument that is itself an empty string also ends here, since it equals none of the known
  // names.
  if (text.empty()) return false;
  // With an item size of 1, fwrite returns a count of bytes, so anything below the text's size is
  // a short write. The flush belongs to the test because a buffered stream can accept every byte
  // and fail only when they are pushed out, as on a full disk; it is skipped when the write has
  // already failed.
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() &&
                       std::fflush(out) == 0;
  // Goes to stderr because the chosen stream has just failed. The result of this call is not
  // checked; the exit code below reports the failure in any case.
  if (!written) std::fputs("qorscr: the output could not be written\n", stderr);
  exitCode = written ? 0 : 1;
  // True even after a failed write: the argument was a request, so the program must not go on to
  // run the saver. Success or failure is told by exitCode alone.
  return true;
}

}  // namespace qor::saver
