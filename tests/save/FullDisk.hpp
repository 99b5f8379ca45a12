#pragma once
// A full disk as this process sees it: from LimitFileSize on, a write that would take a file past
// the limit fails with EFBIG (SIGXFSZ is ignored). Only the soft limit moves, so the process may
// lift it again, as when space is back. Meant for a child process (a death test or a fork).
#include <signal.h>
#include <sys/resource.h>

inline void LimitFileSize(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

inline void LiftFileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
}
