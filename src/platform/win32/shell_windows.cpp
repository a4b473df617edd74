#include "platform/win32/shell_windows.h"

#include <windows.h>
// windows.h first: the headers below need its types.
#include <exdisp.h>
#include <oleauto.h>
#include <wrl/client.h>

#include "platform/win32/handles.h"

namespace dexlane::win32 {
namespace {

using Microsoft::WRL::ComPtr;

class ComShellWindows : public ShellWindowList {
public:
    explicit ComShellWindows(ComPtr<IShellWindows> windows) : windows_(std::move(windows)) {}

    std::size_t Count() override {
        long count = 0;
        return SUCCEEDED(windows_->get_Count(&count)) && count > 0 ? static_cast<std::size_t>(count) : 0;
    }

    WindowHandle ItemWindow(std::size_t index) override {
        SHANDLE_PTR window = 0;
        const ComPtr<IWebBrowser2> browser = Browser(index);
        if (!browser || FAILED(browser->get_HWND(&window))) return 0;
        return static_cast<WindowHandle>(window);
    }

    // A window that cannot be asked is not loading anything we could wait for.
    bool ItemBusy(std::size_t index) override {
        VARIANT_BOOL busy = VARIANT_FALSE;
        const ComPtr<IWebBrowser2> browser = Browser(index);
        if (!browser || FAILED(browser->get_Busy(&busy))) return false;
        return busy != VARIANT_FALSE;
    }

private:
    ComPtr<IWebBrowser2> Browser(std::size_t index) {
        VARIANT position;
        VariantInit(&position);
        position.vt = VT_I4;
        position.lVal = static_cast<LONG>(index);
        ComPtr<IDispatch> item;
        ComPtr<IWebBrowser2> browser;
        if (SUCCEEDED(windows_->Item(position, &item)) && item) item.As(&browser);
        return browser;
    }

    ComPtr<IShellWindows> windows_;
};

}  // namespace

std::unique_ptr<ShellWindowList> OpenShellWindowCollection() {
    ComPtr<IShellWindows> windows;
    const HRESULT created =
        CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_ALL, IID_PPV_ARGS(&windows));
    if (FAILED(created) || !windows) return nullptr;
    return std::make_unique<ComShellWindows>(std::move(windows));
}

}  // namespace dexlane::win32
