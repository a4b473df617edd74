// The thread that owns the low-level input hooks.
//
// The system calls a low-level hook procedure on the thread that installed the
// hook, inside that thread's message loop, and skips the procedure when it
// does not return within the hook time-out (removing the hook for good after
// repeated time-outs). The user-interface thread blocks for seconds in pauses
// and runs long handlers, so it cannot own the hooks. This thread does: it
// starts with the first installation, installs at most one system hook per
// kind, fans every call out as one event per installation of that kind to the
// sink (which must not block), newest installation first as the system's chain
// would call them, returns CallNextHookEx at once, and ends (and is
// joined) when the last installation is removed.
#pragma once

#include <windows.h>

#include <functional>
#include <thread>
#include <vector>

#include "platform/types.h"
#include "platform/win32/hook_events.h"
#include "platform/win32/owned_handles.h"

namespace dexlane::win32 {

enum class HookKind { Mouse, Keyboard };

class HookThread {
public:
    // Called on the hook thread, in input order.
    using Sink = std::function<void(QueuedHookEvent)>;

    explicit HookThread(Sink sink);
    HookThread(const HookThread&) = delete;
    HookThread& operator=(const HookThread&) = delete;
    ~HookThread();  // removes every installation and joins the thread

    HookHandle Install(HookKind kind);  // 0 when the system refuses the hook
    bool Remove(HookHandle hook);       // false when not installed
    void RemoveAll();
    bool Running() const { return thread_.joinable(); }
    // How long each of the last kTimedCalls hook calls took on this thread, in
    // microseconds, oldest first; empty once the thread has ended. Input waits
    // for these calls, so they are the recording's cost to the user.
    std::vector<double> CallMicroseconds();
    static constexpr std::size_t kTimedCalls = 16384;

private:
    struct Installation {
        HookHandle handle;
        HookKind kind;
    };

    bool Start();
    void Run(DWORD* threadId, HANDLE started);
    // Runs work on the hook thread and waits for it; false when the thread
    // could not be reached.
    bool RunOnThread(const std::function<void()>& work);
    // Runs change on the hook thread; ends the thread when no installation is left.
    bool ChangeOnThread(const std::function<bool()>& change);

    // These run on the hook thread only.
    bool AddInstallation(HookKind kind, HookHandle handle);
    bool RemoveInstallation(HookHandle handle);
    void OnMouse(WPARAM message, const MSLLHOOKSTRUCT& data);
    void OnKeyboard(const KBDLLHOOKSTRUCT& data);
    void FanOut(HookKind kind, const std::variant<MouseHookEvent, KeyboardHookEvent>& event);
    void NoteCallTime(LARGE_INTEGER start);
    HookOwner& SystemHook(HookKind kind) { return kind == HookKind::Mouse ? mouseHook_ : keyboardHook_; }
    static LRESULT CALLBACK MouseProc(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK KeyboardProc(int code, WPARAM wParam, LPARAM lParam);

    Sink sink_;
    std::thread thread_;
    DWORD threadId_ = 0;
    HookHandle nextHandle_ = 1;
    // Owned by the hook thread while it runs.
    std::vector<Installation> installations_;
    HookOwner mouseHook_;
    HookOwner keyboardHook_;
    std::vector<float> callMicroseconds_;  // a ring of kTimedCalls entries
    std::size_t nextCallSlot_ = 0;
    double ticksPerMicrosecond_ = 0;
};

}  // namespace dexlane::win32
