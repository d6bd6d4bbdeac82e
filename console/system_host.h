// The host of a real run: the process's own terminal or pipes, its signals
// and the clock (POSIX).
#pragma once

#include "console/host.h"

namespace console {

// Made on first use; on a terminal it takes the terminal from then on and
// gives it back on every way out.
Host& system_host();

}  // namespace console
