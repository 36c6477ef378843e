#include "platform/Allocator.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace platform {

void KeepFreedMemory()
{
#ifdef M_TOP_PAD
    // glibc gives back all but 128 KB of a freed heap top, so the next list of thousands of
    // rows takes fresh pages again, and each new page faults; on a virtual machine that
    // made the opening of a 10,000-bet journal a third slower. 16 MB covers the largest lists.
    mallopt(M_TOP_PAD, 16 << 20);
#endif
}

} // namespace platform
