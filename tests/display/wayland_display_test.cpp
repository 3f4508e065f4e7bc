// SPDX-License-Identifier: MIT
// The saver as a native Wayland client on sway's headless backend (two
// outputs, pixman, no input devices), run as an ordinary user since sway
// refuses root: the picture that grim takes of each output is the headless
// screen's for that size and the output's seed, a key that wtype types ends
// it, the password prompt asks when protection is on, swayidle starts it,
// and no X server is involved; and on weston, the fullscreen saver.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/random_source.h"
#include "password/password_digest.h"
#include "platform/host/headless/png.h"
#include "platform/host/monitors.h"
#include "tests/support/child_process.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/screenshot.h"
#include "tests/support/xvfb_server.h"
#include "tools/qorfract/render_session.h"

namespace qor::testing {
namespace {

constexpr double kPatience = 30.0;  // seconds; only reached when something is broken
// sway's headless outputs, in the order it announces them: the first is
// the saver's own, the second gets a run of its own.
constexpr char kFirstOutput[] = "HEADLESS-1";
constexpr char kSecondOutput[] = "HEADLESS-2";
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr uint32_t kSeed = 11;
constexpr uint32_t kYellow = 0xFFFF00;  // the drawing colour, 65535 as 0x00BBGGRR

struct Shot {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

std::string TimeOfDayForSeed(uint32_t seed) {
  const engine::ClockReading r = engine::ClockReadingForSeed(seed);
  char text[32];
  std::snprintf(text, sizeof text, "%d:%d:%d.%d", r.hours, r.minutes, r.seconds, r.hundredths);
  return text;
}

std::string StoredForm(const char* typed) {
  char buffer[64] = {};
  std::strncpy(buffer, typed, sizeof buffer - 1);
  password::ScramblePassword(buffer, buffer);
  return buffer;
}

// Whether a process named `name` runs below process `ancestor` (other
// tests may run an Xwayland of their own at the same time).
bool DescendantRuns(int ancestor, const std::string& name) {
  const auto parentOf = [](const std::string& pid, std::string* comm) {
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t open = text.find('(');
    const size_t close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 4 > text.size()) {
      return 0;
    }
    if (comm) *comm = text.substr(open + 1, close - open - 1);
    return std::atoi(text.c_str() + text.find(' ', close + 2) + 1);
  };
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string pid = entry.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string comm;
    int parent = parentOf(pid, &comm);
    if (comm != name) continue;
    for (int hops = 0; parent > 1 && hops < 64; ++hops) {
      if (parent == ancestor) return true;
      parent = parentOf(std::to_string(parent), nullptr);
    }
  }
  return false;
}

// The processes running `program` (the file itself), by number.
std::vector<int> ProcessesOf(const std::string& program) {
  std::vector<int> pids;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code unreadable;
    const auto exe = std::filesystem::read_symlink(entry.path() / "exe", unreadable);
    if (!unreadable && exe == program) pids.push_back(std::stoi(name));
  }
  return pids;
}

// Pixels that are neither the saver's black nor its drawing colour: a
// window over the saver.
int OtherPixels(const Shot& shot) {
  int count = 0;
  for (const uint32_t p : shot.pixels) count += p != 0 && p != kYellow;
  return count;
}

class SwayDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string(QORSCR_PATH).empty() || access(QORSCR_PATH, X_OK) != 0) {
      GTEST_SKIP() << "the qorscr program is not built yet";
    }
    for (const char* program : {"sway", "grim", "wtype"}) {
      if (!HaveProgram(program)) {
        GTEST_SKIP() << program << " is not installed (scripts/install-deps.sh test installs "
                     << "sway, grim and wtype)";
      }
    }
    std::string why;
    if (!user_.Prepare(why)) GTEST_SKIP() << why;
    saver_ = user_.CopyProgram(QORSCR_PATH, why);
    if (saver_.empty()) GTEST_SKIP() << why;
    runtime_ = user_.Folder() + "/runtime";  // XDG_RUNTIME_DIR: the user's alone
    ASSERT_EQ(mkdir(runtime_.c_str(), 0700), 0);
    // No bar, no wallpaper, nothing else on the outputs.
    std::ofstream(user_.Folder() + "/sway.config") << "# the saver's test compositor\n";
    ASSERT_TRUE(user_.OwnFolder(why)) << why;

    const std::vector<std::string> argv = AsUser(
        {"/usr/bin/env", "-i", "PATH=/usr/bin:/bin", "HOME=" + user_.Folder(),
         "XDG_RUNTIME_DIR=" + runtime_, "WLR_BACKENDS=headless", "WLR_RENDERER=pixman",
         "WLR_LIBINPUT_NO_DEVICES=1", "WLR_HEADLESS_OUTPUTS=2", "sway", "-c",
         user_.Folder() + "/sway.config"});
    ASSERT_TRUE(compositor_.Start(argv, {}));
    const bool up = WaitFor(
        [&] {
          if (!compositor_.Running()) return true;
          std::error_code error;
          for (const auto& entry : std::filesystem::directory_iterator(runtime_, error)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("wayland-", 0) == 0 && name.find('.') == std::string::npos) {
              socket_ = name;
            }
          }
          Shot shot;
          return !socket_.empty() && Screenshot(kFirstOutput, shot);
        },
        kPatience);
    if (!up || !compositor_.Running()) {
      GTEST_SKIP() << "sway did not start headless:\n" << compositor_.Errors();
    }
  }

  void TearDown() override {
    saver_process_.Kill(SIGKILL);
    idle_.Kill(SIGKILL);
    // A saver that the idle daemon started.
    if (!saver_.empty()) {
      for (const int pid : ProcessesOf(saver_)) kill(pid, SIGKILL);
    }
    compositor_.Kill(SIGTERM);
    int code = 0;
    if (!compositor_.WaitForExit(kPatience, code)) compositor_.Kill(SIGKILL);
  }

  // sway's control socket, for swaymsg.
  std::string SwaySocket() const {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(runtime_, error)) {
      if (entry.path().filename().string().rfind("sway-ipc.", 0) == 0) return entry.path().string();
    }
    return {};
  }

  // A command line run as the user.
  std::vector<std::string> AsUser(const std::vector<std::string>& words) const {
    std::vector<std::string> argv = user_.Prefix();
    argv.insert(argv.end(), words.begin(), words.end());
    return argv;
  }

  // The environment of a client of the compositor, as `env` words.
  std::string Environment() const {
    return "/usr/bin/env -i PATH=/usr/bin:/bin HOME='" + user_.Folder() + "' XDG_RUNTIME_DIR='" +
           runtime_ + "' WAYLAND_DISPLAY=" + socket_ + " ";
  }

  // A client of the compositor as the user; its exit code.
  int Client(const std::string& command) const { return user_.Run(Environment() + command); }

  bool Screenshot(const char* output, Shot& shot) const {
    const std::string file = user_.Folder() + "/shot.png";
    std::filesystem::remove(file);
    if (Client(std::string("grim -o ") + output + " '" + file + "'") != 0) return false;
    return host::ReadRgbPng(file, &shot.pixels, &shot.width, &shot.height);
  }

  // CONTROL.INI for the saver: one colour, short morphs, no new picture
  // for ten minutes, and the lines given.
  void WriteSettings(const std::vector<std::string>& extra) {
    std::ofstream ini(user_.Folder() + "/CONTROL.INI", std::ios::binary);
    ini << "[Screen Saver.Qor Fractals]\r\nMaxPoints=1000\r\nDrawing Color=65535\r\n"
           "Random Color=0\r\nMorph Steps=5\r\nTimer Interval=600\r\nRandom Mutations=1\r\n";
    for (const std::string& line : extra) ini << line << "\r\n";
    ini.close();
    std::string why;
    ASSERT_TRUE(user_.OwnFolder(why)) << why;
  }

  void StartSaver(const std::vector<std::string>& args = {}) {
    std::vector<std::string> argv = AsUser(
        {"/usr/bin/env", "-i", "PATH=/usr/bin:/bin", "HOME=" + user_.Folder(),
         "XDG_RUNTIME_DIR=" + runtime_, "WAYLAND_DISPLAY=" + socket_,
         "QORSCR_WINDIR=" + user_.Folder(), "QORSCR_TIME_OF_DAY=" + TimeOfDayForSeed(kSeed),
         saver_});
    argv.insert(argv.end(), args.begin(), args.end());
    ASSERT_TRUE(saver_process_.Start(argv, {}));
  }

  // What the headless screen shows once the first morph has ended, for
  // the same seed, settings and screen.
  std::vector<uint32_t> HeadlessPicture(uint32_t seed, int width = kWidth, int height = kHeight) {
    const char* before = std::getenv("QORSCR_WINDIR");
    const std::string kept = before ? before : "";
    setenv("QORSCR_WINDIR", user_.Folder().c_str(), 1);
    tools::RenderRequest request;
    request.seed = seed;
    request.screen = host::ScreenInfo{width, height, 1, 1};
    request.length = tools::RenderRequest::Length::kFirstMorph;
    tools::RenderOutcome outcome;
    std::string error;
    EXPECT_EQ(tools::RunRender(request, &outcome, &error), 0) << error;
    if (before) {
      setenv("QORSCR_WINDIR", kept.c_str(), 1);
    } else {
      unsetenv("QORSCR_WINDIR");
    }
    return outcome.lastScreen;
  }

  void ExpectExit(int expected) {
    int code = -1;
    ASSERT_TRUE(saver_process_.WaitForExit(kPatience, code)) << "the saver did not end";
    EXPECT_EQ(code, expected) << saver_process_.Errors();
    EXPECT_EQ(saver_process_.Errors(), "");
  }

  // Types with the compositor's virtual keyboard. wtype's keyboard is new
  // each time, and the saver binds it when the compositor announces it:
  // the keys wait a moment for that.
  void Type(const std::string& words) { ASSERT_EQ(Client("wtype -s 300 " + words), 0) << words; }

  OrdinaryUser user_;
  std::string saver_;
  std::string runtime_;
  std::string socket_;
  ChildProcess compositor_;
  ChildProcess saver_process_;
  ChildProcess idle_;
};

