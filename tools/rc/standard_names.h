// SPDX-License-Identifier: MIT
// The names that a resource script may use without defining them: window,
// dialog and control styles, the standard command ids and the standard
// icons, as the Windows headers that a script includes give them. This is
// the one place that knows them; the values come from the layer's own
// headers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qor::rc {

// The value of `name` (compared with case, as the preprocessor compares),
// or nothing when it is not a standard name.
std::optional<uint32_t> StandardName(std::string_view name);

}  // namespace qor::rc
