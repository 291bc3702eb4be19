#pragma once

#include <QString>

#include <cstdint>

// Why a file could not be written, in the terms a user acts on: the disk is full, the folder takes
// no files, the folder is gone; and the sentence that tells it. Any thread but for the texts,
// which are translated on the GUI thread.

enum class ETNWriteFailure { None, NoSpace, NotWritable, FolderGone, Other };

struct STNWriteFailure {
    ETNWriteFailure kind = ETNWriteFailure::None;
    // Where the file was to go.
    QString folder;
    // The system's own words, said for Other.
    QString systemText;
    // For NoSpace when they are known, else -1: what the write needed and what the disk has.
    std::int64_t bytesNeeded = -1;
    std::int64_t bytesFree = -1;
};

// Below this the disk counts as full whatever the write needed: the next buffer, the index or a
// container's trailer would not fit either.
constexpr std::int64_t kFullDiskMargin = 8 * 1024 * 1024;

// What the folder shows now that a write of bytesNeeded (0 when unknown) into it failed: gone (no
// folder there any more, and its parent takes files or is gone too), not writable (no permission,
// a read-only disk; for a folder not there, its parent, which is then the folder named), or full
// (fewer bytes free than the write needed, or than kFullDiskMargin; the figures given only in the
// first case); else Other, with the system text given.
STNWriteFailure lookAtFailedWrite(const QString& folder, std::int64_t bytesNeeded, const QString& systemText);

// The bytes this user may still write on the disk of the folder, or of its nearest existing
// parent; -1 when there is no such disk.
std::int64_t freeBytesAt(const QString& folder);
// How freeBytesAt learns the free bytes: tests hand over a disk of their own; null gives the
// system's answer again. Set while nothing writes.
using TNFreeBytesProbe = std::int64_t (*)(const QString& folder);
void setFreeBytesProbe(TNFreeBytesProbe probe);

// One sentence that says why, naming the folder; empty for None.
QString writeFailureText(const STNWriteFailure& failure);
// "114.4 MB", "1.4 GB", "732.5 KB".
QString byteSizeText(std::int64_t bytes);
