#pragma once

#include <QString>

#include <cstdint>

// What a clip element is placed with: the file it plays and the part of that file.

// The file the clip is made of and whether the placeholder of its kind stands in for the saved
// one: a local file that is gone, or one that cannot be read, is played as the placeholder. The
// length is that of the file's media (0 when unknown: a still picture, a network file, a
// placeholder), so that trims can be kept within it.
struct STNClipMedia {
    QString path;
    bool lost = false;
    std::int64_t length = 0;
};
STNClipMedia clipMedia(const QString& saved, bool video, int fileType);

// The trims of a clip element (-1 when absent), kept within the media: a trim range past the
// media's end is cut at it, and one that holds nothing there becomes the whole file (both -1).
// Every change is noted as a change of the read.
void keepTrimsWithinMedia(const STNClipMedia& media, std::int64_t* trimIn, std::int64_t* trimOut);
