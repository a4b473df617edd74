// probe.exe: reads and pokes live windows for the end-to-end scripts.
//
//   probe list                          every top-level window, one per line, tab-separated:
//                                       handle pid visible iconic zoomed class caption rect
//   probe find [criteria]               first matching top-level window; exit 1 when none
//   probe wait [criteria] [--timeout ms]  polls until one matches; exit 1 on time-out
//   probe wait-closed HWND [--timeout ms] polls until the window is gone; exit 1 on time-out
//   probe rect HWND                     "left top right bottom"
//   probe text HWND                     text of the window, or of its first "Edit" descendant
//   probe children HWND                 descendants: handle class caption visible enabled style
//   probe client HWND                   the client area on screen: "left top right bottom"
//   probe items HWND                    the entries of a ComboBox, one per line
//   probe alpha HWND                    the layered alpha (0-255), or "opaque" when not layered
//   probe foreground                    handle of the foreground window (0x0 when none)
//   probe work-area                     the work area: "left top right bottom"
//   probe dpi                           the screen's dots per inch (LOGPIXELSX)
//   probe keys-held                     the virtual keys (and mouse buttons) held down now,
//                                       in hex, one line, or "none"
//   probe styles HWND                   "style exstyle", both in hex
//   probe region HWND                   the bounds of the window's region, or "none"
//   probe grid HWND                     a list view in report view: one line per column
//                                       ("column" index header-text header-align cell-align
//                                       width), then one per item ("item" index texts...)
//   probe cell HWND ITEM SUBITEM        a list view cell on the screen: "left top right bottom"
//   probe selection HWND                a list view's selected items and its focused item:
//                                       "selected I J ... focused F" (-1 when none)
//   probe dropped-width HWND            the width of a ComboBox's open list, in pixels
//   probe first-line EDIT               the index of an Edit control's first visible line
//   probe activate|minimize|maximize|restore|close HWND
//
// criteria: --class C, --caption T (both exact), --pid P, --visible.
// Handles are printed in hex ("0x1a2b") and accepted in hex or decimal. Texts are
// printed as UTF-8; lines end in LF only, so that shell scripts read them as is.
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// windows.h first: shellapi.h and commctrl.h need its types.
#include <commctrl.h>
#include <shellapi.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr UINT kMessageTimeoutMs = 5000;
constexpr DWORD kPollIntervalMs = 50;
constexpr long kDefaultWaitMs = 10000;

enum ExitCode { kOk = 0, kNotFound = 1, kUsage = 2 };

std::string ToUtf8(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), size, nullptr,
                        nullptr);
    return out;
}

using Args = std::vector<std::string>;

// The wide command line, so that captions with any characters arrive intact.
Args Utf8Arguments() {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    Args args;
    for (int i = 0; i < count; ++i) args.push_back(ToUtf8(wide[i]));
    LocalFree(wide);
    return args;
}

std::string ClassOf(HWND window) {
    wchar_t buffer[256] = {};
    GetClassNameW(window, buffer, 256);
    return ToUtf8(buffer);
}

// GetWindowTextW answers the caption of any window without sending it a message.
std::string CaptionOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return ToUtf8(text);
}

// WM_GETTEXT reaches the contents of another process's edit control, which
// GetWindowText does not; the time-out keeps a hung window from hanging the probe.
std::string ContentsOf(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &length))
        return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, kMessageTimeoutMs, &copied);
    text.resize(copied);
    return ToUtf8(text);
}

std::string HandleText(HWND window) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%llx",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
    return buffer;
}

std::optional<HWND> ParseHandle(const std::string& text) {
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 0);
    if (end == text.c_str() || *end != '\0') return std::nullopt;
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value));
}

std::string RectText(const RECT& r) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%ld %ld %ld %ld", r.left, r.top, r.right, r.bottom);
    return buffer;
}

std::string RectText(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return RectText(r);
}

std::string StyleText(HWND window) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08lx",
                  static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE)));
    return buffer;
}

std::string ClientRectText(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return RectText(r);
}

