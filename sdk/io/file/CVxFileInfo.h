#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxString.h"

#include <cstdint>

class CVxFileInfoPrivate;
class CVxFileMetaData;
class CVxPathEntry;

// What one path is: its name parts, absolute forms, existence, type, hidden state, link target and
// permissions. Each answer is worked out on first use and kept, so a record describes the path as
// it was when each question was first asked; setFile starts a new record. Ordinary paths are asked
// of the file system directly, resource paths (":/...") of the resource engine.
//
// Copies share one counted record (the count is atomic, so copies may go to other threads), and
// the const queries fill that record in place without a lock: one record must not be queried from
// two threads at once. Nothing is reported: a path that cannot be queried does not exist, is
// neither file nor folder and has no permissions.
class CVxFileInfo {
public:
    // Answers every name with the empty string, every question with false except isRelative, and
    // permissions with 0.
    CVxFileInfo();
    // '\' separators become '/'. An empty path is not the default state: it is a path that does
    // not exist.
    explicit CVxFileInfo(const CVxString& path);
    // For a folder listing, which already knows some facts of the entry; entry is in internal form.
    CVxFileInfo(const CVxPathEntry& entry, const CVxFileMetaData& metaData);
    CVxFileInfo(const CVxFileInfo& other);
    CVxFileInfo& operator=(const CVxFileInfo& other);
    ~CVxFileInfo();
    void swap(CVxFileInfo& other) noexcept;

    void setFile(const CVxString& path);

    // The name parts of the path as given, as CVxPathEntry defines them.
    CVxString filePath() const;
    CVxString fileName() const;
    CVxString path() const;
    CVxString baseName() const;
    CVxString completeBaseName() const;
    CVxString suffix() const;
    CVxString completeSuffix() const;

    // The absolute, clean forms of the path and of its folder; relative paths count from the
    // current folder at the time of the first of the two questions.
    CVxString absoluteFilePath() const;
    CVxString absolutePath() const;
    // The absolute path a symbolic link names, also when nothing is there (one level: a link to a
    // link gives the second link); empty for anything that is not a link.
    CVxString symLinkTarget() const;

    // Links are followed for these: a link to a missing target does not exist.
    bool exists() const;
    bool isDir() const;
    bool isFile() const;
    bool isHidden() const;
    // The path itself is a symbolic link.
    bool isSymLink() const;
    // The current user's access, as the system decides it.
    bool isReadable() const;
    bool isWritable() const;
    bool isExecutable() const;
    // The permission bits (mask 0x7777, the values of CVxFileMetaData).
    uint32_t permissions() const;
    bool isRelative() const;

    // Whether path exists, without keeping a record.
    static bool exists(const CVxString& path);

private:
    CVxFileInfoPrivate& d() const { return *m_record; }

    // Never null. Copies and releases happen in the .cpp, where the record is complete.
    CVxRefPtr<CVxFileInfoPrivate> m_record;
};
