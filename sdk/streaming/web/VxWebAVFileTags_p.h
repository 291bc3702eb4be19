#pragma once

#include "CVxByteArray.h"
#include "CVxWebAVFileInfo.h"

#include <string>

using VxWebAVFileTagHandler = void (*)(CVxWebAVFileInfo::ParseContext& context, const CVxByteArray& value);

// The handler of a playlist tag (the text before its first ":"), or null for a tag that is ignored.
VxWebAVFileTagHandler VxWebAVFileTagHandlerOf(const std::string& tag);

// Ends a segment line: appends the segment when an "#EXTINF" announced a usable duration.
void VxAddWebSegment(CVxWebAVFileInfo::ParseContext& context, const CVxString& line);