// The wide messages: under Wine the ANSI ones answer in UTF-16 across processes.
int Items(HWND combo) {
    DWORD_PTR count = 0;
    if (!SendMessageTimeoutW(combo, CB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &count) ||
        static_cast<LRESULT>(count) == CB_ERR)
        return kNotFound;
    for (WPARAM i = 0; i < count; ++i) {
        DWORD_PTR length = 0;
        SendMessageTimeoutW(combo, CB_GETLBTEXTLEN, i, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &length);
        std::wstring text(length + 1, L'\0');
        DWORD_PTR copied = 0;
        SendMessageTimeoutW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                            kMessageTimeoutMs, &copied);
        text.resize(static_cast<LRESULT>(copied) == CB_ERR ? 0 : copied);
        std::printf("%s\n", ToUtf8(text).c_str());
    }
    return kOk;
}

int Alpha(HWND window) {
    BYTE alpha = 255;
    DWORD flags = 0;
    const bool layered = (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
    if (!layered || !GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) || !(flags & LWA_ALPHA)) {
        std::printf("opaque\n");
    } else {
        std::printf("%u\n", static_cast<unsigned>(alpha));
    }
    return kOk;
}

std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> found;
    EnumWindows(
        [](HWND window, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

std::vector<HWND> Descendants(HWND parent) {
    std::vector<HWND> found;
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

DWORD ProcessOf(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

struct Criteria {
    std::optional<std::string> className;
    std::optional<std::string> caption;
    std::optional<DWORD> pid;
    bool visibleOnly = false;
    long timeoutMs = kDefaultWaitMs;

    bool Any() const { return className || caption || pid; }
    bool Matches(HWND window) const {
        if (visibleOnly && !IsWindowVisible(window)) return false;
        if (pid && ProcessOf(window) != *pid) return false;
        if (className && ClassOf(window) != *className) return false;
        return !caption || CaptionOf(window) == *caption;
    }
};

// Parses the options after the command; false on anything it does not know.
bool ParseCriteria(const Args& args, std::size_t first, Criteria& criteria) {
    for (std::size_t i = first; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--visible") {
            criteria.visibleOnly = true;
            continue;
        }
        if (i + 1 >= args.size()) return false;
        const std::string& value = args[++i];
        if (option == "--class") {
            criteria.className = value;
        } else if (option == "--caption") {
            criteria.caption = value;
        } else if (option == "--pid") {
            criteria.pid = static_cast<DWORD>(std::strtoul(value.c_str(), nullptr, 0));
        } else if (option == "--timeout") {
            criteria.timeoutMs = std::strtol(value.c_str(), nullptr, 0);
        } else {
            return false;
        }
    }
    return true;
}

std::optional<HWND> FindFirst(const Criteria& criteria) {
    for (HWND window : TopLevelWindows())
        if (criteria.Matches(window)) return window;
    return std::nullopt;
}

template <typename Done>
bool PollUntil(long timeoutMs, Done done) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs > 0 ? timeoutMs : 0);
    for (;;) {
        if (done()) return true;
        if (GetTickCount64() >= deadline) return false;
        Sleep(kPollIntervalMs);
    }
}

void PrintLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
}

int List() {
    for (HWND w : TopLevelWindows()) {
        PrintLine(HandleText(w) + "\t" + std::to_string(ProcessOf(w)) + "\t" +
                  std::to_string(IsWindowVisible(w) ? 1 : 0) + "\t" + std::to_string(IsIconic(w) ? 1 : 0) +
                  "\t" + std::to_string(IsZoomed(w) ? 1 : 0) + "\t" + ClassOf(w) + "\t" + CaptionOf(w) +
                  "\t" + RectText(w));
    }
    return kOk;
}

int Find(const Criteria& criteria, bool wait) {
    std::optional<HWND> found;
    PollUntil(wait ? criteria.timeoutMs : 0, [&] { return (found = FindFirst(criteria)).has_value(); });
    if (!found) {
        std::fprintf(stderr, "probe: no matching window\n");
        return kNotFound;
    }
    PrintLine(HandleText(*found));
    return kOk;
}

int Text(HWND window) {
    for (HWND child : Descendants(window)) {
        if (ClassOf(child) == "Edit") {
            PrintLine(ContentsOf(child));
            return kOk;
        }
    }
    PrintLine(ContentsOf(window));
    return kOk;
}

