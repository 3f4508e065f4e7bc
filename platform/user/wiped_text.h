// SPDX-License-Identifier: MIT
// Text storage that never goes back to the heap with its characters in it.
// A window's text can be a typed password (the text of an ES_PASSWORD edit
// field), so the layer overwrites a window's text before its memory is
// reused or released: when the text is replaced, when the window goes, and
// when the layer is reset. Inside the layer only.
#pragma once

#include <string>
#include <string_view>

namespace qor::user::internal {

// Overwrites the characters with zeros in a way the compiler may not drop,
// then empties the string.
void WipeText(std::string& text);

// Puts `text` in place of what `storage` holds, overwriting the old
// characters first. `text` may point into `storage` itself.
void ReplaceText(std::string& storage, std::string_view text);

}  // namespace qor::user::internal
