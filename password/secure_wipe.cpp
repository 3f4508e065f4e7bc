// SPDX-License-Identifier: MIT
#include "password/secure_wipe.h"

#include <string.h>  // explicit_bzero (glibc, BSD)

#ifdef _WIN32
// MinGW's C library has no explicit_bzero; stores through a volatile
// pointer are never dropped either.
static void explicit_bzero(void* p, size_t n) {
  for (volatile char* c = static_cast<volatile char*>(p); n > 0; --n) *c++ = 0;
}
#endif

namespace qor::password {

void WipeSecret(void* p, std::size_t n) {
  if (p != nullptr && n != 0) explicit_bzero(p, n);
}

}  // namespace qor::password