int Children(HWND window) {
    for (HWND child : Descendants(window))
        PrintLine(HandleText(child) + "\t" + ClassOf(child) + "\t" + CaptionOf(child) + "\t" +
                  std::to_string(IsWindowVisible(child) ? 1 : 0) + "\t" +
                  std::to_string(IsWindowEnabled(child) ? 1 : 0) + "\t" + StyleText(child));
    return kOk;
}

int Styles(HWND window) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "0x%08lx 0x%08lx",
                  static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE)),
                  static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE)));
    PrintLine(buffer);
    return kOk;
}

int Region(HWND window) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const int kind = GetWindowRgn(window, region);
    RECT box{};
    if (kind != ERROR && kind != NULLREGION) GetRgnBox(region, &box);
    DeleteObject(region);
    PrintLine(kind == ERROR || kind == NULLREGION ? "none" : RectText(box));
    return kOk;
}

// Memory in another process, for the control messages whose arguments point
// at structures: the control reads and writes them in its own process.
class RemoteBuffer {
public:
    RemoteBuffer(HWND window, std::size_t size) : size_(size) {
        DWORD pid = ProcessOf(window);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (process_ != nullptr)
            address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;
    ~RemoteBuffer() {
        if (address_ != nullptr) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        if (process_ != nullptr) CloseHandle(process_);
    }
    bool Valid() const { return address_ != nullptr; }
    char* At(std::size_t offset) const { return static_cast<char*>(address_) + offset; }
    LPARAM Param(std::size_t offset = 0) const { return reinterpret_cast<LPARAM>(At(offset)); }
    bool Write(std::size_t offset, const void* data, std::size_t size) const {
        return offset + size <= size_ && WriteProcessMemory(process_, At(offset), data, size, nullptr);
    }
    bool Read(std::size_t offset, void* data, std::size_t size) const {
        return offset + size <= size_ && ReadProcessMemory(process_, At(offset), data, size, nullptr);
    }
    std::string ReadText(std::size_t offset, std::size_t characters) const {
        std::wstring text(characters, L'\0');
        if (!Read(offset, text.data(), characters * sizeof(wchar_t))) return {};
        text.resize(wcsnlen(text.c_str(), characters));
        return ToUtf8(text);
    }

private:
    std::size_t size_;
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
};

constexpr std::size_t kTextChars = 512;
constexpr std::size_t kTextOffset = 256;  // the structure first, the text after it
constexpr std::size_t kRemoteSize = kTextOffset + kTextChars * sizeof(wchar_t);

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &result);
    return static_cast<LRESULT>(result);
}

const char* AlignmentName(int format) {
    switch (format & HDF_JUSTIFYMASK) {
        case HDF_CENTER:
            return "center";
        case HDF_RIGHT:
            return "right";
        default:
            return "left";
    }
}

int Grid(HWND list) {
    RemoteBuffer remote(list, kRemoteSize);
    if (!remote.Valid()) {
        std::fprintf(stderr, "probe: cannot reach the list view's process\n");
        return kNotFound;
    }
    HWND header = reinterpret_cast<HWND>(Send(list, LVM_GETHEADER, 0, 0));
    const auto columns = static_cast<int>(Send(header, HDM_GETITEMCOUNT, 0, 0));
    for (int c = 0; c < columns; ++c) {
        HDITEMW item{};
        item.mask = HDI_TEXT | HDI_FORMAT;
        item.pszText = reinterpret_cast<wchar_t*>(remote.At(kTextOffset));
        item.cchTextMax = static_cast<int>(kTextChars);
        remote.Write(0, &item, sizeof item);
        Send(header, HDM_GETITEMW, static_cast<WPARAM>(c), remote.Param());
        remote.Read(0, &item, sizeof item);
        const std::string text = remote.ReadText(kTextOffset, kTextChars);
        LVCOLUMNW column{};
        column.mask = LVCF_FMT;
        remote.Write(0, &column, sizeof column);
        Send(list, LVM_GETCOLUMNW, static_cast<WPARAM>(c), remote.Param());
        remote.Read(0, &column, sizeof column);
        const int cellFormat = column.fmt == LVCFMT_CENTER  ? HDF_CENTER
                               : column.fmt == LVCFMT_RIGHT ? HDF_RIGHT
                                                            : HDF_LEFT;
        PrintLine("column\t" + std::to_string(c) + "\t" + text + "\t" + AlignmentName(item.fmt) + "\t" +
                  AlignmentName(cellFormat) + "\t" + std::to_string(Send(list, LVM_GETCOLUMNWIDTH, c, 0)));
    }
    const auto items = static_cast<int>(Send(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < items; ++i) {
        std::string line = "item\t" + std::to_string(i);
        for (int c = 0; c < columns; ++c) {
            LVITEMW item{};
            item.iSubItem = c;
            item.pszText = reinterpret_cast<wchar_t*>(remote.At(kTextOffset));
            item.cchTextMax = static_cast<int>(kTextChars);
            remote.Write(0, &item, sizeof item);
            const wchar_t none = L'\0';
            remote.Write(kTextOffset, &none, sizeof none);
            Send(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), remote.Param());
            line += "\t" + remote.ReadText(kTextOffset, kTextChars);
        }
        PrintLine(line);
    }
    return kOk;
}

