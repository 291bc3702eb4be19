#include "VxWebAVFileTags_p.h"

#include <cmath>
#include <limits>
#include <unordered_map>

namespace {

using Context = CVxWebAVFileInfo::ParseContext;

SVxRational rationalOf(const CVxByteArray& value)
{
    const std::vector<CVxByteArray> parts = value.split('/');
    if (parts.size() != 2)
        return { 0, 0 };
    return { parts[0].toInt(), parts[1].toInt() };
}

bool booleanOf(const CVxByteArray& value)
{
    const CVxByteArray text = value.simplified();
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (isNumber)
        return number != 0;
    const CVxByteArray lower = text.toLower();
    return lower == "true" || lower == "yes";
}

void setWhenUnset(int* field, const CVxByteArray& value)
{
    if (*field <= 0)
        *field = value.toInt();
}

void onLive(Context& c, const CVxByteArray& value)
{
    c.info->live = booleanOf(value);
}

void onMediaType(Context& c, const CVxByteArray& value)
{
    if (c.info->mediaType != -1)
        return;
    static const char* const kTypes[] = { "video", "audio", "image" };
    for (int type = 0; type < 3; ++type) {
        if (value == kTypes[type])
            c.info->mediaType = type;
    }
}

void onDuration(Context& c, const CVxByteArray& value)
{
    const int milliseconds = value.toInt();
    if (c.info->duration < 1 && milliseconds > 0)
        c.info->duration = std::int64_t { milliseconds } * 1000;
}

void onWidth(Context& c, const CVxByteArray& value)
{
    setWhenUnset(&c.info->width, value);
}

void onHeight(Context& c, const CVxByteArray& value)
{
    setWhenUnset(&c.info->height, value);
}

void onFrameRate(Context& c, const CVxByteArray& value)
{
    if (c.info->frameRate.num <= 0 || c.info->frameRate.den <= 0)
        c.info->frameRate = rationalOf(value);
}

void onGopSize(Context& c, const CVxByteArray& value)
{
    setWhenUnset(&c.info->gopSize, value);
}

void onDisplayRotation(Context& c, const CVxByteArray& value)
{
    const int degrees = value.toInt();
    if (degrees == 90 || degrees == 180 || degrees == 270)
        c.info->displayRotation = degrees / 90;
}

void onPixelAspectRatio(Context& c, const CVxByteArray& value)
{
    const SVxRational ratio = rationalOf(value);
    c.info->pixelAspectRatio = ratio.num > 0 && ratio.den > 0 ? ratio : SVxRational { 1, 1 };
}

void onSampleRate(Context& c, const CVxByteArray& value)
{
    setWhenUnset(&c.info->sampleRate, value);
}

void onChannelCount(Context& c, const CVxByteArray& value)
{
    setWhenUnset(&c.info->channelCount, value);
}

void onHost(Context& c, const CVxByteArray& value)
{
    if (c.info->host.isEmpty())
        c.info->host = CVxString::fromUtf8(value.constData(), value.size());
}

void onAssetUuid(Context& c, const CVxByteArray& value)
{
    if (c.info->assetUuid.isEmpty())
        c.info->assetUuid = CVxString::fromUtf8(value.constData(), value.size());
}

void onAudioStreamCount(Context& c, const CVxByteArray& value)
{
    const int count = value.toInt();
    if (count >= 1)
        c.info->audioStreamCount = count;
}

void onVideoStreamCount(Context& c, const CVxByteArray& value)
{
    const int count = value.toInt();
    if (count >= 1)
        c.info->videoStreamCount = count;
}

void onSegmentDuration(Context& c, const CVxByteArray& value)
{
    const int comma = value.indexOf(',');
    const double seconds = (comma < 0 ? value : value.left(comma)).toDouble();
    // Durations whose microseconds do not fit are as unusable as non-positive ones.
    const double microseconds = std::trunc(seconds * 1000000.0);
    if (!(microseconds > 0) || microseconds >= 9.2e18)
        return;
    c.pendingDuration = static_cast<std::int64_t>(microseconds);
}

} // namespace

VxWebAVFileTagHandler VxWebAVFileTagHandlerOf(const std::string& tag)
{
    static const std::unordered_map<std::string, VxWebAVFileTagHandler> kTable {
        { "#EXT-X-ZELVAN-LIVE", onLive },
        { "#EXT-X-ZELVAN-MEDIA-TYPE", onMediaType },
        { "#EXT-X-ZELVAN-DURATION", onDuration },
        { "#EXT-X-ZELVAN-WIDTH", onWidth },
        { "#EXT-X-ZELVAN-HEIGHT", onHeight },
        { "#EXT-X-ZELVAN-FRAMERATE", onFrameRate },
        { "#EXT-X-ZELVAN-GOPSIZE", onGopSize },
        { "#EXT-X-ZELVAN-DISPLAYROTATION", onDisplayRotation },
        { "#EXT-X-ZELVAN-PIXELASPECTRATIO", onPixelAspectRatio },
        { "#EXT-X-ZELVAN-SAMPLERATE", onSampleRate },
        { "#EXT-X-ZELVAN-CHANNELCOUNT", onChannelCount },
        { "#EXT-X-ZELVAN-HOST", onHost },
        { "#EXT-X-ZELVAN-ASSETUUID", onAssetUuid },
        { "#EXT-X-ZELVAN-AUDIO-STREAM-COUNT", onAudioStreamCount },
        { "#EXT-X-ZELVAN-VIDEO-STREAM-COUNT", onVideoStreamCount },
        { "#EXTINF", onSegmentDuration },
    };
    const auto found = kTable.find(tag);
    return found == kTable.end() ? nullptr : found->second;
}

void VxAddWebSegment(CVxWebAVFileInfo::ParseContext& context, const CVxString& line)
{
    const std::int64_t duration = context.pendingDuration;
    context.pendingDuration = 0;
    if (line.isEmpty() || duration <= 0)
        return;
    // A sum of durations that would overflow cannot be a real playlist; such segments are dropped.
    if (duration > std::numeric_limits<std::int64_t>::max() - context.segmentStart)
        return;
    CVxString url = context.info->host;
    url += CVxChar(u'/');
    url += line;
    context.info->segments.push_back({ context.segmentStart, duration, url });
    context.segmentStart += duration;
}
