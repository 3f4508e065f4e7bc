// SPDX-License-Identifier: MIT
#include "platform/user/modal_loop.h"

#include "platform/user/user.h"

namespace qor::user {

bool RunModalLoop(const std::function<bool()>& going, const std::function<bool(MSG&)>& handle) {
  MSG msg{};
  while (going()) {
    if (!GetMessage(&msg, 0, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    if (!handle(msg)) break;
  }
  return true;
}

}  // namespace qor::user
