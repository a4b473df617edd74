// Whose turn it is to start up. One starting copy at a time holds the named
// mutex "Local\DexlaneStartUp", so that copies started together find each
// other. Beside it, a record shared by the copies of one program file (a
// named file mapping) names the newest start, by the processes' creation
// times: a copy that waits for its turn gives way as soon as a newer start is
// alive, so that many starts at once leave the newest one without each older
// one first starting in turn.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "platform/types.h"
#include "platform/win32/owned_handles.h"

namespace dexlane::win32 {

class StartUpTurns {
public:
    // Notes this copy as the newest start of its program file.
    StartUpTurns();
    StartUpTurns(const StartUpTurns&) = delete;
    StartUpTurns& operator=(const StartUpTurns&) = delete;
    ~StartUpTurns() { Unlock(); }

    StartUpTurn Lock(std::uint32_t waitMs);
    void Unlock();

private:
    struct Unmap {
        void operator()(volatile LONG* view) const { UnmapViewOfFile(const_cast<LONG*>(view)); }
    };

    // The process runs and was created after this one.
    bool StartedLaterAndAlive(DWORD process) const;
    bool NewerStartAlive() const;

    KernelHandle mutex_;
    KernelHandle mapping_;
    std::unique_ptr<volatile LONG, Unmap> newest_;  // the process id of the newest start
    ULONGLONG createdAt_ = 0;                      // this process's creation time
    bool held_ = false;
};

}  // namespace dexlane::win32
