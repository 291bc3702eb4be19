#pragma once

#include "CVxByteArray.h"
#include "CVxWebAVFileInfo.h"

#include <memory>

// Web media playlists: the HLS text syntax with "#EXT-X-ZELVAN-*" tags that carry the media's
// properties. Any thread; the only shared state is the immutable tag table.

// True for paths that end with ".m3u8" or ".m3u", case ignored.
bool VxIsWebAVFilePath(const CVxString& path);

// The complete record of the playlist at path, or null after a warning. headerOnly stops at the
// first "#EXTINF" and collects no segments.
std::unique_ptr<CVxWebAVFileInfo> VxLoadWebAVFileInfo(const CVxString& path, bool headerOnly);

// The same over playlist text already read; path names it in the warnings.
std::unique_ptr<CVxWebAVFileInfo> VxReadWebAVFileInfo(const CVxByteArray& text, bool headerOnly, const CVxString& path);
