// SPDX-License-Identifier: MIT
// A resource script compiled into the resources of a module.
#include "tools/rc/resource_script.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace qor::rc {
namespace {

// Compiles whole scripts with a callback standing in for the file system. The first test checks
// which files are asked for and that the resources come out in script order with their contents.
// The second gives the compiler one faulty script at a time and checks the line and message of the
// error it returns.
TEST(ResourceScript, CarriesTheNamedFilesAndTheDialogsInScriptOrder) {
  const std::map<std::string, std::vector<uint8_t>> files = {
      {"empty.cur", {1, 2, 3}}, {"fern.ico", {4}}, {"fern.bmp", {5, 6}}};
  // Records each name before the lookup, so a request for a file that does not exist would show up
  // too.
  std::vector<std::string> asked;
  auto readFile = [&](const std::string& name, std::string*) -> std::optional<std::vector<uint8_t>> {
    asked.push_back(name);
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  };
  // The statements read over contain nested blocks, both BEGIN/END and braces; the compiler must
  // find the matching end to go on with the next statement. FERN names an icon and a bitmap, which
  // is allowed because names need to be unique only within a type.
  const char* script = R"(// The other statements are read over.
LANGUAGE 9, 1
EMPTY CURSOR "empty.cur"
FERN ICON PRELOAD DISCARDABLE "fern.ico"
1 VERSIONINFO
FILEVERSION 1, 0, 0, 0
BEGIN
  BLOCK "StringFileInfo" BEGIN VALUE "x", "y" END
END
Main MENU { POPUP "&File" { MENUITEM "E&xit", 1 } }
STRINGTABLE { 1, "one" }
data RCDATA "data.bin"
FERN BITMAP "fern.bmp"
5 DIALOG 0, 0, 10, 10
BEGIN
END
)";
  std::vector<CompiledResource> out;
  const std::optional<ScriptError> error = CompileResourceScript(script, readFile, &out);
  ASSERT_FALSE(error) << error->line << ": " << error->message;
  // data.bin is missing from the list: RCDATA is read over without its file being requested.
  EXPECT_EQ(asked, (std::vector<std::string>{"empty.cur", "fern.ico", "fern.bmp"}));
  struct Want {
    const char* type;
    const char* name;
    size_t size;
  };
  // The empty dialog takes 16 bytes: 4 for the style, 1 for the count, 8 for place and size, and
  // one zero each for menu, class and caption. Without FONT there is no point size or face name.
  const Want want[] = {
      {"CURSOR", "EMPTY", 3}, {"ICON", "FERN", 1}, {"BITMAP", "FERN", 2}, {"DIALOG", "5", 16}};
  ASSERT_EQ(out.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(out[i].type, want[i].type);
    EXPECT_EQ(out[i].name, want[i].name);
    EXPECT_EQ(out[i].bytes.size(), want[i].size);
  }
  EXPECT_EQ(out[0].bytes, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(ResourceScript, SaysOnWhichLineAScriptIsWrong) {
  // Only empty.cur can be read. That lets the duplicate CURSOR case get past its files to the name
  // check, while fern.ico gives the read error.
  auto onlyEmptyCur = [](const std::string& name, std::string*) -> std::optional<std::vector<uint8_t>> {
    if (name == "empty.cur") return std::vector<uint8_t>{0};
    return std::nullopt;
  };
  // Lines count from 1, and the expected message is the complete text.
  struct Case {
    const char* script;
    int line;
    const char* message;
  };
  // The line is that of the faulty token, not of the statement's start: 70000 stands on the second
  // line of its DIALOG statement and is reported there. Names are compared without regard to case,
  // so "x" repeats "X", and the message uses the later spelling. Statements that are read over are
  // still checked for closed strings and a matching END, as the STRINGTABLE cases show.
  const Case cases[] = {
      {"X DIALOG 1, 2, 3, 4\nSTYLE WS_NOSUCH\nBEGIN\nEND\n", 2, "unknown name WS_NOSUCH"},
      // What is missing is reported on the line where it belongs, not on
      // the line of the token that follows.
      {"X DIALOG 1, 2, 3, 4\nBEGIN\n  PUSHBUTTON \"a\", 1, 2\n", 3, "',' expected"},
      {"X DIALOG 1, 2, 3, 4\nBEGIN\n  CONTROL \"a\", 1, \"button\", 0, 1, 2, 3\nEND\n", 3,
       "',' expected"},
      {"X DIALOG 1, 2, 3, 4\nBEGIN\n  CONTROL \"a\" 1, \"button\", 0, 1, 2, 3, 4\nEND\n", 3,
       "',' expected"},
      {"X DIALOG 1, 2, 3, 4\nBEGIN\n  LTEXT \"a\", 1, 2, 3, 4, 5\n", 3, "END expected"},
      {"X DIALOG 1, 2, 3, 4\nCAPTION \"open\nBEGIN\nEND\n", 2, "the string has no closing quote"},
      {"X DIALOG 1, 2, 3, 4\nCAPTION Open\nBEGIN\nEND\n", 2, "caption text expected"},
      {"X DIALOG 1, 2, 3, 4\nTITLE \"a\"\nBEGIN\nEND\n", 2, "unknown dialog statement TITLE"},
      {"X DIALOG 1, 2, 3, 4\nBEGIN\n  BUTTON \"a\", 1, 2, 3, 4, 5\nEND\n", 3,
       "unknown control statement BUTTON"},
      {"X DIALOG 1, 2, 3, 4\nBEGIN\n  LTEXT \"a\", 1, 2, 3, 4, 5, SS_LEFT, WS_EX_TOPMOST\nEND\n", 3,
       "a control's extended style is not part of a 16-bit dialog template"},
      {"X DIALOG 1, 2, 3, 4\nEXSTYLE WS_EX_TOPMOST\nBEGIN\nEND\n", 2,
       "EXSTYLE is not part of a 16-bit dialog template"},
      {"\nX DIALOGEX 1, 2, 3, 4\nBEGIN\nEND\n", 2,
       "DIALOGEX is not part of the 16-bit resource format; write DIALOG"},
      {"X DIALGO 1, 2, 3, 4\nBEGIN\nEND\n", 1, "unknown resource type DIALGO"},
      {"X DIALOG 1, 2,\n 70000, 4\nBEGIN\nEND\n", 2, "70000 does not fit in 16 bits"},
      {"X DIALOG 1, 2, 3, 4\nBEGIN\n  LTEXT \"a\", -40000, 2, 3, 4, 5\nEND\n", 3,
       "-40000 does not fit in 16 bits"},
      {"X DIALOG 1, 2, 012, 4\n", 1,
       "012 has a leading zero, which one resource compiler reads as octal and another as decimal"},
      {"X DIALOG 1, 2, 3, 4\nSTYLE 0x1234567890\nBEGIN\nEND\n", 2, "0x1234567890 does not fit in 32 bits"},
      {"X DIALOG 1, 2, 3, 4\nSTYLE (WS_POPUP | 1\nBEGIN\nEND\n", 2, "')' expected"},
      {"X DIALOG 1, 2, 3, 4\nBEGIN\n  LTEXT \"\xFFx\", 1, 2, 3, 4, 5\nEND\n", 3,
       "a text may not begin with byte 0xFF, which marks a number"},
      {"X DIALOG 1, 2, 3, 4\nBEGIN\nEND\nx DIALOG 1, 2, 3, 4\nBEGIN\nEND\n", 4,
       "a second DIALOG named x"},
      {"EMPTY CURSOR \"empty.cur\"\nFERN ICON \"fern.ico\"\n", 2, "cannot read fern.ico"},
      {"EMPTY CURSOR empty.cur\n", 1, "file name in quotes expected"},
      {"EMPTY CURSOR \"empty.cur\"\nempty CURSOR \"empty.cur\"\n", 2, "a second CURSOR named empty"},
      {"EMPTY\n", 1, "resource type after EMPTY expected"},
      {"EMPTY CURSOR \"empty.cur\"\n, ICON \"fern.ico\"\n", 2, "resource statement expected"},
      {"STRINGTABLE\nBEGIN\n  1, \"one\"\n", 3, "END expected"},
      {"STRINGTABLE\nBEGIN\n  1, \"one\n", 3, "the string has no closing quote"},
      {"1 VERSIONINFO\nFILEVERSION 1, 0, 0, 0\n", 2, "BEGIN expected"},
  };
  for (const Case& c : cases) {
    // Names the failing case by its script, since many cases share a message such as "','
    // expected".
    SCOPED_TRACE(c.script);
    std::vector<CompiledResource> out;
    const std::optional<ScriptError> error = CompileResourceScript(c.script, onlyEmptyCur, &out);
    // Has to be an ASSERT, as the lines below dereference the error. A script that compiles by
    // mistake therefore ends the test, and the cases after it are not tried.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, c.line);
    EXPECT_EQ(error->message, c.message);
  }
}

}  // namespace
}  // namespace qor::rc
