/*
 * Settles which file a clip plays and which part of it. clipMedia turns the saved path into one to
 * play, with a placeholder for a local file that is absent or unreadable, and gives the media's
 * length; keepTrimsWithinMedia measures the saved trims against that length. A length of 0 means
 * unknown and switches off the cut at the media's end.
 */
#include "TNClipPlacement_p.h"

#include "CTNEngineManager.h"
#include "CTNSDKCommonInterface.h"
#include "CVxMessageLogger.h"
#include "SVxAVFileInfo.h"
#include "TNReadChanges_p.h"

#include <QFileInfo>

#include <algorithm>

namespace {

constexpr int kImageFileType = 1;

QString placeholderPath(bool video, int fileType)
{
    // Sound has a single placeholder, so the file type counts for video clips alone.
    if (!video)
        return CTNEngineManager::getDefaultMissingAudioPath();
    return fileType == kImageFileType ? CTNEngineManager::getDefaultMissingImagePath()
                                      : CTNEngineManager::getDefaultMissingVideoPath();
}

} // namespace

STNClipMedia clipMedia(const QString& saved, bool video, int fileType)
{
    STNClipMedia media;
    // A network file is probed when it plays, not on every open.
    if (CTNSDKCommonInterface::isNetworkUrl(saved)) {
        media.path = saved;
        return media;
    }
    // A folder fails this test too. Network addresses must have returned by here: taken as local
    // paths they would fail it and become placeholders.
    if (!QFileInfo(saved).isFile()) {
        CVxMessageLogger().info("the media %s is gone; a placeholder stands in", saved.toUtf8().constData());
        media.path = placeholderPath(video, fileType);
        media.lost = true;
        return media;
    }
    SVxAVFileInfo info {};
    if (!CTNEngineManager::instance()->getAVFileInfo(saved, &info)) {
        // Told with the missing files as the draft opens, as one that cannot be read.
        CVxMessageLogger().error("the media %s cannot be read; a placeholder stands in", saved.toUtf8().constData());
        media.path = placeholderPath(video, fileType);
        media.lost = true;
        return media;
    }
    media.path = saved;
    // A still picture keeps length 0, and a negative duration counts as unknown too.
    if (info.avFileType != VxAVFileTypeImage)
        media.length = std::max<std::int64_t>(info.duration, 0);
    return media;
}

void keepTrimsWithinMedia(const STNClipMedia& media, std::int64_t* trimIn, std::int64_t* trimOut)
{
    if (*trimIn == -1 && *trimOut == -1)
        return;
    const std::int64_t savedIn = *trimIn;
    const std::int64_t savedOut = *trimOut;
    // With a length of 5000, trims 1000 to 8000 become 1000 to 5000; 6000 to 8000 start past the
    // end and become -1 and -1, as does a pair of which only one is absent.
    const std::int64_t end = media.length > 0 ? std::min(savedOut, media.length) : savedOut;
    const bool holdsSomething = savedIn >= 0 && savedIn < end;
    *trimIn = holdsSomething ? savedIn : -1;
    *trimOut = holdsSomething ? end : -1;
    if (*trimOut == savedOut && *trimIn == savedIn)
        return;
    if (holdsSomething) {
        noteReadChange("the trims %lld to %lld of %s pass its media's end; cut at %lld", (long long)savedIn,
            (long long)savedOut, media.path.toUtf8().constData(), (long long)end);
    } else {
        noteReadChange("the trims %lld to %lld of %s hold none of its media; the whole file is taken",
            (long long)savedIn, (long long)savedOut, media.path.toUtf8().constData());
    }
}
