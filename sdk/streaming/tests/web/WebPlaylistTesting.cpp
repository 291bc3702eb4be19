#include "WebPlaylistTesting.h"

#include "CTemporaryFolder.h"

#include <sstream>

STestWebPlaylist VxTestImagePlaylist(const std::string& asset, const std::string& url, int width, int height)
{
    STestWebPlaylist playlist;
    playlist.mediaType = "image";
    playlist.assetUuid = asset;
    playlist.width = width;
    playlist.height = height;
    playlist.durationMs = 1;
    playlist.segments.push_back({ url, 1000 });
    return playlist;
}

std::string VxTestPlaylistText(const std::string& host, const STestWebPlaylist& playlist)
{
    std::int64_t total = 0;
    for (const STestPlaylistSegment& segment : playlist.segments)
        total += segment.durationUs;
    std::ostringstream text;
    text.precision(12);
    text << "#EXTM3U\n#EXT-X-ZELVAN-MEDIA-TYPE:" << playlist.mediaType
         << "\n#EXT-X-ZELVAN-ASSETUUID:" << playlist.assetUuid << "\n#EXT-X-ZELVAN-HOST:" << host
         << "\n#EXT-X-ZELVAN-DURATION:" << (playlist.durationMs > 0 ? playlist.durationMs : total / 1000) << "\n";
    if (playlist.width > 0)
        text << "#EXT-X-ZELVAN-WIDTH:" << playlist.width << "\n#EXT-X-ZELVAN-HEIGHT:" << playlist.height
             << "\n#EXT-X-ZELVAN-FRAMERATE:" << playlist.frameRate << "\n#EXT-X-ZELVAN-GOPSIZE:" << playlist.gopSize
             << "\n";
    if (playlist.sampleRate > 0)
        text << "#EXT-X-ZELVAN-SAMPLERATE:" << playlist.sampleRate
             << "\n#EXT-X-ZELVAN-CHANNELCOUNT:" << playlist.channels << "\n";
    for (const STestPlaylistSegment& segment : playlist.segments)
        text << "#EXTINF:" << double(segment.durationUs) / 1000000.0 << ",\n" << segment.url << "\n";
    text << "#EXT-X-ENDLIST\n";
    return text.str();
}

std::string VxPublishTestSegments(
    CTestWebServer& server, const std::vector<STestSegment>& segments, STestWebPlaylist playlist)
{
    playlist.segments.clear();
    for (const STestSegment& segment : segments) {
        const std::string file = segment.path.substr(segment.path.rfind('/') + 1);
        server.serve("/" + file, contentsOfFile(segment.path));
        playlist.segments.push_back({ file, segment.duration });
    }
    return VxTestPlaylistText(server.url(""), playlist);
}