TEST_F(SwayDisplayTest, EachOutputShowsTheHeadlessPictureOfItsSeedAndAKeyEndsTheSaver) {
  WriteSettings({"PWProtected=0"});
  struct Case {
    const char* output;
    uint32_t seed;  // the N-th other output's run reads its clock N hundredths later
    int width, height;
  };
  // The third output is made while the saver runs (sway's own size for a
  // new headless output).
  const Case cases[] = {{kFirstOutput, kSeed, kWidth, kHeight},
                        {kSecondOutput, host::MonitorSeed(kSeed, 1), kWidth, kHeight},
                        {"HEADLESS-3", host::MonitorSeed(kSeed, 2), 1920, 1080}};
  StartSaver();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    if (c.width == 1920) {
      ASSERT_EQ(user_.Run(Environment() + "SWAYSOCK=" + SwaySocket() + " swaymsg create_output"),
                0);
    }
    const std::vector<uint32_t> expected = HeadlessPicture(c.seed, c.width, c.height);
    ASSERT_EQ(expected.size(), static_cast<size_t>(c.width) * c.height);
    Shot shot;
    int differ = -1;
    const bool same = WaitFor(
        [&] {
          if (!saver_process_.Running() || !Screenshot(c.output, shot)) return false;
          if (shot.width != c.width || shot.height != c.height) return false;
          differ = 0;
          for (size_t i = 0; i < expected.size(); ++i) differ += shot.pixels[i] != expected[i];
          return differ == 0;
        },
        kPatience);
    ASSERT_TRUE(same) << differ << " pixels differ from the headless screen's, " << shot.width
                      << "x" << shot.height << "\n"
                      << saver_process_.Errors();
  }
  // Natively: no X server was started for it.
  EXPECT_FALSE(DescendantRuns(compositor_.Pid(), "Xwayland"));
  Type("a");
  ExpectExit(0);
  // The other outputs' runs end with the saver, and their pictures with it.
  EXPECT_TRUE(WaitFor([&] { return ProcessesOf(saver_).empty(); }, kPatience));
  Shot shot;
  EXPECT_TRUE(WaitFor(
      [&] {
        return Screenshot(kSecondOutput, shot) &&
               std::count(shot.pixels.begin(), shot.pixels.end(), kYellow) == 0;
      },
      kPatience));
}

