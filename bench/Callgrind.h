#pragma once

// Callgrind's collection switch where valgrind's header is installed; a no-op elsewhere, so
// the benchmark builds without valgrind.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif
