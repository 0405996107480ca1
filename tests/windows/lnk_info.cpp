// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints what a shortcut (.lnk) starts, as the Windows shell reads it: one
// "key=value" line each for target, arguments, folder, icon and description,
// in UTF-8. For scripts/windows-msi-test, which checks the installed
// Start-menu entry. Usage: lnk-info.exe PATH
#include <windows.h>

#include <shlobj.h>

#include <cstdio>
#include <string>

namespace {

// Converts in two passes. The first call, with no buffer, returns the byte count including the
// terminating NUL, so the string is sized one less and the second call fills it. A count of 0
// (failure) or 1 (empty text) gives an empty string without the second call.
std::string Utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

void Print(const char* key, const wchar_t* value) {
    std::printf("%s=%s\n", key, Utf8(value).c_str());
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: lnk-info PATH\n", stderr);
        return 2;
    }
    wchar_t path[MAX_PATH];
    // argv arrives in the ANSI code page, so it is widened with CP_ACP. A path longer than
    // MAX_PATH makes the call return 0, and the program exits with 1 without a message.
    if (MultiByteToWideChar(CP_ACP, 0, argv[1], -1, path, MAX_PATH) == 0)
        return 1;
    // COM must be initialised before CoCreateInstance, and CoUninitialize at the end pairs with
    // this call.
    if (FAILED(CoInitialize(nullptr)))
        return 1;
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    int status = 1;
    // The && chain stops at the first failing step, which can leave file or link null; the Release
    // calls below test each pointer.
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link))) &&
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
        SUCCEEDED(file->Load(path, STGM_READ))) {
        wchar_t text[INFOTIPSIZE] = {};
        int index = 0;
        // SLGP_RAWPATH returns the path as stored, without expanding environment variables.
        if (SUCCEEDED(link->GetPath(text, INFOTIPSIZE, nullptr, SLGP_RAWPATH)))
            Print("target", text);
        // Cleared between fields so that each getter starts from an empty buffer.
        text[0] = 0;
        if (SUCCEEDED(link->GetArguments(text, INFOTIPSIZE)))
            Print("arguments", text);
        text[0] = 0;
        if (SUCCEEDED(link->GetWorkingDirectory(text, INFOTIPSIZE)))
            Print("folder", text);
        text[0] = 0;
        // index receives the icon's index within the file and is not printed.
        if (SUCCEEDED(link->GetIconLocation(text, INFOTIPSIZE, &index)))
            Print("icon", text);
        text[0] = 0;
        if (SUCCEEDED(link->GetDescription(text, INFOTIPSIZE)))
            Print("description", text);
        // Exit code 0 once the link has loaded, even if some getters failed and their lines are
        // missing.
        status = 0;
    } else {
        std::fprintf(stderr, "lnk-info: cannot read %s\n", argv[1]);
    }
    if (file)
        file->Release();
    if (link)
        link->Release();
    CoUninitialize();
    return status;
}
