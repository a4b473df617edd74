#include "platform/win32/window_creation_hooks.h"

#include "platform/win32/handles.h"

namespace dexlane::win32 {
namespace {

// The hook procedure has no context of its own; the hooks belong to the one
// user-interface thread.
thread_local WindowCreationHooks* installedOnThread = nullptr;

}  // namespace

WindowCreationHooks::~WindowCreationHooks() {
    if (installedOnThread == this) installedOnThread = nullptr;
}

HookHandle WindowCreationHooks::Install(Desktop::WindowCreationProc procedure) {
    if (!systemHook_) {
        systemHook_.Reset(
            SetWindowsHookExA(WH_CALLWNDPROC, &WindowCreationHooks::Procedure, nullptr, GetCurrentThreadId()));
        if (!systemHook_) return 0;
        installedOnThread = this;
    }
    const HookHandle handle = nextHandle_++;
    procedures_[handle] = std::make_shared<const Desktop::WindowCreationProc>(std::move(procedure));
    return handle;
}

bool WindowCreationHooks::Remove(HookHandle hook) {
    if (!procedures_.erase(hook)) return false;
    if (procedures_.empty() && systemHook_) {
        systemHook_.Reset();
        installedOnThread = nullptr;
    }
    return true;
}

LRESULT CALLBACK WindowCreationHooks::Procedure(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && installedOnThread != nullptr) {
        const CWPSTRUCT call = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (call.message == WM_CREATE) installedOnThread->Report(call.hwnd);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void WindowCreationHooks::Report(HWND window) {
    const auto procedures = procedures_;  // a procedure may remove its hook, or another
    for (const auto& [handle, procedure] : procedures)
        if (procedures_.contains(handle)) (*procedure)(FromHwnd(window));
}

}  // namespace dexlane::win32
