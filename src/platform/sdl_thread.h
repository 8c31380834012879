#pragma once

#include <SDL_thread.h>

namespace xq::platform {

/// SDL keeps an error text for each thread that calls it, and frees it only on threads that it started
/// itself. This has it freed when the calling thread ends.
inline void tidySdlAtThreadEnd() {
    struct Tidier {
        ~Tidier() { SDL_TLSCleanup(); }
    };
    thread_local const Tidier tidier;
}

}  // namespace xq::platform
