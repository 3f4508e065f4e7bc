// SPDX-License-Identifier: MIT
#include "platform/user/wiped_text.h"

#include <string.h>  // explicit_bzero

#include "platform/host/secret_memory.h"

#ifdef _WIN32
// MinGW's C library has no explicit_bzero; stores through a volatile
// pointer are never dropped either.
static void explicit_bzero(void* p, size_t n) {
  for (volatile char* c = static_cast<volatile char*>(p); n > 0; --n) *c++ = 0;
}
#endif

namespace qor::user::internal {

void WipeText(std::string& text) {
  if (!text.empty()) explicit_bzero(text.data(), text.size());
  text.clear();
}

void ReplaceText(std::string& storage, std::string_view text) {
  // The new text is copied out first, so that it may come from the old one.
  std::string next(text);
  WipeText(storage);
  // The old buffer, wiped, goes with `next`.
  storage.swap(next);
  // The text of a password field: kept out of swap as well.
  if (!storage.empty()) host::KeepOutOfSwap(storage.data(), storage.capacity());
}

}  // namespace qor::user::internal