TEST_F(SwayDisplayTest, WithOnePictureTheOtherOutputsAreCoveredBlack) {
  // One picture cannot span outputs here: the primary shows it, and a
  // window on the other output is hidden behind black.
  if (!HaveProgram("weston-simple-shm")) {
    GTEST_SKIP() << "weston-simple-shm is not installed (scripts/install-deps.sh test installs "
                 << "weston)";
  }
  WriteSettings({"PWProtected=0"});
  const std::string sway = "SWAYSOCK=" + SwaySocket() + " swaymsg ";
  ASSERT_EQ(Client(sway + "focus output " + kSecondOutput), 0);
  ASSERT_EQ(Client(sway + "exec weston-simple-shm"), 0);
  Shot shot;
  ASSERT_TRUE(WaitFor([&] { return Screenshot(kSecondOutput, shot) && OtherPixels(shot) > 0; },
                      kPatience))
      << "the window did not show";

  StartSaver({"-one-picture"});
  const std::vector<uint32_t> expected = HeadlessPicture(kSeed);
  int differ = -1;
  EXPECT_TRUE(WaitFor(
      [&] {
        if (!saver_process_.Running() || !Screenshot(kFirstOutput, shot)) return false;
        if (shot.pixels.size() != expected.size()) return false;
        differ = 0;
        for (size_t i = 0; i < expected.size(); ++i) differ += shot.pixels[i] != expected[i];
        return differ == 0;
      },
      kPatience))
      << differ << " pixels differ on the primary output\n" << saver_process_.Errors();
  size_t lit = 0;
  EXPECT_TRUE(WaitFor(
      [&] {
        if (!Screenshot(kSecondOutput, shot)) return false;
        lit = static_cast<size_t>(std::count_if(shot.pixels.begin(), shot.pixels.end(),
                                                [](uint32_t p) { return p != 0; }));
        return lit == 0 && shot.width == kWidth;
      },
      kPatience))
      << lit << " pixels are not black on the other output";
  Type("a");
  ExpectExit(0);
  EXPECT_TRUE(WaitFor([&] { return ProcessesOf(saver_).empty(); }, kPatience));
}

TEST_F(SwayDisplayTest, ThePromptRefusesAWrongPasswordAndTheRightOneEndsTheSaver) {
  WriteSettings({"PWProtected=1", "Password=" + StoredForm("secret")});
  StartSaver();
  Shot shot;
  // The picture first, alone.
  ASSERT_TRUE(WaitFor(
      [&] {
        return Screenshot(kFirstOutput, shot) && OtherPixels(shot) == 0 &&
               std::count(shot.pixels.begin(), shot.pixels.end(), kYellow) > 0;
      },
      kPatience))
      << saver_process_.Errors();
  // A key brings the prompt over the picture.
  Type("a");
  ASSERT_TRUE(WaitFor([&] { return Screenshot(kFirstOutput, shot) && OtherPixels(shot) > 0; },
                      kPatience))
      << saver_process_.Errors();
  const Shot prompt = shot;
  // A wrong password: the message over the prompt, and the saver goes on.
  Type("secreT -k Return");
  ASSERT_TRUE(WaitFor(
      [&] { return Screenshot(kFirstOutput, shot) && shot.pixels != prompt.pixels; }, kPatience));
  EXPECT_TRUE(saver_process_.Running());
  // Return closes the message, Escape the prompt: the picture alone again.
  Type("-k Return");
  Type("-k Escape");
  EXPECT_TRUE(WaitFor([&] { return Screenshot(kFirstOutput, shot) && OtherPixels(shot) == 0; },
                      kPatience));
  EXPECT_TRUE(saver_process_.Running());
  // The right one ends it.
  Type("a");
  ASSERT_TRUE(WaitFor([&] { return Screenshot(kFirstOutput, shot) && OtherPixels(shot) > 0; },
                      kPatience));
  Type("secret -k Return");
  ExpectExit(0);
}

