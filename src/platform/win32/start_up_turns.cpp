#include "platform/win32/start_up_turns.h"

#include <algorithm>
#include <cwctype>
#include <string>

namespace dexlane::win32 {
namespace {

// A waiting copy looks this often whether a newer start has come.
constexpr DWORD kLookMs = 100;

// The record is shared by the copies of one program file: an installed copy
// and a portable one started together both start.
std::wstring NewestStartName() {
    std::wstring program(32768, L'\0');
    program.resize(GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size())));
    std::uint32_t hash = 2166136261u;  // FNV-1a over the upper-cased path
    for (const wchar_t c : program) hash = (hash ^ static_cast<std::uint32_t>(std::towupper(c))) * 16777619u;
    wchar_t name[64];
    swprintf(name, 64, L"Local\\DexlaneNewestStart-%08x", hash);
    return name;
}

}  // namespace

StartUpTurns::StartUpTurns() : mutex_(CreateMutexW(nullptr, FALSE, L"Local\\DexlaneStartUp")) {
    mapping_.Reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(LONG64),
                                      NewestStartName().c_str()));
    if (!mapping_) return;
    newest_.reset(static_cast<volatile LONG64*>(MapViewOfFile(mapping_.Get(), FILE_MAP_WRITE, 0, 0, sizeof(LONG64))));
    if (!newest_) return;
    const LONG64 process = GetCurrentProcessId();
    for (LONG64 seen = *newest_;;) {
        mine_ = (((seen >> 32) + 1) << 32) | process;
        const LONG64 before = InterlockedCompareExchange64(newest_.get(), mine_, seen);
        if (before == seen) break;
        seen = before;
    }
}

StartUpTurn StartUpTurns::Lock(std::uint32_t waitMs) {
    // Without the mutex copies cannot wait for each other: each one goes on.
    if (!mutex_) return StartUpTurn::Taken;
    const DWORD start = GetTickCount();
    for (;;) {
        if (NewerStartAlive()) return StartUpTurn::NewerStart;
        const DWORD waited = GetTickCount() - start;
        if (waited >= waitMs) return StartUpTurn::TimedOut;
        // A copy that died holding the mutex left it abandoned, which is as good as free.
        const DWORD got = WaitForSingleObject(mutex_.Get(), std::min(kLookMs, waitMs - waited));
        if (got == WAIT_OBJECT_0 || got == WAIT_ABANDONED) {
            held_ = true;
            if (!NewerStartAlive()) return StartUpTurn::Taken;
            Unlock();
            return StartUpTurn::NewerStart;
        }
        if (got == WAIT_FAILED) return StartUpTurn::Taken;
    }
}

void StartUpTurns::Unlock() {
    if (held_) ReleaseMutex(mutex_.Get());
    held_ = false;
}

bool StartUpTurns::NewerStartAlive() const {
    if (!newest_) return false;
    const LONG64 newest = InterlockedCompareExchange64(newest_.get(), 0, 0);
    if (newest == mine_) return false;
    const KernelHandle process{OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(newest & 0xFFFFFFFF))};
    return process && WaitForSingleObject(process.Get(), 0) == WAIT_TIMEOUT;
}

}  // namespace dexlane::win32
