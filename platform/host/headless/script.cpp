// SPDX-License-Identifier: MIT
// The script parser. A key press becomes its down and up events, a chord
// holds Alt around them, a click moves the pointer first when it names a
// point.
#include "platform/host/headless/script.h"

#include <strings.h>

#include <cctype>
#include <charconv>
#include <string>

namespace qor::host {
namespace {

// Turns script text into a flat list of steps, and reads key names and screen sizes on the same
// number rules. ParseScript cuts the text into lines, takes the command word with NextWord, checks
// the arguments through ParseInt and KeyByName, and appends steps built by EventStep and AddKey.
// The first line that fails ends the parse with its number and a reason. Words are views into the
// caller's text, so that text must outlive the call, and nothing is kept between calls.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Takes the next word off the front of `rest`, which is left at the blank after it. An empty
// result means no words remain, which is what ends the argument loop in ParseScript.
std::string_view NextWord(std::string_view* rest) {
  *rest = Trim(*rest);
  size_t n = 0;
  while (n < rest->size() && !std::isspace(static_cast<unsigned char>((*rest)[n]))) ++n;
  std::string_view word = rest->substr(0, n);
  rest->remove_prefix(n);
  return word;
}

// Accepts a decimal number only when it fills the whole string and lies in min..max: "12px", "+5"
// and a value too large for long long all fail. `*out` is written only on success, so callers can
// preset a default.
bool ParseInt(std::string_view s, long long min, long long max, long long* out) {
  if (s.empty()) return false;
  long long v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v < min || v > max) return false;
  *out = v;
  return true;
}

bool Equal(std::string_view a, const char* b) {
  // The lengths are compared first because a view has no terminating zero; strncasecmp then stays
  // within it, and a mere prefix such as "wa" does not match "wait".
  return a.size() == std::char_traits<char>::length(b) &&
         strncasecmp(a.data(), b, a.size()) == 0;
}

// The line number travels with each step, so that a step can still be traced to its place in the
// script after parsing.
ScriptStep EventStep(EventKind kind, int line) {
  ScriptStep s;
  s.kind = ScriptStep::Kind::kEvent;
  s.event.kind = kind;
  s.line = line;
  return s;
}

void AddKey(std::vector<ScriptStep>* steps, uint16_t vk, uint8_t ch, uint8_t modifiers,
            int line) {
  ScriptStep down = EventStep(EventKind::kKeyDown, line);
  down.event.virtualKey = vk;
  down.event.character = ch;
  down.event.modifiers = modifiers;
  // The release copies the key and the modifiers of the press but carries no character, so one key
  // press types its character once.
  ScriptStep up = down;
  up.event.kind = EventKind::kKeyUp;
  up.event.character = 0;
  steps->push_back(down);
  steps->push_back(up);
}

// The key a typed character comes from on a plain keyboard.
void KeyOfChar(unsigned char c, uint16_t* vk, uint8_t* modifiers) {
  *modifiers = 0;
  if (c >= 'a' && c <= 'z') {
    *vk = static_cast<uint16_t>(c - 'a' + 'A');
  } else if (c >= 'A' && c <= 'Z') {
    *vk = c;
    *modifiers = kModShift;
  } else if (c >= '0' && c <= '9') {
    *vk = c;
  } else if (c == ' ') {
    *vk = 0x20;
  } else {
    *vk = 0;  // no key of its own: the character alone tells
  }
}

}  // namespace

