#pragma once

#include "CVxString.h"
#include "CVxUuid.h"

#include <cstdint>

// The header of a caption style package: the attributes of the "captionStyleInfo" element of its
// "info.xml". Plain value.
struct SVxCaptionStyleInfo {
    CVxUuid uuid;
    std::int32_t version = 0;
    CVxString minSdkVersion;
    CVxString supportedAspectRatio;
};

// Reads the header from the "captionStyleInfo" element at the top of the file at path; every other
// element is skipped with what it holds. True when the file was read and info holds a non-null
// uuid. A file that cannot be opened logs "Failed to open <path>" and leaves info untouched; a uuid
// that does not parse logs "Invalid uuid!" and nulls info's uuid, so a later bad element outweighs
// an earlier good one. An XML error ends the reading with what was read until then. Any thread.
bool readCaptionStyleInfo(const CVxString& path, SVxCaptionStyleInfo& info);