TEST_F(SwayDisplayTest, SwayidleStartsTheSaverAfterItsTimeoutAndAKeyEndsIt) {
  if (!HaveProgram("swayidle")) {
    GTEST_SKIP() << "swayidle is not installed (scripts/install-deps.sh test installs it)";
  }
  WriteSettings({"PWProtected=0"});
  // The README's line with a timeout of a second, qorscr found through PATH.
  const std::string bin = std::filesystem::path(saver_).parent_path().string();
  ASSERT_TRUE(idle_.Start(
      AsUser({"/usr/bin/env", "-i", "PATH=" + bin + ":/usr/bin:/bin", "HOME=" + user_.Folder(),
              "XDG_RUNTIME_DIR=" + runtime_, "WAYLAND_DISPLAY=" + socket_,
              "QORSCR_WINDIR=" + user_.Folder(), "swayidle", "-w", "timeout", "1", "qorscr"}),
      {}));
  // The saver swayidle started: the run that is no other output's.
  int started = -1;
  Shot shot;
  ASSERT_TRUE(WaitFor(
      [&] {
        for (const int pid : ProcessesOf(saver_)) {
          std::ifstream file("/proc/" + std::to_string(pid) + "/environ");
          const std::string environ((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
          if (environ.find("QORSCR_MONITOR=") == std::string::npos) started = pid;
        }
        return !idle_.Running() ||
               (started > 0 && Screenshot(kFirstOutput, shot) &&
                std::count(shot.pixels.begin(), shot.pixels.end(), kYellow) > 0);
      },
      kPatience))
      << "the saver did not show";
  ASSERT_TRUE(idle_.Running()) << idle_.Errors();
  Type("a");
  EXPECT_TRUE(WaitFor(
      [&] {
        const std::vector<int> now = ProcessesOf(saver_);
        return std::find(now.begin(), now.end(), started) == now.end();
      },
      kPatience))
      << "a key did not end the saver";
}

TEST_F(SwayDisplayTest, OnAnOutputOfScaleTwoThePictureHasTheOutputsOwnPixels) {
  WriteSettings({"PWProtected=0"});
  ASSERT_EQ(Client("SWAYSOCK=" + SwaySocket() + " swaymsg output " + kFirstOutput + " scale 2"),
            0);
  const std::vector<uint32_t> expected = HeadlessPicture(kSeed);
  StartSaver();
  Shot shot;
  int differ = -1;
  ASSERT_TRUE(WaitFor(
      [&] {
        if (!saver_process_.Running() || !Screenshot(kFirstOutput, shot)) return false;
        if (shot.width != kWidth || shot.height != kHeight) return false;
        differ = 0;
        for (size_t i = 0; i < expected.size(); ++i) differ += shot.pixels[i] != expected[i];
        return differ == 0;
      },
      kPatience))
      << differ << " pixels differ, " << shot.width << "x" << shot.height << "\n"
      << saver_process_.Errors();
  Type("a");
  ExpectExit(0);
}

TEST_F(SwayDisplayTest, TheSetupDialogIsAWindowItsListAPopUpAndOkSavesTheSettings) {
  WriteSettings({"PWProtected=0"});
  constexpr uint32_t kMagenta = 0xFF00FF;  // an item of the colour list, nothing else
  constexpr uint32_t kActiveCaption = 0x000080;
  const auto shows = [](const Shot& shot, uint32_t colour) {
    return std::count(shot.pixels.begin(), shot.pixels.end(), colour) > 0;
  };
  saver_process_.Start(AsUser({"/usr/bin/env", "-i", "PATH=/usr/bin:/bin",
                               "HOME=" + user_.Folder(), "XDG_RUNTIME_DIR=" + runtime_,
                               "WAYLAND_DISPLAY=" + socket_, "QORSCR_WINDIR=" + user_.Folder(),
                               saver_, "-c"}),
                       {});
  Shot shot;
  ASSERT_TRUE(WaitFor(
      [&] { return Screenshot(kFirstOutput, shot) && shows(shot, kActiveCaption); }, kPatience))
      << saver_process_.Errors();
  EXPECT_FALSE(shows(shot, kMagenta));
  // To the colour box, and its list drops beside it.
  Type("-k Tab -k Tab -k F4");
  ASSERT_TRUE(WaitFor([&] { return Screenshot(kFirstOutput, shot) && shows(shot, kMagenta); },
                      kPatience));
  Type("-k Escape");
  ASSERT_TRUE(WaitFor([&] { return Screenshot(kFirstOutput, shot) && !shows(shot, kMagenta); },
                      kPatience));
  // A colour of the list by the keyboard, then OK.
  Type("-k Down -k Return");
  ExpectExit(0);
  std::ifstream ini(user_.Folder() + "/CONTROL.INI");
  const std::string text((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Drawing Color="), std::string::npos) << text;
  EXPECT_EQ(text.find("Drawing Color=65535"), std::string::npos) << text;
}

// weston, which has xdg-shell and no layer-shell: the saver is a window
// fullscreen on its output there. weston's headless backend takes no input,
// so it runs on its X11 backend, in a window of a private Xvfb that shows
// its output (xwd) and whose keys xdotool types; the saver itself is given
// no X display.
class WestonDisplayTest : public ::testing::Test {
 protected:
  static constexpr int kWestonWidth = 800;
  static constexpr int kWestonHeight = 600;

  void SetUp() override {
    if (std::string(QORSCR_PATH).empty() || access(QORSCR_PATH, X_OK) != 0) {
      GTEST_SKIP() << "the qorscr program is not built yet";
    }
    for (const char* program : {"weston", "xwd", "xdotool"}) {
      if (!HaveProgram(program)) {
        GTEST_SKIP() << program << " is not installed (scripts/install-deps.sh test installs "
                     << "weston, x11-apps and xdotool)";
      }
    }
    std::string why;
    if (!server_.Start(kWestonWidth, kWestonHeight, why)) GTEST_SKIP() << why;
    char dir[] = "/tmp/qorscr-weston-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    runtime_ = dir_ + "/runtime";
    ASSERT_EQ(mkdir(runtime_.c_str(), 0700), 0);
    socket_ = "qorscr-weston-" + std::to_string(getpid());
    // No animations: a surface faded in shows its pixels only at the end.
    std::ofstream(dir_ + "/weston.ini") << "[shell]\nanimation=none\nstartup-animation=none\n"
                                           "close-animation=none\nfocus-animation=none\n";
    ASSERT_TRUE(compositor_.Start(
        {"/usr/bin/env", "-i", "PATH=/usr/bin:/bin", "DISPLAY=" + server_.Name(),
         "XDG_RUNTIME_DIR=" + runtime_, "weston", "--backend=x11-backend.so", "--use-pixman",
         "--width=" + std::to_string(kWestonWidth),
         "--height=" + std::to_string(kWestonHeight), "--socket=" + socket_, "--idle-time=3600",
         "--config=" + dir_ + "/weston.ini"},
        {}));
    const bool up = WaitFor(
        [&] {
          return !compositor_.Running() ||
                 std::filesystem::exists(runtime_ + "/" + socket_ + ".lock");
        },
        kPatience);
    if (!up || !compositor_.Running()) {
      GTEST_SKIP() << "weston did not start on Xvfb:\n" << compositor_.Errors();
    }
    std::ofstream(dir_ + "/CONTROL.INI", std::ios::binary)
        << "[Screen Saver.Qor Fractals]\r\nMaxPoints=1000\r\nDrawing Color=65535\r\n"
           "Random Color=0\r\nMorph Steps=5\r\nTimer Interval=600\r\nPWProtected=0\r\n";
  }

  void TearDown() override {
    saver_.Kill(SIGKILL);
    compositor_.Kill(SIGTERM);
    int code = 0;
    if (!compositor_.WaitForExit(kPatience, code)) compositor_.Kill(SIGKILL);
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // What weston shows: its output's window, at the top-left of the X
  // screen (weston's own screenshooter gives black on this backend).
  bool Shoot(Shot& shot) {
    Screenshot screen;
    std::string why;
    if (!TakeScreenshot(server_.Name(), screen, why)) return false;
    shot.width = kWestonWidth;
    shot.height = kWestonHeight;
    shot.pixels.resize(static_cast<size_t>(kWestonWidth) * kWestonHeight);
    for (int y = 0; y < kWestonHeight; ++y) {
      for (int x = 0; x < kWestonWidth; ++x) {
        shot.pixels[static_cast<size_t>(y) * kWestonWidth + x] = screen.At(x, y) & 0xFFFFFF;
      }
    }
    return true;
  }

  XvfbServer server_;
  std::string dir_;
  std::string runtime_;
  std::string socket_;
  ChildProcess compositor_;
  ChildProcess saver_;
};

TEST_F(WestonDisplayTest, TheFullscreenSaverShowsTheHeadlessPictureAndAKeyEndsIt) {
  tools::RenderRequest request;
  request.seed = kSeed;
  request.screen = host::ScreenInfo{kWestonWidth, kWestonHeight, 1, 1};
  request.length = tools::RenderRequest::Length::kFirstMorph;
  tools::RenderOutcome outcome;
  std::string error;
  setenv("QORSCR_WINDIR", dir_.c_str(), 1);
  ASSERT_EQ(tools::RunRender(request, &outcome, &error), 0) << error;
  unsetenv("QORSCR_WINDIR");

  ASSERT_TRUE(saver_.Start({"/usr/bin/env", "-i", "PATH=/usr/bin:/bin", "HOME=" + dir_,
                            "XDG_RUNTIME_DIR=" + runtime_, "WAYLAND_DISPLAY=" + socket_,
                            "QORSCR_WINDIR=" + dir_,
                            "QORSCR_TIME_OF_DAY=" + TimeOfDayForSeed(kSeed), QORSCR_PATH},
                           {}));
  Shot shot;
  int differ = -1;
  const bool same = WaitFor(
      [&] {
        if (!saver_.Running() || !Shoot(shot)) return false;
        if (shot.width != kWestonWidth || shot.height != kWestonHeight) return false;
        differ = 0;
        for (size_t i = 0; i < outcome.lastScreen.size(); ++i) {
          differ += shot.pixels[i] != outcome.lastScreen[i];
        }
        return differ == 0;
      },
      kPatience);
  ASSERT_TRUE(same) << differ << " pixels differ from the headless screen's, " << shot.width
                    << "x" << shot.height << "\n"
                    << saver_.Errors();
  ASSERT_EQ(std::system(("DISPLAY=" + server_.Name() + " xdotool key a").c_str()), 0);
  int code = -1;
  ASSERT_TRUE(saver_.WaitForExit(kPatience, code)) << "a key did not end the saver";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(saver_.Errors(), "");
}

// A compositor without xdg-shell (weston's fullscreen shell, for kiosks):
// one line, exit code 1.
TEST(WaylandWithoutXdgShell, TheSaverSaysSoInOneLine) {
  if (std::string(QORSCR_PATH).empty() || access(QORSCR_PATH, X_OK) != 0) {
    GTEST_SKIP() << "the qorscr program is not built yet";
  }
  if (!HaveProgram("weston")) GTEST_SKIP() << "weston is not installed";
  char dir[] = "/tmp/qorscr-kiosk-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string runtime = dir;
  const std::string socket = "qorscr-kiosk-" + std::to_string(getpid());
  ChildProcess compositor;
  ASSERT_TRUE(compositor.Start({"/usr/bin/env", "-i", "PATH=/usr/bin:/bin",
                                "XDG_RUNTIME_DIR=" + runtime, "weston",
                                "--backend=headless-backend.so", "--shell=fullscreen-shell.so",
                                "--use-pixman", "--socket=" + socket, "--idle-time=3600"},
                               {}));
  const bool up = WaitFor(
                      [&] {
                        return !compositor.Running() ||
                               std::filesystem::exists(runtime + "/" + socket + ".lock");
                      },
                      kPatience) &&
                  compositor.Running();
  if (up) {
    ChildProcess saver;
    ASSERT_TRUE(saver.Start({"/usr/bin/env", "-i", "XDG_RUNTIME_DIR=" + runtime,
                             "WAYLAND_DISPLAY=" + socket, QORSCR_PATH},
                            {}));
    int code = -1;
    ASSERT_TRUE(saver.WaitForExit(kPatience, code));
    EXPECT_EQ(code, 1);
    EXPECT_EQ(saver.Errors(),
              "qorscr: the Wayland compositor offers no xdg_wm_base (xdg-shell), which this "
              "program needs\n");
  }
  compositor.Kill(SIGTERM);
  int code = 0;
  if (!compositor.WaitForExit(kPatience, code)) compositor.Kill(SIGKILL);
  std::filesystem::remove_all(runtime);
  if (!up) GTEST_SKIP() << "weston did not start with its fullscreen shell";
}

// How the program chooses its host, and the one line it ends with where
// that host cannot start: no compositor behind WAYLAND_DISPLAY, X11's
// options given to the Wayland host, a host that does not exist.
TEST(WaylandHostChoice, TheEnvironmentChoosesAndAFailureIsOneLine) {
  char dir[] = "/tmp/qorscr-choice-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string runtime = dir;
  const std::string none = "qorscr-nobody-listens";
  struct Case {
    std::vector<std::string> environment;
    std::vector<std::string> args;
    std::string line;
  };
  const Case cases[] = {
      {{"WAYLAND_DISPLAY=" + none}, {},
       "qorscr: cannot connect to the Wayland compositor \"" + none + "\""},
      {{"QORSCR_HOST=wayland", "WAYLAND_DISPLAY=" + none}, {},
       "qorscr: cannot connect to the Wayland compositor \"" + none + "\""},
      {{"QORSCR_HOST=wayland", "WAYLAND_DISPLAY=" + none}, {"-root"},
       "qorscr: -root names an X11 window; it needs QORSCR_HOST=x11"},
      {{"QORSCR_HOST=wayland", "WAYLAND_DISPLAY=" + none}, {"-window-id", "0x200001"},
       "qorscr: -window-id names an X11 window; it needs QORSCR_HOST=x11"},
      // An X11 daemon's window is XWayland's in a Wayland session.
      {{"WAYLAND_DISPLAY=" + none, "DISPLAY=:99999"}, {"-root"},
       "qorscr: cannot open X display \":99999\""},
      {{"WAYLAND_DISPLAY=" + none, "DISPLAY=:99999", "XSCREENSAVER_WINDOW=0x200001"}, {},
       "qorscr: cannot open X display \":99999\""},
      {{"QORSCR_HOST=mir"}, {},
       "qorscr: QORSCR_HOST must be \"wayland\", \"x11\" or \"headless\", not \"mir\""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {"/usr/bin/env", "-i", "XDG_RUNTIME_DIR=" + runtime,
                                     "HOME=" + runtime};
    argv.insert(argv.end(), c.environment.begin(), c.environment.end());
    argv.push_back(QORSCR_PATH);
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(::testing::PrintToString(argv));
    ChildProcess program;
    ASSERT_TRUE(program.Start(argv, {}));
    int code = -1;
    ASSERT_TRUE(program.WaitForExit(kPatience, code));
    EXPECT_EQ(code, 1);
    EXPECT_EQ(program.Errors(), c.line + "\n");
  }
  std::filesystem::remove_all(runtime);
}

}  // namespace
}  // namespace qor::testing
