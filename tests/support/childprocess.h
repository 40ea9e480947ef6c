#pragma once

#include <functional>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs `work` in a forked child whose files may grow to `fileSizeLimit` bytes
// at most (SIGXFSZ ignored, so a write beyond it fails as on a full disk).
// Returns what `work` returned; false when the child did not end normally.
inline bool runWithFileSizeLimit(rlim_t fileSizeLimit, const std::function<bool()> &work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Sets the environment for a child process of QProcess under the same limit.
inline void lowerFileSizeLimit(rlim_t fileSizeLimit)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{fileSizeLimit, fileSizeLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}
