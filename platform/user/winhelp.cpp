// SPDX-License-Identifier: MIT
// WinHelp's own part on Linux (winhelp_entry.cpp has the rest): where help
// files and the help engine are found, and how an engine is started, a
// separate program that outlives the caller: with posix_spawn and an
// argument vector, so no shell ever reads the file's name, in a session of
// its own, and without the caller waiting for it.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/child_spawn.h"
#include "platform/host/host.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/profile.h"
#include "platform/user/help_channel.h"
#include "platform/user/user.h"
#include "platform/user/winhelp_search.h"

extern char** environ;

namespace qor::user {
namespace {

std::vector<pid_t>& StartedEngines() {
  static std::vector<pid_t> pids;
  return pids;
}


bool IsFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsExecutable(const std::string& path) { return IsFile(path) && access(path.c_str(), X_OK) == 0; }

std::string ProgramDirectory() {
  char file[4096];
  if (GetModuleFileName(0, file, sizeof file) <= 0) return {};
  const std::string path = file;
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// `name` in `dir`, exactly or else in any case.
std::string InDirectory(const std::string& dir, const std::string& name) {
  if (dir.empty()) return {};
  if (IsFile(dir + "/" + name)) return dir + "/" + name;
  DIR* d = opendir(dir.c_str());
  if (!d) return {};
  std::string found;
  while (dirent* entry = readdir(d)) {
    if (strcasecmp(entry->d_name, name.c_str()) == 0 && IsFile(dir + "/" + entry->d_name)) {
      found = dir + "/" + entry->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}

std::string Canonical(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string out = real;
  std::free(real);
  return out;
}

// Whether the host's settings for a program started from this one name the
// headless screen.
bool Headless(const std::vector<std::string>& settings) {
  for (const std::string& s : settings) {
    if (s == "QORSCR_HOST=headless") return true;
  }
  return false;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// The caller's environment with the host's settings for the engine in
// place of its own, so the engine shows on the caller's screen.
std::vector<std::string> EngineEnvironment(const std::vector<std::string>& settings) {
  std::vector<std::string> names;
  for (const std::string& s : settings) names.push_back(s.substr(0, s.find('=') + 1));
  std::vector<std::string> out;
  for (char** e = environ; e && *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const std::string& n : names) replaced = replaced || StartsWith(entry, n);
    if (!replaced) out.push_back(entry);
  }
  out.insert(out.end(), settings.begin(), settings.end());
  return out;
}

bool Spawn(const std::string& engine, const std::string& fileArgument,
           const std::vector<std::string>& environment) {
  std::vector<std::string> args = {engine, fileArgument};
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = environment;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard output and error stay the caller's, for the engine's one-line
  // reports; nothing else of the caller's is handed on.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  // A session of its own: the help window stays when the caller's
  // terminal or process group is told to stop.
  posix_spawnattr_t attributes;
  qor::host::InitChildSpawnAttributes(attributes, POSIX_SPAWN_SETSID);
  pid_t pid = -1;
  const int error = posix_spawn(&pid, engine.c_str(), &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    std::fprintf(stderr, "%s: the help engine %s cannot be started: %s\n",
                 qor::kernel::ProgramName(), engine.c_str(), std::strerror(error));
    return false;
  }
  StartedEngines().push_back(pid);
  return true;
}

}  // namespace

std::vector<std::string> ProgramFileDirectories() {
  const std::string dir = ProgramDirectory();
  if (dir.empty()) return {};
  return {dir, dir + "/../share/qorscr"};
}

std::string FindHelpFile(const std::string& name) {
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) return IsFile(name) ? name : std::string();
  std::vector<std::string> dirs = ProgramFileDirectories();
  char windows[4096];
  const UINT n = GetWindowsDirectory(windows, sizeof windows);
  if (n > 0 && n < sizeof windows) dirs.emplace_back(windows);
  for (const std::string& dir : dirs) {
    const std::string found = InDirectory(dir, name);
    if (!found.empty()) return Canonical(found);
  }
  return {};
}

std::string FindHelpEngine() {
  const std::string dir = ProgramDirectory();
  if (dir.empty()) return {};
  for (const std::string& candidate :
       {dir + "/" + kHelpEngineName, dir + "/../libexec/qorscr/" + kHelpEngineName}) {
    if (IsExecutable(candidate)) return Canonical(candidate);
  }
  return {};
}

std::string EngineChannel(const std::string& fileArgument) {
  const std::vector<std::string> settings = qor::host::CurrentHost().ChildEnvironment();
  std::string identity;
  for (const std::string& s : settings) identity += s + '\n';
  // A headless screen is the caller's own: its engines serve only it.
  if (Headless(settings)) identity += "pid=" + std::to_string(getpid());
  return HelpChannelPath(identity, fileArgument);
}

pid_t LastHelpEngineProcess() {
  const auto& pids = StartedEngines();
  return pids.empty() ? -1 : pids.back();
}

// Engines that have ended are reaped at each call of WinHelp, so that a
// long-running caller keeps no zombies; the rest go with the caller's end.
void ReapEndedEngines() {
  auto& pids = StartedEngines();
  for (auto it = pids.begin(); it != pids.end();) {
    int status = 0;
    const pid_t r = waitpid(*it, &status, WNOHANG);
    it = (r == *it || (r < 0 && errno == ECHILD)) ? pids.erase(it) : it + 1;
  }
}

bool StartEngineFor(const std::string& engine, const std::string& name,
                    const std::string& fileArgument, const std::string& channel) {
  (void)name;  // the engine is given the file as found
  std::vector<std::string> settings = qor::host::CurrentHost().ChildEnvironment();
  if (Headless(settings)) {
    const char* script = std::getenv("QORSCR_HELP_SCRIPT");
    if (!script || !*script) return false;
    settings.push_back(std::string("QORSCR_SCRIPT=") + script);
  }
  settings.push_back("QORSCR_HELP_CHANNEL=" + channel);
  return Spawn(engine, fileArgument, EngineEnvironment(settings));
}

}  // namespace qor::user
