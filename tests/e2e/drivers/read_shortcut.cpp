// Reads a shell link on the user's desktop back through the shell's own link
// interface, as Explorer would: read_shortcut.exe NAME prints "link\t<path>",
// "target\t<path>", "arguments\t<text>", "folder\t<path>", "icon\t<path>,<index>"
// and "show\t<n>", one a line. Exit code 1
// when the link cannot be loaded. The shell answers show commands other than
// 1, 3 and 7 as 1 (the link format says so), so "stored-show\t<n>" adds the
// value as the file holds it (the header's ShowCommand field at byte 60).
#include <windows.h>
// windows.h first: the shell's headers need its types.
#include <objbase.h>
#include <shellapi.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string Narrow(const wchar_t* wide) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    return text;
}

std::int32_t StoredShowCommand(const wchar_t* linkPath) {
    std::ifstream file(linkPath, std::ios::binary);
    char header[64] = {};
    if (!file.read(header, sizeof header)) return -1;
    const auto byte = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(header[60 + i])); };
    return static_cast<std::int32_t>(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
}

int Read(const wchar_t* linkPath) {
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return 1;
    IPersistFile* file = nullptr;
    int result = 1;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        if (SUCCEEDED(file->Load(linkPath, STGM_READ))) {
            wchar_t target[MAX_PATH] = {};
            wchar_t folder[MAX_PATH] = {};
            wchar_t arguments[INFOTIPSIZE] = {};
            wchar_t icon[MAX_PATH] = {};
            int iconIndex = 0;
            int show = 0;
            link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
            link->GetWorkingDirectory(folder, MAX_PATH);
            link->GetArguments(arguments, INFOTIPSIZE);
            link->GetIconLocation(icon, MAX_PATH, &iconIndex);
            link->GetShowCmd(&show);
            std::printf("target\t%s\narguments\t%s\nfolder\t%s\nicon\t%s,%d\nshow\t%d\nstored-show\t%d\n",
                        Narrow(target).c_str(), Narrow(arguments).c_str(), Narrow(folder).c_str(),
                        Narrow(icon).c_str(), iconIndex, show, static_cast<int>(StoredShowCommand(linkPath)));
            result = 0;
        }
        file->Release();
    }
    link->Release();
    return result;
}

}  // namespace

int main() {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (count != 2) {
        std::fprintf(stderr, "usage: read_shortcut NAME\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    PWSTR desktop = nullptr;
    int result = 1;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Desktop, KF_FLAG_DEFAULT, nullptr, &desktop))) {
        const std::wstring link = std::wstring(desktop) + L"\\" + args[1];
        std::printf("link\t%s\n", Narrow(link.c_str()).c_str());
        result = Read(link.c_str());
    }
    CoTaskMemFree(desktop);
    CoUninitialize();
    LocalFree(args);
    return result;
}
