// SPDX-License-Identifier: MIT
// Reading a file that a resource script names. The script is an input of
// the build like any other, so what it names is held to bounds: a name
// relative to the script's folder that stays inside it (no absolute path,
// no "..", no link that leads out), a regular file (not a device or a
// FIFO, which would never end or never come), and at most
// kMaxResourceFileBytes, more than any 16-bit resource can hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qor::rc {

inline constexpr std::size_t kMaxResourceFileBytes = 1u << 20;

// The bytes of `name` in `folder`, or nothing with the reason in `why`.
std::optional<std::vector<uint8_t>> ReadResourceFile(const std::filesystem::path& folder,
                                                     const std::string& name, std::string* why);

}  // namespace qor::rc
