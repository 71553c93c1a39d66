// Preloaded into the ThreadSanitizer test runs (tools/test-sanitizers.sh):
// clone() calls that share the caller's memory go straight to the C library.
//
// QProcess starts a program with clone(CLONE_VM | CLONE_VFORK): the child
// runs in the parent's memory, on the parent's thread-local data, until it
// executes the program. ThreadSanitizer's clone interceptor treats every
// clone as a fork and runs its bookkeeping for a forked child in that shared
// memory, on the state of the parent's thread. From then on that thread's
// lock, unlock and thread-start calls go unrecorded and the races found on
// it go unreported (measured: after one QProcess start, a std::mutex
// hand-over from the window's thread to another thread was reported as a
// race, and a plain race on the window's thread was not reported at all).
// A clone that shares memory is not a fork: passing it by keeps the
// parent's state whole. Any other clone still goes through the interceptor.

#define _GNU_SOURCE
#include <dlfcn.h>
#include <sched.h>
#include <stdarg.h>
#include <stddef.h>
#include <string.h>
#include <sys/types.h>

typedef int (*CloneCall)(int (*)(void*), void*, int, void*, ...);

// The clone of the C library (library set) or the next one after this
// file's, the sanitizer's (library NULL); looked up once.
static CloneCall Resolve(CloneCall* cached, const char* library)
{
    CloneCall call = __atomic_load_n(cached, __ATOMIC_ACQUIRE);
    if (call == NULL) {
        void* from = library != NULL ? dlopen(library, RTLD_NOLOAD | RTLD_LAZY) : RTLD_NEXT;
        void* found = dlsym(from, "clone");
        memcpy(&call, &found, sizeof call);  // POSIX: a symbol's address converts to a function
        __atomic_store_n(cached, call, __ATOMIC_RELEASE);
    }
    return call;
}

int clone(int (*fn)(void*), void* stack, int flags, void* arg, ...)
{
    // The optional arguments are read as the C library's clone reads them.
    va_list optional;
    va_start(optional, arg);
    pid_t* parentTid = va_arg(optional, pid_t*);
    void* tls = va_arg(optional, void*);
    pid_t* childTid = va_arg(optional, pid_t*);
    va_end(optional);

    static CloneCall library;
    static CloneCall intercepted;
    const CloneCall call = (flags & CLONE_VM) ? Resolve(&library, "libc.so.6") : Resolve(&intercepted, NULL);
    return call(fn, stack, flags, arg, parentTid, tls, childTid);
}
