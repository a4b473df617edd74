// Call-window-procedure hooks (WH_CALLWNDPROC) of the user-interface thread
// that report each window of the thread being created. One system hook
// serves them all while any is installed; each has a handle of its own, from
// a range apart from the low-level hooks' handles.
#pragma once

#include <windows.h>

#include <map>
#include <memory>

#include "platform/desktop.h"
#include "platform/win32/owned_handles.h"

namespace dexlane::win32 {

class WindowCreationHooks {
public:
    static constexpr HookHandle kFirstHandle = HookHandle{1} << 48;

    WindowCreationHooks() = default;
    WindowCreationHooks(const WindowCreationHooks&) = delete;
    WindowCreationHooks& operator=(const WindowCreationHooks&) = delete;
    ~WindowCreationHooks();

    HookHandle Install(Desktop::WindowCreationProc procedure);  // 0 on failure
    bool Remove(HookHandle hook);                               // false when it is not one of these

private:
    static LRESULT CALLBACK Procedure(int code, WPARAM wParam, LPARAM lParam);
    void Report(HWND window);

    HookOwner systemHook_;
    HookHandle nextHandle_ = kFirstHandle;
    // Shared so that a procedure removing its own hook stays alive while it runs.
    std::map<HookHandle, std::shared_ptr<const Desktop::WindowCreationProc>> procedures_;
};

}  // namespace dexlane::win32
