#include "platform/win32/shell_windows.h"

#include <windows.h>
// windows.h first: the headers below need its types.
#include <exdisp.h>
#include <oleauto.h>

#include "platform/win32/handles.h"

namespace dexlane::win32 {
namespace {

// Releases a COM interface at the end of its scope.
template <typename Interface>
class ComRef {
public:
    ComRef() = default;
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    ~ComRef() {
        if (pointer_) pointer_->Release();
    }
    Interface* operator->() const { return pointer_; }
    Interface** Receive() { return &pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

private:
    Interface* pointer_ = nullptr;
};

class ComShellWindows : public ShellWindowList {
public:
    explicit ComShellWindows(IShellWindows* windows) : windows_(windows) {}
    ComShellWindows(const ComShellWindows&) = delete;
    ComShellWindows& operator=(const ComShellWindows&) = delete;
    ~ComShellWindows() override { windows_->Release(); }

    std::size_t Count() override {
        long count = 0;
        return SUCCEEDED(windows_->get_Count(&count)) && count > 0 ? static_cast<std::size_t>(count) : 0;
    }

    WindowHandle ItemWindow(std::size_t index) override {
        ComRef<IWebBrowser2> browser;
        SHANDLE_PTR window = 0;
        if (!Browser(index, browser) || FAILED(browser->get_HWND(&window))) return 0;
        return static_cast<WindowHandle>(window);
    }

    // A window that cannot be asked is not loading anything we could wait for.
    bool ItemBusy(std::size_t index) override {
        ComRef<IWebBrowser2> browser;
        VARIANT_BOOL busy = VARIANT_FALSE;
        if (!Browser(index, browser) || FAILED(browser->get_Busy(&busy))) return false;
        return busy != VARIANT_FALSE;
    }

private:
    bool Browser(std::size_t index, ComRef<IWebBrowser2>& browser) {
        VARIANT position;
        VariantInit(&position);
        position.vt = VT_I4;
        position.lVal = static_cast<LONG>(index);
        ComRef<IDispatch> item;
        if (FAILED(windows_->Item(position, item.Receive())) || !item) return false;
        return SUCCEEDED(
                   item->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(browser.Receive()))) &&
               browser;
    }

    IShellWindows* windows_;
};

}  // namespace

std::unique_ptr<ShellWindowList> OpenShellWindowCollection() {
    IShellWindows* windows = nullptr;
    const HRESULT created = CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_ALL, IID_IShellWindows,
                                             reinterpret_cast<void**>(&windows));
    if (FAILED(created) || !windows) return nullptr;
    return std::make_unique<ComShellWindows>(windows);
}

}  // namespace dexlane::win32
