#pragma once
// Opens files as a user without special rights for the scope: a test run by
// root takes the file-system identity of "nobody" (setfsuid, this thread
// only), which also drops root's right to read any file. Without root nothing
// changes: the test's own user has no such right.

#include <sys/fsuid.h>
#include <unistd.h>

class TUnprivilegedScope {
public:
    static constexpr uid_t kNobody = 65534;
    TUnprivilegedScope() {
        if (::geteuid() != 0) return;
        ::setfsgid(kNobody);
        ::setfsuid(kNobody);
        fChanged = true;
    }
    ~TUnprivilegedScope() {
        if (!fChanged) return;
        ::setfsuid(0);
        ::setfsgid(0);
    }
    TUnprivilegedScope(const TUnprivilegedScope &) = delete;
    TUnprivilegedScope &operator=(const TUnprivilegedScope &) = delete;

private:
    bool fChanged = false;
};
