// SPDX-License-Identifier: MIT
// A DLL that Qt takes for its "windows" platform plugin. Once Windows has loaded it, it leaves
// a file beside itself, its own name with ".loaded" added, for the test to find: where it is
// planted, nothing should ever load it.
#include <QObject>
#include <QtPlugin>

#include <windows.h>

#include <string>

class PlantedPlatformPlugin : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE
                          "PlantedPlatformPlugin.json")
};

namespace {

void LeaveMark(HINSTANCE dll) {
    std::wstring path(MAX_PATH, L'\0');
    const DWORD length = GetModuleFileNameW(dll, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0 || length >= path.size()) {
        return;
    }
    path.resize(length);
    path += L".loaded";
    const HANDLE mark = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (mark != INVALID_HANDLE_VALUE) {
        CloseHandle(mark);
    }
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE dll, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        LeaveMark(dll);
    }
    return TRUE;
}

#include "PlantedPlatformPlugin.moc"
