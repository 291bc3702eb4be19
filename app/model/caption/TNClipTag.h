#pragma once

#include "CTNEngineManager.h"

#include <QString>

// The clip a bound caption names in its "clipTag" attachment: "clipIndex|trackIndex|trackType",
// decimal numbers. A position, not an identity: the tag is written again when clips move.
using TNClipLocation = CTNEngineManager::ClipLocation;

QString clipTagText(const TNClipLocation& location);
// Exactly three parts, each a decimal number (a part that is none reads 0); anything else reads
// as unbound, all three -1.
TNClipLocation readClipTag(const QString& text);
bool operator==(const TNClipLocation& a, const TNClipLocation& b);
bool operator<(const TNClipLocation& a, const TNClipLocation& b);
