// SPDX-License-Identifier: MIT
#include "config/setting_options.h"

#include <string_view>

#include "config/color_text.h"
#include "config/number_field.h"

namespace qor::config {
namespace {

// The two flag kinds let a pair such as "mutations" and "no-mutations" share one field, the kind
// deciding what is stored.
enum class Kind { kNumber, kColor, kFlagOn, kFlagOff };

// Member pointers tell ReadSettingOptions which override to fill: `number` for kNumber, `flag` for
// the two flag kinds. A kColor entry leaves both null, since its value goes straight to
// drawingColor.
struct Option {
  const char* name;  // without its dashes
  Kind kind;
  SettingRange range;                     // kNumber only
  std::optional<INT16> SettingOverrides::*number = nullptr;
  std::optional<bool> SettingOverrides::*flag = nullptr;
};

// RangeOf takes the limits from kSettings, so a range changed there holds here and in the setup
// dialog alike.
const Option kOptions[] = {
    {"points", Kind::kNumber, RangeOf(&SaverSettings::maxPoints), &SettingOverrides::maxPoints},
    {"steps", Kind::kNumber, RangeOf(&SaverSettings::morphSteps), &SettingOverrides::morphSteps},
    {"interval", Kind::kNumber, RangeOf(&SaverSettings::timerInterval),
     &SettingOverrides::timerInterval},
    {"color", Kind::kColor, {}},
    {"random-color", Kind::kFlagOn, {}, nullptr, &SettingOverrides::randomColor},
    {"no-random-color", Kind::kFlagOff, {}, nullptr, &SettingOverrides::randomColor},
    {"mutations", Kind::kFlagOn, {}, nullptr, &SettingOverrides::randomMutations},
    {"no-mutations", Kind::kFlagOff, {}, nullptr, &SettingOverrides::randomMutations},
};

// The option `word` names, with its "=value" part when it has one.
const Option* Find(std::string_view word, std::optional<std::string_view>& inlineValue) {
  // The length check also makes word[1] safe to read below; a lone "-" names no option.
  if (word.size() < 2 || word[0] != '-') return nullptr;
  word.remove_prefix(word[1] == '-' ? 2 : 1);
  inlineValue.reset();
  if (const size_t equals = word.find('='); equals != std::string_view::npos) {
    // "--points=5000" leaves "points" and the value "5000". "-points=" gives a present but empty
    // value, which is not the same as no "=" at all. The view points into the caller's word, so
    // that must outlive it.
    inlineValue = word.substr(equals + 1);
    word = word.substr(0, equals);
  }
  for (const Option& option : kOptions) {
    if (word == option.name) return &option;
  }
  return nullptr;
}

// Tries a name first, then a list number, then hex; the forms cannot be confused, as hex needs its
// "0x" or "#".
std::optional<COLORREF> ColorOption(std::string_view text) {
  if (const std::optional<int> index = ColorIndexFromName(text)) return ColorTable[*index];
  if (text.size() == 1 || text.size() == 2) {
    // The colour list's numbers, 0 to 15.
    int index = 0;
    // A non-digit sets 99, and a digit after it only raises that (991 for "x1"), so the test below
    // fails. "07" gives 7; "16" passes on to ColorFromHex, which refuses it.
    for (char c : text) index = c >= '0' && c <= '9' ? index * 10 + (c - '0') : 99;
    if (index < 16) return ColorTable[index];
  }
  return ColorFromHex(text);
}

}  // namespace

// Options are stored as they are met, so after a false return `overrides` still holds those that
// came before the refused one.
bool ReadSettingOptions(const std::vector<std::string>& args, SettingOverrides& overrides,
                        std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::optional<std::string_view> inlineValue;
    const Option* option = Find(args[i], inlineValue);
    if (option == nullptr) continue;
    const std::string shown = std::string("-") + option->name;
    if (option->kind == Kind::kFlagOn || option->kind == Kind::kFlagOff) {
      if (inlineValue) {
        error = shown + " takes no value";
        return false;
      }
      overrides.*(option->flag) = option->kind == Kind::kFlagOn;
      continue;
    }
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      // The next word is taken whatever it looks like, so "-points -5" reaches the range check
      // instead of being read as an option. Advancing i keeps the value from being looked up as a
      // word of its own.
      value = args[++i];
    } else {
      error = shown + " needs a value";
      return false;
    }
    if (option->kind == Kind::kNumber) {
      INT16 number = 0;
      const std::string problem =
          NumberFieldProblem(value, option->range.low, option->range.high, &number);
      if (!problem.empty()) {
        error = shown + " " + value + ": " + problem;
        return false;
      }
      overrides.*(option->number) = number;
    } else {
      const std::optional<COLORREF> color = ColorOption(value);
      if (!color) {
        error = shown + " " + value +
                ": not a colour (a name such as red or dark-blue, 0 to 15, 0x00BBGGRR or "
                "#RRGGBB)";
        return false;
      }
      overrides.drawingColor = color;
    }
  }
  return true;
}

std::vector<std::string> CommandLineWords(std::string_view commandLine) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < commandLine.size()) {
    while (i < commandLine.size() && static_cast<unsigned char>(commandLine[i]) <= 32) ++i;
    // With blanks at the end, start equals the text's length and the test below adds no empty
    // word.
    const size_t start = i;
    while (i < commandLine.size() && static_cast<unsigned char>(commandLine[i]) > 32) ++i;
    if (i > start) words.emplace_back(commandLine.substr(start, i - start));
  }
  return words;
}

// Works on its own copy of the settings. An option not given leaves the stored value, and the
// password fields have no override.
SaverSettings WithOverrides(SaverSettings s, const SettingOverrides& o) {
  if (o.maxPoints) s.maxPoints = *o.maxPoints;
  if (o.drawingColor) {
    // A colour asked for is the colour drawn, whatever the file says of
    // random colours, unless the random colour is asked for as well.
    s.drawingColor = *o.drawingColor;
    s.randomColor = false;
  }
  // Must follow the colour's step, which clears randomColor: this way "-color red" with
  // "-random-color" ends random in whichever order they were typed.
  if (o.randomColor) s.randomColor = *o.randomColor;
  if (o.morphSteps) s.morphSteps = *o.morphSteps;
  if (o.timerInterval) s.timerInterval = *o.timerInterval;
  if (o.randomMutations) s.randomMutations = *o.randomMutations;
  return s;
}

}  // namespace qor::config
