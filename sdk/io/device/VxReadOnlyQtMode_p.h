#pragma once

#include <QIODevice>
#include <QMessageLogger>

// The open check of the read-only Qt adapters: read access, and no write access. A refused mode is
// told to Qt's message output under the adapter's class name.
inline bool VxAcceptReadOnlyQtMode(QIODevice::OpenMode mode, const char* className)
{
    if (!(mode & QIODevice::ReadWrite)) {
        QMessageLogger(nullptr, 0, nullptr).warning("%s::open: Buffer access not specified", className);
        return false;
    }
    if (mode & QIODevice::WriteOnly) {
        QMessageLogger(nullptr, 0, nullptr).warning("%s::open: write access not permited!", className);
        return false;
    }
    return true;
}
