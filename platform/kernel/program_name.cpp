// SPDX-License-Identifier: MIT
#include <errno.h>  // program_invocation_short_name

#include "platform/kernel/kernel.h"

namespace qor::kernel {

// The layer serves both the saver and the tools, so its messages carry the
// name the program was started by, as command-line programs' messages do.
const char* ProgramName() { return program_invocation_short_name; }

}  // namespace qor::kernel
