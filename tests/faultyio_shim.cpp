// Preloaded into a child process to make the disk misbehave for files
// whose path contains $VEL_FAULTY_PATH:
//   VEL_FAULTY_IO=short  write() takes at most 1000 bytes a call and then
//                        nothing, without an error, as a full disk may;
//   VEL_FAULTY_IO=sync   fsync() and fdatasync() fail with EIO.

#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <cstdio>

namespace {

bool faulty(int fd)
{
    const char* part = getenv("VEL_FAULTY_PATH");
    if (!part || !*part)
        return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return false;
    target[n] = '\0';
    return strstr(target, part) != nullptr;
}

bool mode(const char* wanted)
{
    const char* value = getenv("VEL_FAULTY_IO");
    return value && strcmp(value, wanted) == 0;
}

// Bytes the "disk" still takes.
long room = 1000;

} // namespace

extern "C" __attribute__((visibility("default"))) ssize_t write(int fd, const void* buffer, size_t count)
{
    using Write = ssize_t (*)(int, const void*, size_t);
    static const Write real = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
    if (mode("short") && faulty(fd)) {
        const size_t taken = count < size_t(room) ? count : size_t(room);
        room -= long(taken);
        if (taken == 0)
            return 0;
        return real(fd, buffer, taken);
    }
    return real(fd, buffer, count);
}

extern "C" __attribute__((visibility("default"))) int fdatasync(int fd)
{
    using Sync = int (*)(int);
    static const Sync real = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fdatasync"));
    if (mode("sync") && faulty(fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd);
}

extern "C" __attribute__((visibility("default"))) int fsync(int fd)
{
    using Sync = int (*)(int);
    static const Sync real = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fsync"));
    if (mode("sync") && faulty(fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd);
}
