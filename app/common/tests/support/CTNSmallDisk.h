#pragma once

#include <QString>

#include <cstdint>

// Test-only: a file system of its own over a folder while it lives, a tmpfs of the size mounted on
// the folder (made when missing) and unmounted again, so that a test meets a full or read-only disk
// as the program meets one. Mounting takes root: a test skips without it (GTEST_SKIP in the test,
// after asking mountable()).
class CTNSmallDisk {
public:
    // Whether this process may mount one; the reason when not.
    static bool mountable(QString* whyNot);

    CTNSmallDisk(const QString& folder, std::int64_t bytes);
    ~CTNSmallDisk();
    CTNSmallDisk(const CTNSmallDisk&) = delete;
    CTNSmallDisk& operator=(const CTNSmallDisk&) = delete;

    bool isMounted() const { return m_mounted; }
    // Fills the disk with a file of its own until fewer than `left` bytes are free.
    bool fillLeaving(std::int64_t left);
    // Takes writes again, or no more.
    bool setReadOnly(bool readOnly);

private:
    QString m_folder;
    bool m_mounted = false;
};
