/*
 * Opens a named pipe as a client and moves bytes through it with blocking Win32 calls. A handle is
 * given out only after the pipe's owner has been checked, so no byte is read or written before
 * that. Failed calls store their error code per thread, for lastError to return. The caller owns
 * an opened handle and gives it back through close.
 */
#ifdef _WIN32
#include "link/core/WindowsPipeBackend.h"

#include <memory>
#include <vector>

#include <aclapi.h>
#include <windows.h>

namespace drevik::link {

namespace {
// One value per thread, so a reader and a writer failing together don't overwrite each other's
// code. lastError has to be called on the thread whose call failed.
thread_local long tLastError = 0;

// Converts in two passes, the first only to learn the length. Empty text returns early because
// MultiByteToWideChar treats a zero length as an error.
std::wstring widen(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

HANDLE toHandle(PipeBackend::Handle handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// The SID of the user this process runs as, in a buffer owned by the caller.
bool currentUserSid(std::vector<BYTE>& buffer) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return false;
    }
    DWORD size = 0;
    // This call is expected to fail; it only reports the size needed. The TOKEN_USER written next
    // points to a SID inside the same buffer, so the buffer must outlive each use of that SID.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    buffer.resize(size);
    const bool ok = size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
    CloseHandle(token);
    return ok;
}

bool isWellKnown(PSID owner, WELL_KNOWN_SID_TYPE type) {
    BYTE sid[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof sid;
    return CreateWellKnownSid(type, nullptr, sid, &size) && EqualSid(owner, sid);
}

bool ownerIsTrusted(HANDLE pipe, std::string& reason) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD rc = GetSecurityInfo(pipe, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner,
                                     nullptr, nullptr, nullptr, &descriptor);
    if (rc != ERROR_SUCCESS || owner == nullptr) {
        reason = "cannot read the pipe's owner, error " + std::to_string(rc);
        return false;
    }
    // The owner SID points into this descriptor, which therefore stays allocated until the
    // comparisons are over. GetSecurityInfo's caller must release it with LocalFree.
    std::unique_ptr<void, decltype(&LocalFree)> guard(descriptor, &LocalFree);
    std::vector<BYTE> user;
    if (currentUserSid(user) &&
        EqualSid(owner, reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid)) {
        return true;
    }
    if (isWellKnown(owner, WinLocalSystemSid) || isWellKnown(owner, WinBuiltinAdministratorsSid)) {
        return true;
    }
    reason = "the pipe's owner is neither the current user, SYSTEM nor Administrators";
    return false;
}
}  // namespace

PipeBackend::Handle WindowsPipeBackend::open(const std::string& name, std::string& reason) {
    // SECURITY_IDENTIFICATION takes effect only together with SECURITY_SQOS_PRESENT; without the
    // pair, the server end could impersonate this user by default.
    const HANDLE pipe = CreateFileW(
        widen(name).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
        nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
    if (pipe == INVALID_HANDLE_VALUE) {
        // Saved first, since later calls may replace the thread's last error.
        tLastError = static_cast<long>(GetLastError());
        reason = "CreateFile failed, error " + std::to_string(tLastError);
        return kInvalidHandle;
    }
    if (!ownerIsTrusted(pipe, reason)) {
        CloseHandle(pipe);
        return kInvalidHandle;
    }
    return reinterpret_cast<Handle>(pipe);
}

long WindowsPipeBackend::read(Handle handle, std::uint8_t* buffer, std::size_t size) {
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(toHandle(handle), buffer, static_cast<DWORD>(size), &read, nullptr)) {
            tLastError = static_cast<long>(GetLastError());
            return -1;
        }
        if (read > 0) {
            return static_cast<long>(read);
        }
        // A zero-byte write on the other end is no data; a closed end fails the read instead.
    }
}

bool WindowsPipeBackend::write(Handle handle, const std::uint8_t* bytes, std::size_t size) {
    std::size_t done = 0;
    // A write may take only part of the data. If 4 of 10 bytes went out, the next call starts at
    // offset 4 with 6 left.
    while (done < size) {
        DWORD written = 0;
        if (!WriteFile(toHandle(handle), bytes + done, static_cast<DWORD>(size - done), &written,
                       nullptr) ||
            written == 0) {
            tLastError = static_cast<long>(GetLastError());
            return false;
        }
        done += written;
    }
    return true;
}

void WindowsPipeBackend::cancelIo(Handle handle) {
    // CancelIoEx with a null second argument cancels the pending operations of every thread in
    // this process on this handle, so one thread can release another that is blocked in read or
    // write.
    CancelIoEx(toHandle(handle), nullptr);
}

void WindowsPipeBackend::close(Handle handle) {
    CloseHandle(toHandle(handle));
}

long WindowsPipeBackend::lastError() const {
    return tLastError;
}

}  // namespace drevik::link
#endif
