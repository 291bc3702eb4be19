#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// What the program keeps of each export part file it has made and not yet removed or put in place:
// one small file per part file in the application's data folder ("unfinishedExports"), named by a
// hash of the part file's path, so that a record outlives a program that is killed while it
// exports. GUI thread.
struct STNExportPartRecord {
    QString path;
    // The file's identity on its disk when it was made: a file made later under the same name is
    // another one.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t madeMs = 0; // since the epoch
};

// False, with the reason logged, when the record cannot be written: the part file is then not
// cleared should the program be killed.
bool writeExportPartRecord(const STNExportPartRecord& record);
void dropExportPartRecord(const QString& path);
// Every record there is; a file there that is no record is left alone.
QList<STNExportPartRecord> exportPartRecords();
