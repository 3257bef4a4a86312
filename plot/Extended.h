// SPDX-License-Identifier: MIT
#pragma once

#include "ExtendedArithmetic.h"
#include "HardwareExtended.h"
#include "SoftExtended.h"

#include <type_traits>

namespace kreslitko {

static_assert(ExtendedArithmetic<SoftExtended>);
static_assert(ExtendedArithmetic<HardwareExtended>);

// The plot's arithmetic: each formula is evaluated with a 64-bit significand, every single
// operation rounded to nearest with ties to even, in the order written; a result kept in a
// double is rounded once more, to 53 bits. Every picture size then gets the same pixels on
// every machine, which plain doubles do not give (about a third of all widths differ).
using Extended = std::conditional_t<kHasHardwareExtended, HardwareExtended, SoftExtended>;

} // namespace kreslitko
