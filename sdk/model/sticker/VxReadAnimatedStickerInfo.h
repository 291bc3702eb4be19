#pragma once

#include "CVxString.h"
#include "SVxAnimatedStickerInfo.h"

// Reads the first "storyboard" and "audioTrack" start tags of a sticker description into info,
// leaving the fields it finds no attribute for as the caller set them. The sound's "source" is
// joined to folder; a sound that would lie outside packageRoot is dropped with an error, and the
// sticker goes without sound. False when the description has no storyboard tag. Any thread.
bool VxReadAnimatedStickerInfo(const CVxString& description, const CVxString& folder, const CVxString& packageRoot,
    SVxAnimatedStickerInfo& info);
