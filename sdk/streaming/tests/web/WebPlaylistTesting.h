#pragma once

// Test-only: the text of a web media playlist with the tags of its asset, for the tests of the web
// readers and of the clips that read web media.

#include "TestWebServer.h"
#include "VxTestMedia.h"

#include <cstdint>
#include <string>
#include <vector>

struct STestPlaylistSegment {
    std::string url;
    std::int64_t durationUs;
};

struct STestWebPlaylist {
    std::string mediaType = "video";
    std::string assetUuid = "asset-1";
    int width = 320;
    int height = 240;
    std::string frameRate = "25/1";
    int gopSize = 25;
    int sampleRate = 0;
    int channels = 0;
    std::int64_t durationMs = 0; // the segments' sum when 0
    std::vector<STestPlaylistSegment> segments;
};

// The playlist of an image asset of that size whose one slice is at url.
STestWebPlaylist VxTestImagePlaylist(const std::string& asset, const std::string& url, int width, int height);

// The playlist's text, its segment addresses relative to host.
std::string VxTestPlaylistText(const std::string& host, const STestWebPlaylist& playlist);

// Serves each segment file at "/" + its file name and gives the playlist's text of them over the
// asset's other tags.
std::string VxPublishTestSegments(
    CTestWebServer& server, const std::vector<STestSegment>& segments, STestWebPlaylist playlist);
