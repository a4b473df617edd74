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

ULONGLONG CreationTime(HANDLE process) {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
    return (ULONGLONG{created.dwHighDateTime} << 32) | created.dwLowDateTime;
}

std::wstring ProgramFile(HANDLE process) {
    std::wstring path(32768, L'\0');
    DWORD length = static_cast<DWORD>(path.size());
    if (!QueryFullProcessImageNameW(process, 0, path.data(), &length)) return {};
    path.resize(length);
    return path;
}

}  // namespace

StartUpTurns::StartUpTurns() : mutex_(CreateMutexW(nullptr, FALSE, L"Local\\DexlaneStartUp")) {
    createdAt_ = CreationTime(GetCurrentProcess());
    mapping_.Reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(LONG),
                                      NewestStartName().c_str()));
    if (!mapping_) return;
    newest_.reset(static_cast<volatile LONG*>(MapViewOfFile(mapping_.Get(), FILE_MAP_WRITE, 0, 0, sizeof(LONG))));
    if (!newest_) return;
    // Processes reach this point in another order than they were started in
    // when the machine is busy: the creation time tells which start is newer.
    const LONG process = static_cast<LONG>(GetCurrentProcessId());
    for (LONG seen = *newest_;;) {
        if (seen != 0 && StartedLaterAndAlive(static_cast<DWORD>(seen))) break;
        const LONG before = InterlockedCompareExchange(newest_.get(), process, seen);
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
    const DWORD newest = static_cast<DWORD>(InterlockedCompareExchange(newest_.get(), 0, 0));
    return newest != GetCurrentProcessId() && StartedLaterAndAlive(newest);
}

// The same program file, too: an id given again to another program after the
// copy that wrote it ended must not count.
bool StartUpTurns::StartedLaterAndAlive(DWORD process) const {
    const KernelHandle handle{OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process)};
    return handle && WaitForSingleObject(handle.Get(), 0) == WAIT_TIMEOUT &&
           CreationTime(handle.Get()) > createdAt_ && ProgramFile(handle.Get()) == ProgramFile(GetCurrentProcess());
}

}  // namespace dexlane::win32
