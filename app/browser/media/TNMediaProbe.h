#pragma once

#include "STNAssetItemInfo.h"

#include <QImage>
#include <QString>

// What the probe of one media file found, made on a worker thread: the record's kind, length and
// texts, and for a picture the picture itself, turned upright (pixmaps exist only on the GUI
// thread, so the cover is made there, by toRecord).
struct STNProbedMedia {
    // Why a file that is there cannot be used (empty, a folder, no media, declaring more pixels
    // than the decoders read...), in words for the user that name it and say what to do; empty for
    // a file that can. An import of a refused file is refused, and a draft's footage entry of one
    // gets a tile that stands for it as for a missing file.
    QString refusal;
    TNItemType type = ITEM_NONE;
    std::int64_t duration = 0;
    QString durationText;
    bool missing = false;
    QImage picture;
};

// Probes the file (any thread). A file that is not there is a missing picture. One that is there is
// refused when it holds no media the SDK reads, and so is a picture or a video whose header
// declares more pixels than the SDK's decoders read, before anything of it is decoded
// (TNMediaSizeCheck.h); a picture is decoded no larger than its tile needs.
STNProbedMedia probeMediaFile(const QString& path);

// The record of the file as the media page keeps it (GUI thread: the cover is a pixmap). A file
// that is missing or refused is a missing record, with the missing file's cover.
STNAssetItemInfo toRecord(const STNProbedMedia& probed, const QString& path);
