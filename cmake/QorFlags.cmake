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

if(QOR_FUZZ)
  # libFuzzer is clang's. Everything is built with its coverage and the
  # sanitizers, so the code under a fuzz target is watched as the target
  # is; only the targets link libFuzzer's main (fuzz/CMakeLists.txt).
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QOR_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
