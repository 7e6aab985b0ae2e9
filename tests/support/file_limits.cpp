/*
 * Lowers the soft file-size limit of this process so that its writes fail, and later puts back the
 * limit it had saved; the Windows branch changes nothing and answers false.
 */
#include "support/file_limits.h"

#ifdef _WIN32

bool limit_file_size(std::uint64_t) {
    return false;
}

void lift_file_size_limit() {}

bool read_only_folders_refuse_writes() {
    return false;
}

#else

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

rlimit unlimited{};
bool limited = false;

}  // namespace

bool limit_file_size(std::uint64_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of ending the process
    // The system's limit is read only while none of ours is in force, so a second call does not
    // save the small limit as the original.
    if (!limited && ::getrlimit(RLIMIT_FSIZE, &unlimited) != 0) {
        return false;
    }
    rlimit small = unlimited;
    small.rlim_cur = static_cast<rlim_t>(bytes);
    limited = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    return limited;
}

void lift_file_size_limit() {
    if (limited) {
        ::setrlimit(RLIMIT_FSIZE, &unlimited);
        limited = false;
    }
}

bool read_only_folders_refuse_writes() {
    return ::geteuid() != 0;
}

#endif