// Tries the forms in order: one character, a name from the table, F1 to F12, then a number. The
// order matters for "7", which is the digit key (0x37) and not key number 7. The outputs are set
// only when the name is known.
bool KeyByName(std::string_view name, uint16_t* vk, uint8_t* ch) {
  if (name.size() == 1) {
    const unsigned char c = static_cast<unsigned char>(name[0]);
    // The key code is the capital letter either way, while the character keeps the case given;
    // ParseScript adds Shift for a capital.
    if (std::isalpha(c)) {
      *vk = static_cast<uint16_t>(std::toupper(c));
      *ch = c;
      return true;
    }
    if (std::isdigit(c)) {
      *vk = c;
      *ch = c;
      return true;
    }
    return false;
  }
  struct Named {
    const char* name;
    uint16_t vk;
    uint8_t ch;
  };
  // A character of 0 marks keys that type nothing, such as the arrows. Names match in either case.
  static constexpr Named kNames[] = {
      {"Return", 0x0D, '\r'}, {"Enter", 0x0D, '\r'}, {"Escape", 0x1B, 0x1B},
      {"Esc", 0x1B, 0x1B},    {"Tab", 0x09, '\t'},   {"space", 0x20, ' '},
      {"Backspace", 0x08, '\b'},
      {"Left", 0x25, 0},      {"Up", 0x26, 0},       {"Right", 0x27, 0},
      {"Down", 0x28, 0},      {"Home", 0x24, 0},     {"End", 0x23, 0},
      {"PageUp", 0x21, 0},    {"PageDown", 0x22, 0},
      {"Delete", 0x2E, 0},
  };
  for (const Named& n : kNames) {
    if (Equal(name, n.name)) {
      *vk = n.vk;
      *ch = n.ch;
      return true;
    }
  }
  if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
    long long n = 0;
    // "F5" gives 0x70 + 5 - 1 = 0x74. "F13" is out of range here and then fails as a number too.
    if (ParseInt(name.substr(1), 1, 12, &n)) {
      *vk = static_cast<uint16_t>(0x70 + n - 1);
      *ch = 0;
      return true;
    }
  }
  // A virtual-key number, decimal or 0x hexadecimal.
  long long n = 0;
  bool ok = false;
  if (name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) {
    auto [p, ec] = std::from_chars(name.data() + 2, name.data() + name.size(), n, 16);
    ok = ec == std::errc() && p == name.data() + name.size() && n >= 1 && n <= 255;
  } else {
    ok = ParseInt(name, 1, 255, &n);
  }
  if (!ok) return false;
  *vk = static_cast<uint16_t>(n);
  *ch = 0;
  // A number that names a digit or letter key also types its character, in lower case since no
  // Shift goes with it: "65" gives key 'A' with character 'a', whereas the name "A" types 'A'.
  if ((n >= '0' && n <= '9') || (n >= 'A' && n <= 'Z')) *ch = static_cast<uint8_t>(n);
  if (n >= 'A' && n <= 'Z') *ch = static_cast<uint8_t>(n - 'A' + 'a');
  return true;
}

// For "800x600:4:3" the x is at 3 and the first colon at 7, so the height is the 3 characters from
// 4 on and the aspect is "4:3". A colon before the x makes the width fail to parse.
bool ParseScreenSize(std::string_view text, ScreenInfo* screen) {
  long long w = 0, h = 0, ax = 1, ay = 1;
  const size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  const size_t colon = text.find(':');
  std::string_view hs = text.substr(x + 1, colon == std::string_view::npos ? std::string_view::npos
                                                                           : colon - x - 1);
  if (!ParseInt(text.substr(0, x), 1, 32767, &w) || !ParseInt(hs, 1, 32767, &h)) return false;
  if (colon != std::string_view::npos) {
    std::string_view aspect = text.substr(colon + 1);
    const size_t c2 = aspect.find(':');
    if (c2 == std::string_view::npos || !ParseInt(aspect.substr(0, c2), 1, 32767, &ax) ||
        !ParseInt(aspect.substr(c2 + 1), 1, 32767, &ay)) {
      return false;
    }
  }
  // Stored only once every part has parsed, so a refused text leaves `*screen` as it was.
  screen->width = static_cast<int>(w);
  screen->height = static_cast<int>(h);
  screen->aspectX = static_cast<int>(ax);
  screen->aspectY = static_cast<int>(ay);
  return true;
}

