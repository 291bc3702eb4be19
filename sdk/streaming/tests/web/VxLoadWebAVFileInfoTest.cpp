/*
 * Checks how web AV playlists are parsed: the first line, the completeness of the header, tag
 * values, segments, loading by path and recognition by suffix. Most cases append tags to
 * kVideoHeader and pass the text through the fixture's read, which names it p.m3u8 so that
 * warnings can be matched. Refused input must give both a null result and a logged message,
 * captured with debugOutputOf. The expected times are in microseconds, whereas the duration tag is
 * in milliseconds and #EXTINF in seconds.
 */
#include "VxLoadWebAVFileInfo.h"

#include "CTemporaryFolder.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Has no stream count and no picture or sound properties, so the tests append whatever completes
// it.
const char kVideoHeader[] = "#EXTM3U\n"
                            "#EXT-X-ZELVAN-MEDIA-TYPE:video\n"
                            "#EXT-X-ZELVAN-DURATION:20250\n"
                            "#EXT-X-ZELVAN-HOST:https://media.example/a\n"
                            "#EXT-X-ZELVAN-ASSETUUID:asset-1\n";

class VxLoadWebAVFileInfoTest : public LoggerTest {
protected:
    std::unique_ptr<CVxWebAVFileInfo> read(const std::string& text, bool headerOnly = false)
    {
        return VxReadWebAVFileInfo(
            CVxByteArray(text.data(), int(text.size())), headerOnly, CVxString::fromUtf8("p.m3u8"));
    }
    std::unique_ptr<CVxWebAVFileInfo> readVideo(const std::string& tags, bool headerOnly = false)
    {
        return read(kVideoHeader + tags, headerOnly);
    }
    // Also expects the text to be refused, so a caller checks the null result and the message in
    // one step.
    std::string warningOf(const std::string& text)
    {
        return debugOutputOf([&] { EXPECT_EQ(read(text), nullptr); });
    }
};

// Not enough for a video stream by themselves: a GOP size or audio properties must follow for the
// header to be accepted.
const char kPictureTags[] = "#EXT-X-ZELVAN-WIDTH:1920\n#EXT-X-ZELVAN-HEIGHT:1080\n#EXT-X-ZELVAN-FRAMERATE:30/1\n";

TEST_F(VxLoadWebAVFileInfoTest, TheFirstLineMustBeTheHeaderExactly)
{
    // Dropping 8 characters removes "#EXTM3U" and its newline, so that each variant below can
    // supply its own first line.
    const std::string rest = std::string(kVideoHeader).substr(8) + kPictureTags + "#EXT-X-ZELVAN-GOPSIZE:60\n";
    EXPECT_NE(read("#EXTM3U\r\n" + rest), nullptr);
    // A leading space, a trailing space and a shortened word. The last has no newline, so it runs
    // together with the first tag of rest.
    for (const std::string& header : { std::string(" #EXTM3U\n"), std::string("#EXTM3U \n"), std::string("#EXTM3") }) {
        const std::string log = debugOutputOf([&] { EXPECT_EQ(read(header + rest), nullptr) << header; });
        EXPECT_NE(log.find("Invalid m3u8 file: p.m3u8"), std::string::npos) << log;
    }
    EXPECT_NE(warningOf("").find("Invalid m3u8 file: p.m3u8"), std::string::npos);
}

TEST_F(VxLoadWebAVFileInfoTest, StreamCountsAreCompletedFromTheProperties)
{
    // No stream count is given: the picture tags with a GOP size imply one video stream. The
    // header's 20250 ms become 20250000 µs.
    const auto complete = readVideo(std::string(kPictureTags) + "#EXT-X-ZELVAN-GOPSIZE:60\n");
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(complete->videoStreamCount, 1);
    EXPECT_EQ(complete->audioStreamCount, 0);
    EXPECT_EQ(complete->width, 1920);
    EXPECT_EQ(complete->frameRate.num, 30);
    EXPECT_EQ(complete->duration, 20250000);

    // Without a GOP size the picture tags yield no video stream, even though the media type is
    // video. The sample rate and channel count imply one audio stream, which is enough for the
    // header to pass.
    const auto audioOnly
        = readVideo(std::string(kPictureTags) + "#EXT-X-ZELVAN-SAMPLERATE:48000\n#EXT-X-ZELVAN-CHANNELCOUNT:2\n");
    ASSERT_NE(audioOnly, nullptr);
    EXPECT_EQ(audioOnly->videoStreamCount, 0);
    EXPECT_EQ(audioOnly->audioStreamCount, 1);

    // With neither a GOP size nor audio properties no stream can be inferred, so the same picture
    // tags are refused.
    const std::string log = warningOf(kVideoHeader + std::string(kPictureTags));
    EXPECT_NE(log.find("Incomplete m3u8 header of file: p.m3u8"), std::string::npos) << log;
}

