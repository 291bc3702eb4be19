#pragma once

#include <QString>

#include <cstdint>

struct STNWriteFailure;

// The file an export is written into before it takes the user's name: made new beside the target,
// under a short name of its own ("tarnelo-export-" + random letters + ".part" + the target's
// suffix, so that the writer still picks the container from it), and put in the target's place in
// one rename once the export is complete. So a cancel or a failure leaves a file of the user's that
// was there as it was, and a crash leaves nothing half-written under the user's name. Only the
// file this object made is ever removed, by the exact name it made, and only while it still
// stands for an export that did not finish; the destructor removes it too.
//
// A program killed while it exports leaves its file behind: each file made is recorded (its path
// and its identity on the disk) in the application's data folder, and locked, until it is removed
// or put in place. removeUnfinished clears what such exports left in a folder.
//
// Threads: GUI thread.
class CTNExportPartFile {
public:
    CTNExportPartFile() = default;
    ~CTNExportPartFile();
    CTNExportPartFile(const CTNExportPartFile&) = delete;
    CTNExportPartFile& operator=(const CTNExportPartFile&) = delete;

    // Makes the file, empty, in the target's folder, or in that of the file a link there leads to
    // (a file made before by this object is removed first); false, with failure saying why, when
    // none can be made.
    bool create(const QString& targetPath, STNWriteFailure* failure);
    // Where the export is written; empty when none was made.
    const QString& path() const { return m_path; }
    // The written file takes the target's name, replacing what was there. False, with failure
    // saying why, when it cannot: the written file then stays under its own name, which path()
    // still gives, and is no longer removed.
    bool putInPlace(STNWriteFailure* failure);
    // Removes the file this object made, when it stands for an export that did not finish.
    void remove();

    // Removes from the folder the files of exports that never finished: only those a record
    // names, still the very file that was made (a file of the same name made since, or merely
    // named alike, stays), held by no export that runs (in this program or in another copy of
    // it) and made before every export this program runs. Records of files that are gone or
    // changed are dropped. Answers how many files were removed.
    static int removeUnfinished(const QString& folder);

private:
    void release();

    QString m_target;
    QString m_path;
    // Open on the file while it stands for an export, with a lock that tells it is in use.
    int m_lock = -1;
    std::int64_t m_madeMs = 0;
};
