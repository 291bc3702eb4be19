#pragma once

#include "STNAssetItemInfo.h"

#include <QImage>
#include <QString>

// Why a file that is there gives no media.
enum class ETNUnreadableMedia { None, Folder, Empty, NoAccess, NotMedia };

// What the probe of one media file found, made on a worker thread: the record's kind, length and
// texts, and for a picture the picture itself, turned upright (pixmaps exist only on the GUI
// thread, so the cover is made there, by toRecord).
struct STNProbedMedia {
    // False for a file that cannot be read or is of a kind the browser does not show (unreadable
    // says why): an import of it is refused, and a draft's footage entry of it gets a tile that
    // stands for it as for a missing file.
    bool accepted = true;
    ETNUnreadableMedia unreadable = ETNUnreadableMedia::None;
    TNItemType type = ITEM_NONE;
    std::int64_t duration = 0;
    QString durationText;
    bool missing = false;
    QImage picture;
};

// Probes the file (any thread). A file that is not there is a missing picture.
STNProbedMedia probeMediaFile(const QString& path);

// The record of the file as the media page keeps it (GUI thread: the cover is a pixmap). A file
// that is missing or cannot be read is a missing record, with the missing file's cover.
STNAssetItemInfo toRecord(const STNProbedMedia& probed, const QString& path);

// Why the file cannot be used, in words that follow its name ("is empty"); empty for None.
QString unreadableMediaText(ETNUnreadableMedia why);
