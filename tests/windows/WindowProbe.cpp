// SPDX-License-Identifier: MIT
// What the Windows shell reads of a program's top-level windows, and what it sends them, for
// the tests under Wine:
//   window_probe list NAME           one JSON line per top-level window of every process whose
//                                    executable is named NAME: its handle, owner, styles,
//                                    state, frame (GetWindowRect), client size and title
//   window_probe minimize HANDLE     what the window's minimise box sends it
//   window_probe restore HANDLE      what a minimised program's task-bar button sends it
//   window_probe close HANDLE        what "Close window" in the task-bar button's menu sends it
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

std::string JsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::wstring ExecutableName(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    const HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (handle == nullptr) {
        return {};
    }
    std::wstring path(MAX_PATH * 4, L'\0');
    DWORD length = static_cast<DWORD>(path.size());
    const BOOL found = QueryFullProcessImageNameW(handle, 0, path.data(), &length);
    CloseHandle(handle);
    if (!found) {
        return {};
    }
    path.resize(length);
    return path.substr(path.find_last_of(L"\\/") + 1);
}

std::wstring Title(HWND window) {
    std::wstring title(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    title.resize(
        static_cast<size_t>(GetWindowTextW(window, title.data(), static_cast<int>(title.size()))));
    return title;
}

void PrintWindow(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    RECT client{};
    GetClientRect(window, &client);
    std::printf(
        "{\"handle\": %llu, \"owner\": %llu, \"style\": %lu, \"exstyle\": %lu, "
        "\"visible\": %s, \"minimized\": %s, \"maximized\": %s, "
        "\"frame\": [%ld, %ld, %ld, %ld], \"client\": [%ld, %ld], "
        "\"title\": %s}\n",
        static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)),
        static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(GetWindow(window, GW_OWNER))),
        static_cast<unsigned long>(GetWindowLongPtrW(window, GWL_STYLE)),
        static_cast<unsigned long>(GetWindowLongPtrW(window, GWL_EXSTYLE)),
        IsWindowVisible(window) ? "true" : "false", IsIconic(window) ? "true" : "false",
        IsZoomed(window) ? "true" : "false", frame.left, frame.top, frame.right - frame.left,
        frame.bottom - frame.top, client.right, client.bottom,
        JsonString(Utf8(Title(window))).c_str());
}

BOOL CALLBACK PrintIfOfProgram(HWND window, LPARAM name) {
    if (_wcsicmp(ExecutableName(window).c_str(), reinterpret_cast<const wchar_t*>(name)) == 0) {
        PrintWindow(window);
    }
    return TRUE;
}

HWND Handle(const wchar_t* text) {
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::wcstoull(text, nullptr, 10)));
}

WPARAM SystemCommand(const std::wstring& command) {
    if (command == L"minimize") {
        return SC_MINIMIZE;
    }
    if (command == L"restore") {
        return SC_RESTORE;
    }
    return command == L"close" ? SC_CLOSE : 0;
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 3) {
        std::fputs("usage: window_probe list NAME | minimize|restore|close HANDLE\n", stderr);
        return 2;
    }
    const std::wstring command = argv[1];
    if (command == L"list") {
        EnumWindows(PrintIfOfProgram, reinterpret_cast<LPARAM>(argv[2]));
    } else if (const WPARAM request = SystemCommand(command)) {
        DWORD_PTR answer = 0;
        if (!SendMessageTimeoutW(Handle(argv[2]), WM_SYSCOMMAND, request, 0, SMTO_NORMAL, 10000,
                                 &answer)) {
            return 1;
        }
    } else {
        return 2;
    }
    std::fflush(stdout);
    return 0;
}
