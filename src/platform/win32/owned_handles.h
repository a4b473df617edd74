// Owners of kernel objects, file searches, hooks, memory the system hands out
// and COM on a thread, so that each one is given back on every path.
#pragma once

#include <windows.h>

#include <objbase.h>

#include <memory>
#include <utility>

namespace dexlane::win32 {

// A handle with the value that means none and the call that gives it back.
template <typename Kind>
class UniqueHandle {
public:
    using Handle = typename Kind::Handle;

    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : handle_(handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        Reset(other.Release());
        return *this;
    }
    ~UniqueHandle() { Reset(); }

    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != Kind::None(); }
    [[nodiscard]] Handle Release() { return std::exchange(handle_, Kind::None()); }
    void Reset(Handle handle = Kind::None()) {
        if (*this) Kind::Close(handle_);
        handle_ = handle;
    }
    // Gives the handle back now; false when the system reports that this
    // failed (for a file, the last of its writes may fail only here).
    bool Close() { return !*this || Kind::Close(Release()); }

private:
    Handle handle_ = Kind::None();
};

// Events, mutexes, processes and threads: null when there is none.
struct KernelObjectKind {
    using Handle = HANDLE;
    static Handle None() { return nullptr; }
    static bool Close(Handle handle) { return CloseHandle(handle) != 0; }
};
using KernelHandle = UniqueHandle<KernelObjectKind>;

// What CreateFile opens: INVALID_HANDLE_VALUE when there is none.
struct OpenFileKind {
    using Handle = HANDLE;
    static Handle None() { return INVALID_HANDLE_VALUE; }
    static bool Close(Handle handle) { return CloseHandle(handle) != 0; }
};
using FileHandle = UniqueHandle<OpenFileKind>;

// A search of FindFirstFile.
struct FileSearchKind {
    using Handle = HANDLE;
    static Handle None() { return INVALID_HANDLE_VALUE; }
    static bool Close(Handle handle) { return FindClose(handle) != 0; }
};
using FindHandle = UniqueHandle<FileSearchKind>;

// A hook of SetWindowsHookEx.
struct WindowsHookKind {
    using Handle = HHOOK;
    static Handle None() { return nullptr; }
    static bool Close(Handle handle) { return UnhookWindowsHookEx(handle) != 0; }
};
using HookOwner = UniqueHandle<WindowsHookKind>;

// Memory the system allocated with LocalAlloc for the caller (CommandLineToArgvW,
// FormatMessage with FORMAT_MESSAGE_ALLOCATE_BUFFER).
struct LocalFreeDeleter {
    void operator()(void* memory) const { LocalFree(memory); }
};
template <typename T>
using LocalMemory = std::unique_ptr<T, LocalFreeDeleter>;

// COM started on this thread for the life of the object; ended only when the
// start succeeded (a thread that already had COM counts as one more start).
class ComApartment {
public:
    explicit ComApartment(DWORD model) : started_(SUCCEEDED(CoInitializeEx(nullptr, model))) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        if (started_) CoUninitialize();
    }

private:
    bool started_;
};

}  // namespace dexlane::win32
