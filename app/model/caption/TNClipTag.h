#pragma once

#include <QString>

// The clip a bound caption names in its "clipTag" attachment: "clipIndex|trackIndex|trackType",
// decimal numbers. A position, not an identity: the tag is written again when clips move. The
// track type is the clip's kind (0 video, 1 audio), as the engine bridge finds clips.
struct TNClipLocation {
    int trackType = 0;
    int trackIndex = 0;
    int clipIndex = 0;
};

QString clipTagText(const TNClipLocation& location);
// Exactly three parts, each a decimal number (a part that is none reads 0); anything else reads
// as unbound, all three -1.
TNClipLocation readClipTag(const QString& text);
bool operator==(const TNClipLocation& a, const TNClipLocation& b);
bool operator<(const TNClipLocation& a, const TNClipLocation& b);
