/*
 * Prepares an FFmpeg container for writing and takes it down again. Starting runs in a fixed
 * order: tags, then the output, then the header, since the muxer takes the tags from the context
 * and needs somewhere to write. Closing works from the same customIO and format flags as starting,
 * so both calls must get the same customIO.
 */
#include "VxOutputContainer_p.h"

#include "CVxBaseCustomFFMpegIO.h"
#include "CVxByteArray.h"
#include "CVxMessageLogger.h"
#include "CVxString.h"
#include "IVxAVFileWriter.h"
#include "VxAVErrorText_p.h"
#include "VxSettingValues_p.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/display.h>
}

#include <ctime>

namespace {

// Clockwise quarter turns in degrees; 0 for any other value.
int rotationDegreesOf(std::int32_t rotation)
{
    switch (rotation) {
    case VxVideoStreamRotation90:
        return 90;
    case VxVideoStreamRotation180:
        return 180;
    case VxVideoStreamRotation270:
        return 270;
    default:
        return 0;
    }
}

CVxByteArray localTimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    char text[32] = {};
    // The format yields 24 characters for a four-digit year, which fits the buffer with its
    // terminator. strftime returns 0 when the text does not fit, and the result is then empty.
    if (!localtime_r(&now, &local) || std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local) == 0)
        return {};
    return CVxByteArray(text);
}

// The "creation-time" setting in Latin-1, else the local time with its offset from UTC.
CVxByteArray creationTimeTag(const CVxSettingsMap& settings)
{
    const CVxByteArray setting = VxSettingString(settings, "creation-time").toLatin1();
    return setting.isEmpty() ? localTimeText() : setting;
}

void setContainerTags(AVFormatContext* context, const CVxSettingsMap& settings)
{
    const CVxByteArray creationTime = creationTimeTag(settings);
    // The dictionary copies key and value, so the local byte array may go afterwards. A tag that
    // cannot be set is only a warning; the file is still written.
    if (av_dict_set(&context->metadata, "creation_time", creationTime.constData(), 0) < 0)
        CVxMessageLogger().warning("av_dict_set() set creation_time failed  set time = : %s", creationTime.constData());
    const CVxString description = VxSettingString(settings, "metadata description");
    if (description.isEmpty())
        return;
    const CVxByteArray text = description.toLatin1();
    if (av_dict_set(&context->metadata, "description", text.constData(), 0) < 0)
        CVxMessageLogger().warning("av_dict_set() set description failed  set description = : %s", text.constData());
}

} // namespace

void VxSetStreamDisplayRotation(AVStream* stream, std::int32_t rotation)
{
    const int degrees = rotationDegreesOf(rotation);
    if (degrees == 0)
        return;
    // The matrix turns the picture clockwise, as the tag did.
    auto* matrix = reinterpret_cast<std::int32_t*>(
        av_stream_new_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(std::int32_t)));
    // If the side data cannot be allocated, the stream goes on without a rotation.
    if (matrix)
        av_display_rotation_set(matrix, double(degrees));
}

EVxOutputStart VxStartOutputFile(
    AVFormatContext* context, CVxBaseCustomFFMpegIO* customIO, const CVxString& path, const CVxSettingsMap& settings)
{
    setContainerTags(context, settings);
    if (customIO) {
        context->pb = customIO->ioContext();
        // Tells libavformat that the I/O context is the caller's, so it does not close it.
        context->flags |= AVFMT_FLAG_CUSTOM_IO;
    } else if (!(context->oformat->flags & AVFMT_NOFILE)) {
        AVDictionary* fileOnly = nullptr;
        // Limits the open to FFmpeg's file protocol; a path that names another protocol is
        // refused.
        av_dict_set(&fileOnly, "protocol_whitelist", "file", 0);
        const int opened = avio_open2(&context->pb, path.toUtf8().constData(), AVIO_FLAG_WRITE, nullptr, &fileOnly);
        // avio_open2 leaves the options it did not use in the dictionary, so it is freed on
        // success and failure alike.
        av_dict_free(&fileOnly);
        if (opened < 0) {
            CVxMessageLogger().error() << "avio_open() failed for " << path
                                       << ", error string=" << VxAVErrorText(opened);
            return EVxOutputStart::FileNotOpened;
        }
        // The second pass of "faststart" reopens the file the same way.
        context->protocol_whitelist = av_strdup("file");
    }
    AVDictionary* options = nullptr;
    // faststart moves the index to the front in a second pass when the trailer is written. A muxer
    // without a movflags option leaves the entry unused in the dictionary.
    if (VxSettingBool(settings, "optimize-for-network-use"))
        av_dict_set(&options, "movflags", "faststart", 0);
    const int written = avformat_write_header(context, options ? &options : nullptr);
    av_dict_free(&options);
    if (written < 0) {
        CVxMessageLogger().error() << "avformat_write_header() failed for " << path
                                   << ", error string=" << VxAVErrorText(written);
        // The file is still open here; VxCloseOutputFile closes it.
        return EVxOutputStart::HeaderFailed;
    }
    return EVxOutputStart::Started;
}

void VxCloseOutputFile(AVFormatContext** context, CVxBaseCustomFFMpegIO* customIO)
{
    if (!*context)
        return;
    // Mirrors the condition under which VxStartOutputFile opens a file. avio_closep accepts a null
    // pb, so this also works after a failed open.
    if (!customIO && !((*context)->oformat->flags & AVFMT_NOFILE))
        avio_closep(&(*context)->pb);
    // Comes after the close, because pb is reached through the context. No trailer is written
    // here; a complete file needs it beforehand.
    avformat_free_context(*context);
    *context = nullptr;
}