int Cell(HWND list, const Args& args) {
    if (args.size() < 5) return kUsage;
    RemoteBuffer remote(list, kRemoteSize);
    if (!remote.Valid()) return kNotFound;
    RECT rect{LVIR_LABEL, std::strtol(args[4].c_str(), nullptr, 0), 0, 0};
    remote.Write(0, &rect, sizeof rect);
    const WPARAM item = std::strtoul(args[3].c_str(), nullptr, 0);
    if (!Send(list, LVM_GETSUBITEMRECT, item, remote.Param())) return kNotFound;
    remote.Read(0, &rect, sizeof rect);
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    PrintLine(RectText(rect));
    return kOk;
}

int Selection(HWND list) {
    std::string line = "selected";
    LRESULT left = Send(list, LVM_GETITEMCOUNT, 0, 0);  // a bound, should the list stop answering
    for (auto item = Send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED); item >= 0 && left-- > 0;
         item = Send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(item), LVNI_SELECTED))
        line += " " + std::to_string(item);
    line += " focused " + std::to_string(Send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    return PrintLine(line), kOk;
}

// Sent synchronously, as the title-bar buttons do, so the window has changed
// state when the probe returns.
int SystemCommand(HWND window, WPARAM command) {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(window, WM_SYSCOMMAND, command, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs,
                               &ignored)
               ? kOk
               : kNotFound;
}

// GetAsyncKeyState's bit 15 of every virtual key, as the system sees it.
int KeysHeld() {
    std::string held;
    for (int key = 1; key < 0xFF; ++key) {
        if ((GetAsyncKeyState(key) & 0x8000) == 0) continue;
        char text[8];
        std::snprintf(text, sizeof text, "%s0x%02x", held.empty() ? "" : " ", key);
        held += text;
    }
    return PrintLine(held.empty() ? "none" : held), kOk;
}

// Where character `index` of an Edit control starts, in screen pixels.
int CharPosition(HWND edit, const std::string& index) {
    const LRESULT packed = SendMessageW(edit, EM_POSFROMCHAR, static_cast<WPARAM>(std::stoul(index)), 0);
    if (packed == -1) return kNotFound;
    POINT point{static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
    ClientToScreen(edit, &point);
    PrintLine(std::to_string(point.x) + " " + std::to_string(point.y));
    return kOk;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: probe list | find|wait [--class C] [--caption T] [--pid P] [--visible] "
                 "[--timeout ms] | wait-closed HWND [--timeout ms] | rect|client|text|children|items|alpha|"
                 "styles|region|grid|selection|dropped-width|first-line|activate|minimize|maximize|restore|close HWND | "
                 "cell HWND ITEM SUBITEM | char-pos EDIT INDEX | foreground | keys-held | "
                 "hold-window CAPTION [X Y W H [topmost]] | taskbar-created\n");
    return kUsage;
}

