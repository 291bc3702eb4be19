#pragma once

#include "CVxString.h"

// One path of the file classes, in the SDK's internal form ('/' separators), with the name and
// shape questions those classes ask again and again. On this platform the native form that system
// calls take is the internal form itself: no '\' separators, drive letters or long-path prefix.
//
// The name and shape rules are string rules and keep the cases of Windows-style input (drive
// prefixes such as "C:", network paths beginning with "//"), so that paths stored in drafts written
// there answer the same; only `isAbsolute` follows this platform, where absolute means a leading '/'.
//
// A plain value: copies are independent and share the path string. The const name functions work
// out the separator and dot positions on first use and keep them, so one entry must not be used by
// two threads at once without a lock.
class CVxPathEntry {
public:
    enum FromInternalPath { InternalForm };
    enum FromNativePath { NativeForm };

    CVxPathEntry() = default;
    // The usual form, for a path from anywhere: every '\' becomes '/'.
    explicit CVxPathEntry(const CVxString& path);
    // A path already in internal form, kept unchanged.
    CVxPathEntry(const CVxString& path, FromInternalPath);
    // A path in native form, which here is the internal form: kept unchanged.
    CVxPathEntry(const CVxString& path, FromNativePath);

    CVxString filePath() const { return m_filePath; }
    CVxString nativeFilePath() const { return m_filePath; }
    bool isEmpty() const { return m_filePath.isEmpty(); }

    // The text after the last '/'; without one, the text after a drive prefix ("C:a.txt" gives
    // "a.txt"), else the whole path.
    CVxString fileName() const;
    // The file name begins with '.', which marks a hidden entry on this platform. Asked of every
    // entry a metadata query fills, so it makes no copy of the name.
    bool hasHiddenName() const;
    // The folder part: "." without a '/', "C:" for "C:a", "/" for "/a", "C:/" for "C:/a", else the
    // text before the last '/'.
    CVxString path() const;
    // The file name up to its first '.', or the whole name when it has none.
    CVxString baseName() const;
    // The file name up to its last '.', or the whole name when it has none.
    CVxString completeBaseName() const;
    // The text after the last '.' of the file name; null when it has none.
    CVxString suffix() const;
    // The text after the first '.' of the file name; null when it has none.
    CVxString completeSuffix() const;

    // Empty, or neither a leading '/' nor a drive prefix: "C:a" is neither relative nor absolute.
    bool isRelative() const;
    // A leading '/'.
    bool isAbsolute() const;
    // No doubled '/' (so never a leading "//") and no "." or ".." segment; the empty path is clean.
    bool isClean() const;
    // Exactly an ASCII letter, ':' and '/'.
    bool isDriveRoot() const;
    // "/", a drive root, or a network root: "//" and a server name with at most a '/' and white
    // space after it.
    bool isRoot() const;

private:
    int lastSeparator() const;
    // Where the file name starts in the path.
    int fileNameStart() const;
    // Works out the dot positions of the file name once; false when the name has no '.'.
    bool findDots() const;
    int firstDotIndex() const;
    int lastDotIndex() const;
    bool isNetworkRoot() const;

    static constexpr int NotWorkedOut = -2;

    CVxString m_filePath;
    // Index of the last '/', or -1.
    mutable int m_lastSeparator = NotWorkedOut;
    // The first '.' of the file name, counted from max(m_lastSeparator, 0); -1 when it has none.
    mutable int m_firstDotInName = NotWorkedOut;
    // From the first '.' of the file name to its last one; -1 when it has none.
    mutable int m_lastDotInName = 0;
};