bool ParseScript(std::string_view text, std::vector<ScriptStep>* steps, int* errorLine,
                 std::string* error) {
  // Earlier contents are dropped at once. After an error the steps of the lines before it are
  // still in the list, so the caller must go by the result and not by the list.
  steps->clear();
  int line = 0;
  while (!text.empty() || line == 0) {
    ++line;
    const size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Lines ending in CR LF are accepted, and the CR does not count toward the length limit
    // checked below, which holds for comment lines too.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    auto fail = [&](const std::string& why) {
      *errorLine = line;
      *error = why;
      return false;
    };
    if (raw.size() > kMaxScriptLineLength) {
      return fail("longer than " + std::to_string(kMaxScriptLineLength) + " characters");
    }
    std::string_view rest = Trim(raw);
    if (rest.empty() || rest.front() == '#') {
      if (text.empty()) break;
      continue;
    }
    std::string_view command = NextWord(&rest);
    // Handled before comments are cut off, so a `#` in the text is typed like any other character.
    if (Equal(command, "type")) {
      // The rest of the line after one blank, as it stands.
      std::string_view typed = raw.substr(raw.find_first_not_of(" \t"));
      // Works on the untrimmed line to keep the blanks: "type  hi" with two blanks types a blank,
      // "h" and "i", and trailing blanks are typed as well.
      typed.remove_prefix(command.size());
      if (!typed.empty() && (typed.front() == ' ' || typed.front() == '\t')) typed.remove_prefix(1);
      if (typed.empty()) return fail("type needs the text to type");
      for (unsigned char c : typed) {
        uint16_t vk = 0;
        uint8_t modifiers = 0;
        KeyOfChar(c, &vk, &modifiers);
        AddKey(steps, vk, c, modifiers, line);
      }
      if (text.empty()) break;
      continue;
    }
    // Other commands may end in a comment.
    if (const size_t hash = rest.find('#'); hash != std::string_view::npos) {
      // The cut is made at the first `#` even inside a word, so no argument, a screenshot's file
      // name included, can contain one.
      rest = rest.substr(0, hash);
    }
    std::vector<std::string_view> args;
    for (std::string_view w = NextWord(&rest); !w.empty(); w = NextWord(&rest)) args.push_back(w);

    if (Equal(command, "wait")) {
      long long ms = 0;
      // The upper bound is the largest value that `waitMs` holds in its 32 bits, so the cast below
      // loses nothing.
      if (args.size() != 1 || !ParseInt(args[0], 0, 0xFFFFFFFFLL, &ms)) {
        return fail("wait needs a number of milliseconds");
      }
      ScriptStep s;
      s.kind = ScriptStep::Kind::kWait;
      s.waitMs = static_cast<uint32_t>(ms);
      s.line = line;
      steps->push_back(s);
    } else if (Equal(command, "move")) {
      long long x = 0, y = 0;
      if (args.size() != 2 || !ParseInt(args[0], -32768, 32767, &x) ||
          !ParseInt(args[1], -32768, 32767, &y)) {
        return fail("move needs X and Y");
      }
      ScriptStep s = EventStep(EventKind::kPointerMove, line);
      s.event.x = static_cast<int>(x);
      s.event.y = static_cast<int>(y);
      steps->push_back(s);
    } else if (Equal(command, "click")) {
      // Two arguments are refused, since an X without a Y names no point.
      if (args.size() != 1 && args.size() != 3) return fail("click needs a button and maybe X Y");
      MouseButton button;
      if (Equal(args[0], "left")) {
        button = MouseButton::kLeft;
      } else if (Equal(args[0], "right")) {
        button = MouseButton::kRight;
      } else if (Equal(args[0], "middle")) {
        button = MouseButton::kMiddle;
      } else {
        return fail("click needs left, right or middle");
      }
      bool at = false;
      long long x = 0, y = 0;
      if (args.size() == 3) {
        if (!ParseInt(args[1], -32768, 32767, &x) || !ParseInt(args[2], -32768, 32767, &y)) {
          return fail("click needs X and Y as numbers");
        }
        at = true;
        ScriptStep s = EventStep(EventKind::kPointerMove, line);
        s.event.x = static_cast<int>(x);
        s.event.y = static_cast<int>(y);
        steps->push_back(s);
      }
      ScriptStep down = EventStep(EventKind::kButtonDown, line);
      down.event.button = button;
      // The position is filled in from the pointer when the step runs,
      // unless the click names it.
      down.event.x = at ? static_cast<int>(x) : INT32_MIN;
      // INT32_MIN cannot be mistaken for a named position, because coordinates are accepted only
      // from -32768 to 32767. The release is copied from the press and so shares its position or
      // this mark.
      down.event.y = at ? static_cast<int>(y) : INT32_MIN;
      ScriptStep up = down;
      up.event.kind = EventKind::kButtonUp;
      steps->push_back(down);
      steps->push_back(up);
    } else if (Equal(command, "wheel")) {
      long long notches = 1;
      // The check for no arguments must come first, as the others read args[0]. Without a count,
      // `notches` stays 1.
      if (args.empty() || args.size() > 2 || !(Equal(args[0], "up") || Equal(args[0], "down")) ||
          (args.size() == 2 && !ParseInt(args[1], 1, 100, &notches))) {
        return fail("wheel needs up or down and maybe a number of notches from 1 to 100");
      }
      ScriptStep s = EventStep(EventKind::kWheel, line);
      // All notches go into one event: "wheel down 3" gives 3 * -120 = -360.
      s.event.wheelDelta = static_cast<int>(notches) * (Equal(args[0], "up") ? 120 : -120);
      s.event.x = INT32_MIN;
      s.event.y = INT32_MIN;
      steps->push_back(s);
    } else if (Equal(command, "key")) {
      if (args.size() != 1) return fail("key needs one key name");
      std::string_view name = args[0];
      uint8_t modifiers = 0;
      // The length must exceed 4 so that a key name is left after the prefix; a bare "alt+" goes
      // to KeyByName whole and is reported as unknown.
      if (name.size() > 4 && strncasecmp(name.data(), "alt+", 4) == 0) {
        modifiers = kModAlt;
        name.remove_prefix(4);
      }
      uint16_t vk = 0;
      uint8_t ch = 0;
      if (!KeyByName(name, &vk, &ch)) return fail("unknown key \"" + std::string(name) + "\"");
      // A capital letter is typed with Shift, as `type` does.
      if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') modifiers |= kModShift;
      // "key Alt+X" becomes four steps: Alt down, X down and X up with Alt and Shift set, then Alt
      // up. The last has modifiers 0, since Alt is no longer held by then.
      if (modifiers & kModAlt) {
        ScriptStep alt = EventStep(EventKind::kKeyDown, line);
        alt.event.virtualKey = 0x12;  // VK_MENU
        alt.event.modifiers = kModAlt;
        steps->push_back(alt);
        AddKey(steps, vk, ch, modifiers, line);
        alt.event.kind = EventKind::kKeyUp;
        alt.event.modifiers = 0;
        steps->push_back(alt);
      } else {
        AddKey(steps, vk, ch, modifiers, line);
      }
    } else if (Equal(command, "keyboard")) {
      if (args.size() != 1 || (!Equal(args[0], "away") && !Equal(args[0], "back"))) {
        return fail("keyboard needs away or back");
      }
      ScriptStep s = EventStep(EventKind::kKeyboardFocus, line);
      s.event.keyboardHere = Equal(args[0], "back");
      // The pointer stays where it is.
      s.event.x = INT32_MIN;
      s.event.y = INT32_MIN;
      steps->push_back(s);
    } else if (Equal(command, "screenshot")) {
      if (args.size() != 1) return fail("screenshot needs one file name");
      ScriptStep s;
      s.kind = ScriptStep::Kind::kScreenshot;
      // Copied out of the view, because the step may outlive the script text.
      s.file = std::string(args[0]);
      s.line = line;
      steps->push_back(s);
    } else {
      return fail("unknown command \"" + std::string(command) + "\"");
    }
    if (text.empty()) break;
  }
  // On success `*errorLine` and `*error` are left untouched.
  return true;
}

}  // namespace qor::host
