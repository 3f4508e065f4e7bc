# SPDX-License-Identifier: MIT
# Flags that every target shares.
#
# The pictures, the stored passwords and the morph are pure functions of
# their inputs down to the last bit, so the arithmetic must be exactly what
# the source says: no fused multiply-add, no fast-math, reals in extended
# precision where the code asks for long double.
add_compile_options(-Wall -Wextra -ffp-contract=off -fno-fast-math)

if(QOR_SANITIZE)
  # float-cast-overflow is not part of GCC's "undefined" group; converting
  # an out-of-range real to an integer is exactly the fault we guard against.
  set(QOR_SANITIZER_FLAGS
      -fsanitize=address,undefined,float-cast-overflow
      -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${QOR_SANITIZER_FLAGS})
  add_link_options(${QOR_SANITIZER_FLAGS})
endif()
