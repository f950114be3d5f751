#pragma once
// How many processors this process may run on: those of its affinity mask
// (a program started with `taskset -c 0,1` gets 2), at least 1.

namespace os {

int UsableProcessorCount();

}  // namespace os