int RunWindowCommand(const std::string& command, HWND window, const Args& args) {
    if (command == "wait-closed") {
        Criteria options;
        if (!ParseCriteria(args, 3, options)) return Usage();
        return PollUntil(options.timeoutMs, [&] { return !IsWindow(window); }) ? kOk : kNotFound;
    }
    if (!IsWindow(window)) {
        std::fprintf(stderr, "probe: %s is not a window\n", HandleText(window).c_str());
        return kNotFound;
    }
    if (command == "rect") return PrintLine(RectText(window)), kOk;
    if (command == "char-pos" && args.size() == 4) return CharPosition(window, args[3]);
    if (command == "text") return Text(window);
    if (command == "children") return Children(window);
    if (command == "client") return PrintLine(ClientRectText(window)), kOk;
    if (command == "items") return Items(window);
    if (command == "alpha") return Alpha(window);
    if (command == "styles") return Styles(window);
    if (command == "region") return Region(window);
    if (command == "grid") return Grid(window);
    if (command == "selection") return Selection(window);
    if (command == "dropped-width") return PrintLine(std::to_string(Send(window, CB_GETDROPPEDWIDTH, 0, 0))), kOk;
    if (command == "first-line") return PrintLine(std::to_string(Send(window, EM_GETFIRSTVISIBLELINE, 0, 0))), kOk;
    if (command == "cell") {
        const int result = Cell(window, args);
        return result == kUsage ? Usage() : result;
    }
    if (command == "activate") return SetForegroundWindow(window) ? kOk : kNotFound;
    if (command == "minimize") return SystemCommand(window, SC_MINIMIZE);
    if (command == "maximize") return SystemCommand(window, SC_MAXIMIZE);
    if (command == "restore") return SystemCommand(window, SC_RESTORE);
    // Posted, as the close box does: the window may open a dialog before closing.
    if (command == "close") return PostMessageW(window, WM_CLOSE, 0, 0) ? kOk : kNotFound;
    return Usage();
}

// A window of this program (not Dexlane) with the given caption, shown until
// the probe is ended: another program that happens to bear Dexlane's title,
// or, given a place and "topmost", one that stays above the others there.
int HoldWindow(const std::string& caption, const Args& args) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"ProbeHeldWindow";
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassW(&windowClass);
    std::wstring title(caption.begin(), caption.end());
    int place[4] = {600, 500, 300, 150};
    for (std::size_t i = 0; i < 4 && i + 3 < args.size(); ++i) place[i] = std::stoi(args[i + 3]);
    const bool topmost = args.size() > 7 && args[7] == "topmost";
    HWND window = CreateWindowExW(topmost ? WS_EX_TOPMOST : 0, windowClass.lpszClassName, title.c_str(),
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, place[0], place[1], place[2], place[3], nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
    if (!window) return kNotFound;
    PrintLine(HandleText(window));
    std::fflush(stdout);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return kOk;
}

}  // namespace

int main() {
    _setmode(_fileno(stdout), _O_BINARY);
    const Args args = Utf8Arguments();
    if (args.size() < 2) return Usage();
    const std::string& command = args[1];
    if (command == "list") return List();
    if (command == "foreground") return PrintLine(HandleText(GetForegroundWindow())), kOk;
    if (command == "work-area") {
        RECT area{};
        return SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0) ? (PrintLine(RectText(area)), kOk) : kNotFound;
    }
    if (command == "dpi") {
        const HDC screen = GetDC(nullptr);
        const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
        ReleaseDC(nullptr, screen);
        return PrintLine(std::to_string(dpi)), kOk;
    }
    if (command == "keys-held") return KeysHeld();
    if (command == "hold-window" && args.size() >= 3) return HoldWindow(args[2], args);
    // What the shell broadcasts when it has a new taskbar (Explorer restarted).
    if (command == "taskbar-created")
        return PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0) ? kOk : kNotFound;
    if (command == "find" || command == "wait") {
        Criteria criteria;
        if (!ParseCriteria(args, 2, criteria) || !criteria.Any()) return Usage();
        return Find(criteria, command == "wait");
    }
    if (args.size() < 3) return Usage();
    const std::optional<HWND> window = ParseHandle(args[2]);
    if (!window) return Usage();
    return RunWindowCommand(command, *window, args);
}
