#include "password/secure_wipe.h"

#include <string.h>  // explicit_bzero (glibc, BSD)

namespace qor::password {

void WipeSecret(void* p, std::size_t n) {
  if (p != nullptr && n != 0) explicit_bzero(p, n);
}

}  // namespace qor::password
