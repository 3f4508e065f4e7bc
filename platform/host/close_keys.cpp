// SPDX-License-Identifier: MIT
#include "platform/host/close_keys.h"

namespace qor::host {

std::array<InputEvent, 4> CloseKeys(int x, int y) {
  constexpr uint16_t kVkMenu = 0x12;
  constexpr uint16_t kVkF4 = 0x73;
  const struct {
    EventKind kind;
    uint16_t vk;
    uint8_t modifiers;
  } keys[4] = {{EventKind::kKeyDown, kVkMenu, 0},
               {EventKind::kKeyDown, kVkF4, kModAlt},
               {EventKind::kKeyUp, kVkF4, kModAlt},
               {EventKind::kKeyUp, kVkMenu, kModAlt}};
  std::array<InputEvent, 4> events;
  for (size_t i = 0; i < events.size(); ++i) {
    events[i].kind = keys[i].kind;
    events[i].virtualKey = keys[i].vk;
    events[i].modifiers = keys[i].modifiers;
    events[i].x = x;
    events[i].y = y;
  }
  return events;
}

}  // namespace qor::host
