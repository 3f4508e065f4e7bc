// SPDX-License-Identifier: MIT
#include "tools/rc/resource_script.h"

#include <strings.h>

#include "tools/rc/dialog_resource.h"
#include "tools/rc/dialog_statement.h"
#include "tools/rc/script_reader.h"

namespace qor::rc {
namespace {

// Standard resource types that the module does not use: a file name or a
// block after the type, passed over.
constexpr std::string_view kUnusedTypes[] = {"ACCELERATORS", "DLGINCLUDE", "FONT", "FONTDIR",
                                             "MENU", "MENUEX", "MESSAGETABLE", "RCDATA",
                                             "VERSIONINFO"};

// Compiles a script in one pass: Run calls Statement until the end or a failure, and each
// statement either adds a resource to the caller's vector or is skipped. Errors are not passed up
// but recorded in the shared reader `r_`; a false return only stops the work, and Run then fetches
// line and message from the reader. Resources added before an error stay in the vector.
class ScriptCompiler {
 public:
  ScriptCompiler(std::string_view script, const ResourceFileReader& readFile,
                 std::vector<CompiledResource>* out)
      : r_(script), readFile_(readFile), out_(out) {}

  std::optional<ScriptError> Run() {
    while (!r_.AtEnd() && Statement()) {
    }
    if (!r_.Failed()) return std::nullopt;
    return ScriptError{r_.ErrorLine(), r_.Error()};
  }

 private:
  bool Statement() {
    if (r_.AtKeyword("STRINGTABLE")) {
      r_.Advance();
      return SkipBody();
    }
    if (r_.AtKeyword("LANGUAGE")) {
      r_.Advance();
      uint32_t ignored = 0;
      return r_.Value(&ignored) && r_.Comma() && r_.Value(&ignored);
    }
    // A copy, because Advance replaces the token that Current refers to.
    const Token name = r_.Current();
    if (name.kind != TokenKind::kName && name.kind != TokenKind::kNumber)
      return r_.Fail("resource statement expected");
    r_.Advance();
    // Numbers are put in decimal, so 0x10 and 16 both become "16" and clash within one type.
    const std::string resourceName = name.kind == TokenKind::kName ? name.text : std::to_string(name.number);
    if (r_.Current().kind != TokenKind::kName) return r_.Expected("resource type after " + resourceName);
    // Kept for Add, which runs when the reader is already past the statement's body.
    const int line = r_.Current().line;
    if (r_.AtKeyword("DIALOG")) {
      r_.Advance();
      DialogResource dialog;
      // The template is built only if the whole statement was read.
      return ReadDialogStatement(r_, &dialog) &&
             Add("DIALOG", resourceName, line, DialogTemplateBytes(dialog));
    }
    if (r_.AtKeyword("DIALOGEX"))
      return r_.Fail("DIALOGEX is not part of the 16-bit resource format; write DIALOG");
    for (const char* fileType : {"CURSOR", "ICON", "BITMAP"}) {
      if (r_.AtKeyword(fileType)) {
        r_.Advance();
        return FileResource(fileType, resourceName, line);
      }
    }
    for (std::string_view unused : kUnusedTypes) {
      if (r_.AtKeyword(unused)) {
        r_.Advance();
        return SkipBody();
      }
    }
    return r_.Fail("unknown resource type " + r_.Current().text);
  }

  bool FileResource(const char* type, const std::string& name, int line) {
    SkipMemoryOptions(r_);
    if (r_.Current().kind != TokenKind::kString) return r_.Expected("file name in quotes");
    const std::string file = r_.Current().text;
    std::string why;
    std::optional<std::vector<uint8_t>> bytes = readFile_(file, &why);
    if (!bytes) return r_.Fail("cannot read " + file + (why.empty() ? "" : ": " + why));
    // Not sooner: until the file is read, its name stays the current token, so that a failure is
    // reported at its line.
    r_.Advance();
    return Add(type, name, line, std::move(*bytes));
  }

  // What follows an unused type up to its end: a file name, or options and
  // a block.
  bool SkipBody() {
    // FONT "a.fon" ends at the string, while MENU DISCARDABLE BEGIN passes over the option and
    // goes on to SkipBlock. Without the test for the end, a script that stops here would loop
    // forever.
    while (!r_.AtOpen()) {
      if (r_.Current().kind == TokenKind::kString) {
        r_.Advance();
        return true;
      }
      if (r_.AtEnd() || r_.Current().kind == TokenKind::kError) return r_.Expected("BEGIN");
      r_.Advance();
    }
    return r_.SkipBlock();
  }

  bool Add(const char* type, const std::string& name, int line, std::vector<uint8_t> bytes) {
    for (const CompiledResource& earlier : *out_) {
      // Names are compared without case, so "Main" and "MAIN" clash, but ICON 1 and CURSOR 1 can
      // stand together.
      if (earlier.type == type && strcasecmp(earlier.name.c_str(), name.c_str()) == 0) {
        // At the statement's line, not where the reader stands now.
        return r_.FailAt(line, std::string("a second ") + type + " named " + name);
      }
    }
    out_->push_back(CompiledResource{type, name, std::move(bytes)});
    return true;
  }

  ScriptReader r_;
  // Only a reference: the caller's function must outlive this object.
  const ResourceFileReader& readFile_;
  std::vector<CompiledResource>* out_;
};

}  // namespace

std::optional<ScriptError> CompileResourceScript(std::string_view script,
                                                 const ResourceFileReader& readFile,
                                                 std::vector<CompiledResource>* out) {
  return ScriptCompiler(script, readFile, out).Run();
}

}  // namespace qor::rc
