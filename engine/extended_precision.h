// SPDX-License-Identifier: MIT
#pragma once

#include <limits>

// The pictures are computed in the x87 extended format: every intermediate
// result keeps a 64-bit significand and is rounded to float or double only
// where a value is stored. A long double of any other width (a plain double
// on some targets, a 113-bit quad on others) would give different points, so
// the build refuses such a target outright.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the engine needs long double with a 64-bit significand (x87 extended)");
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559,
              "the engine needs IEEE 754 single and double precision");