TEST_F(VxLoadWebAVFileInfoTest, IncompleteHeadersAreRefused)
{
    const std::string audio = "#EXT-X-ZELVAN-SAMPLERATE:44100\n#EXT-X-ZELVAN-CHANNELCOUNT:2\n";
    // Each case spoils one thing: the duration is absent, the media type is spelled "Audio" with a
    // capital, the host is absent, and the image has a width but no height.
    const std::string cases[] = {
        "#EXTM3U\n#EXT-X-ZELVAN-MEDIA-TYPE:audio\n#EXT-X-ZELVAN-HOST:h\n#EXT-X-ZELVAN-ASSETUUID:u\n" + audio,
        "#EXTM3U\n#EXT-X-ZELVAN-MEDIA-TYPE:Audio\n#EXT-X-ZELVAN-DURATION:5\n#EXT-X-ZELVAN-HOST:h\n#EXT-X-ZELVAN-"
        "ASSETUUID:u\n"
            + audio,
        "#EXTM3U\n#EXT-X-ZELVAN-MEDIA-TYPE:audio\n#EXT-X-ZELVAN-DURATION:5\n#EXT-X-ZELVAN-ASSETUUID:u\n" + audio,
        "#EXTM3U\n#EXT-X-ZELVAN-MEDIA-TYPE:image\n#EXT-X-ZELVAN-HOST:h\n#EXT-X-ZELVAN-ASSETUUID:u\n#EXT-X-ZELVAN-WIDTH:"
        "8\n",
    };
    for (const auto& text : cases)
        EXPECT_NE(warningOf(text).find("Incomplete m3u8 header"), std::string::npos) << text;
}

TEST_F(VxLoadWebAVFileInfoTest, AnImageNeedsNoDurationNorSegmentsInHeaderOnlyMode)
{
    // The media type after the segment must not turn the image into a video, which would be
    // incomplete here for lack of a GOP size.
    const std::string image = "#EXTM3U\n#EXT-X-ZELVAN-MEDIA-TYPE:image\n#EXT-X-ZELVAN-HOST:h\n"
                              "#EXT-X-ZELVAN-ASSETUUID:u\n#EXT-X-ZELVAN-WIDTH:8\n#EXT-X-ZELVAN-HEIGHT:6\n"
                              "#EXTINF:1,\nimage.png\n#EXT-X-ZELVAN-MEDIA-TYPE:video\n";
    // Header-only mode still infers the single video stream but leaves the segment list empty,
    // although the text holds a segment.
    const auto header = read(image, true);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->videoStreamCount, 1);
    EXPECT_TRUE(header->segments.empty());
    const auto full = read(image);
    ASSERT_NE(full, nullptr);
    ASSERT_EQ(full->segments.size(), 1u);
    // A relative segment name is joined to the host with a slash.
    EXPECT_EQ(full->segments[0].url, CVxString::fromUtf8("h/image.png"));
}

TEST_F(VxLoadWebAVFileInfoTest, SegmentsFollowTheirAnnouncedDurations)
{
    // Two of the five names survive. orphan.ts has no #EXTINF before it, zero.ts has a zero
    // duration, and the duration of huge.ts is far too large. The 3 is replaced by the 9.75 that
    // follows before any name, and the title after the comma is ignored.
    const auto info = readVideo("#EXT-X-ZELVAN-AUDIO-STREAM-COUNT:1\n"
                                "orphan.ts\n"
                                "#EXTINF:10.5\n"
                                "seg0.ts\n"
                                "#EXTINF:0\n"
                                "zero.ts\n"
                                "#EXTINF:3\n"
                                "#EXTINF:9.75,second part\n"
                                "seg1.ts\n"
                                "#EXTINF:1e300\n"
                                "huge.ts\n"
                                "#EXT-X-ENDLIST\n");
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->segments.size(), 2u);
    EXPECT_EQ(info->segments[0].start, 0);
    EXPECT_EQ(info->segments[0].duration, 10500000);
    EXPECT_EQ(info->segments[0].url, CVxString::fromUtf8("https://media.example/a/seg0.ts"));
    // Starts where seg0.ts ends, 10.5 s in: the dropped zero.ts and the overridden 3 add no time.
    EXPECT_EQ(info->segments[1].start, 10500000);
    EXPECT_EQ(info->segments[1].duration, 9750000);
    EXPECT_EQ(info->segments[1].url, CVxString::fromUtf8("https://media.example/a/seg1.ts"));
}

