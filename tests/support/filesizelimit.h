#pragma once
// Limits the size a written file may reach, with the signal for going beyond
// it ignored, so that writing fails; the former limit and the former handling
// of the signal come back at the end of the scope.

#include "foundation/exceptions.h"

#include <QString>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t aBytes) {
        if (getrlimit(RLIMIT_FSIZE, &fFormer) != 0) return;
        fFormerHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = fFormer;
        limit.rlim_cur = aBytes;
        fSet = setrlimit(RLIMIT_FSIZE, &limit) == 0;
        fSaved = true;
    }
    ~TFileSizeLimit() {
        if (!fSaved) return;
        setrlimit(RLIMIT_FSIZE, &fFormer);
        std::signal(SIGXFSZ, fFormerHandler);
    }
    TFileSizeLimit(const TFileSizeLimit &) = delete;
    TFileSizeLimit &operator=(const TFileSizeLimit &) = delete;

    // False when the limit could not be set.
    bool IsSet() const { return fSet; }

private:
    rlimit fFormer{};
    void (*fFormerHandler)(int) = SIG_DFL;
    bool fSaved = false;
    bool fSet = false;
};

// The message of the exception aWrite raises while no file may grow beyond
// aBytes; empty when it raises none.
template <class F> QString ErrorUnderSizeLimit(rlim_t aBytes, F &&aWrite) {
    const TFileSizeLimit limit(aBytes);
    if (!limit.IsSet()) {
        ADD_FAILURE() << "the file size limit cannot be set";
        return QString();
    }
    try {
        aWrite();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QString();
}
