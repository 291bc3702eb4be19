#pragma once

#include "STNAssetItemInfo.h"

#include <QImage>
#include <QString>

// What the probe of one media file found, made on a worker thread: the record's kind, length and
// texts, and for a picture the picture itself, turned upright (pixmaps exist only on the GUI
// thread, so the cover is made there, by toRecord).
struct STNProbedMedia {
    // False for a file that cannot be read or is of a kind the browser does not show: it gets no
    // tile.
    bool accepted = true;
    // Why a file that is not accepted is refused, in words for the user; empty when the probe has
    // nothing to tell.
    QString refusal;
    TNItemType type = ITEM_NONE;
    std::int64_t duration = 0;
    QString durationText;
    bool missing = false;
    QImage picture;
};

// Probes the file (any thread). A file that is not there is a missing picture. A picture or a video
// whose header declares more pixels than the SDK's decoders read is refused before anything of it
// is decoded (TNMediaSizeCheck.h), and a picture is decoded no larger than its tile needs.
STNProbedMedia probeMediaFile(const QString& path);

// The record of the file as the media page keeps it (GUI thread: the cover is a pixmap).
STNAssetItemInfo toRecord(const STNProbedMedia& probed, const QString& path);