TEST_F(VxLoadWebAVFileInfoTest, TagValuesFollowTheirRules)
{
    // Repeated tags show which value counts. For the width, "wide" is rejected without using up
    // the tag, the padded 640 is accepted and the later 800 ignored. Likewise the frame rate skips
    // "30", which has no denominator, and keeps 30000/1001 over 25/1.
    const auto info = readVideo("#EXT-X-ZELVAN-AUDIO-STREAM-COUNT:1\n"
                                "#EXT-X-ZELVAN-HOST:https://other.example\n"
                                "#EXT-X-ZELVAN-LIVE:  yes \n"
                                "#EXT-X-ZELVAN-LIVE:0\n"
                                "#EXT-X-ZELVAN-DISPLAYROTATION:270\n"
                                "#EXT-X-ZELVAN-DISPLAYROTATION:45\n"
                                "#EXT-X-ZELVAN-DISPLAYROTATION:-90\n"
                                "#EXT-X-ZELVAN-PIXELASPECTRATIO:16/11\n"
                                "#EXT-X-ZELVAN-WIDTH:wide\n"
                                "#EXT-X-ZELVAN-WIDTH: 640 \n"
                                "#EXT-X-ZELVAN-WIDTH:800\n"
                                "#EXT-X-ZELVAN-HEIGHT:99999999999\n"
                                "#EXT-X-ZELVAN-FRAMERATE:30\n"
                                "#EXT-X-ZELVAN-FRAMERATE:30000/1001\n"
                                "#EXT-X-ZELVAN-FRAMERATE:25/1\n");
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->live);
    // The host from kVideoHeader stays; the second one is ignored.
    EXPECT_EQ(info->host, CVxString::fromUtf8("https://media.example/a"));
    // Counted in quarter turns: 270 / 90 = 3. The 45 and -90 that follow must leave it at that.
    EXPECT_EQ(info->displayRotation, 3);
    EXPECT_EQ(info->pixelAspectRatio.num, 16);
    EXPECT_EQ(info->pixelAspectRatio.den, 11);
    EXPECT_EQ(info->width, 640);
    // 99999999999 does not fit a 32-bit int, so the height stays 0 instead of taking a truncated
    // value.
    EXPECT_EQ(info->height, 0);
    EXPECT_EQ(info->frameRate.num, 30000);
    EXPECT_EQ(info->frameRate.den, 1001);

    // Numbers count as true unless zero, even negative ones. Of the words, "TRUE" and "yes" are
    // true, while "on" and an empty value are false.
    const struct {
        const char* value;
        bool live;
    } booleans[] = { { "1", true }, { "-3", true }, { "0", false }, { "TRUE", true }, { "yes", true }, { "on", false },
        { "", false } };
    for (const auto& c : booleans) {
        const auto parsed
            = readVideo(std::string("#EXT-X-ZELVAN-AUDIO-STREAM-COUNT:1\n#EXT-X-ZELVAN-LIVE:") + c.value + "\n");
        ASSERT_NE(parsed, nullptr);
        EXPECT_EQ(parsed->live, c.live) << c.value;
    }
    // A zero numerator, a colon as separator, a third part and a negative number. Each falls back
    // to 1/1 without making the whole header invalid.
    for (const char* ratio : { "0/1", "4:3", "1/2/3", "-4/3" }) {
        const auto parsed = readVideo(
            std::string("#EXT-X-ZELVAN-AUDIO-STREAM-COUNT:1\n#EXT-X-ZELVAN-PIXELASPECTRATIO:") + ratio + "\n");
        ASSERT_NE(parsed, nullptr);
        EXPECT_EQ(parsed->pixelAspectRatio.num, 1) << ratio;
        EXPECT_EQ(parsed->pixelAspectRatio.den, 1) << ratio;
    }
}

TEST_F(VxLoadWebAVFileInfoTest, LoadsFilesAndReportsThoseItCannotRead)
{
    CTemporaryFolder folder;
    // Line endings are mixed on purpose of the check: the header uses LF and the rest CRLF. A
    // carriage return left on a line would show up in the segment's URL below.
    const std::string text
        = std::string(kVideoHeader) + "#EXT-X-ZELVAN-AUDIO-STREAM-COUNT:2\r\n#EXTINF:4,\r\nseg0.ts\r\n";
    const CVxString path = folder.makeFile("asset.M3U8", text);
    const auto info = VxLoadWebAVFileInfo(path, false);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->audioStreamCount, 2);
    ASSERT_EQ(info->segments.size(), 1u);
    EXPECT_EQ(info->segments[0].url, CVxString::fromUtf8("https://media.example/a/seg0.ts"));

    // A missing local file gives the same message as a malformed one, while a missing Qt resource,
    // whose path starts with ":/", is reported as a failure to open.
    const std::string missingLocal
        = debugOutputOf([&] { EXPECT_EQ(VxLoadWebAVFileInfo(folder.pathOf("none.m3u8"), true), nullptr); });
    EXPECT_NE(missingLocal.find("Invalid m3u8 file: "), std::string::npos) << missingLocal;
    const std::string missingResource
        = debugOutputOf([&] { EXPECT_EQ(VxLoadWebAVFileInfo(CVxString::fromUtf8(":/none.m3u8"), true), nullptr); });
    EXPECT_NE(missingResource.find("Failed to open web AV file: :/none.m3u8"), std::string::npos) << missingResource;
}

TEST(VxIsWebAVFilePathTest, PlaylistSuffixes)
{
    // Only the last suffix counts, in either case, so "a.m3u8.mp4" is no playlist. A bare "m3u8"
    // has no dot and therefore no suffix.
    const struct {
        const char* path;
        bool playlist;
    } cases[] = { { "a.m3u8", true }, { "/x/A.M3U", true }, { "a.m3u8.mp4", false }, { "m3u8", false }, { "", false } };
    for (const auto& c : cases)
        EXPECT_EQ(VxIsWebAVFilePath(CVxString::fromUtf8(c.path)), c.playlist) << c.path;
}

} // namespace
