// A clip view's waveform: requested from the engine at one group per pixel of the view.
#include "CTNClipData.h"

#include "CTNHttpGetEffectManager.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTrackWidget.h"
#include "CVxStreamingContext.h"

#include <QDebug>

// Returns the engine's request id, 0 when nothing was asked of the engine, or -1 when the public
// source failed. The new id is not stored here, so the caller has to keep it in waveformRequestId
// for a later cancel to work.
std::int64_t CTNClipData::getWaveform()
{
    if (!resourceUrl.isEmpty()) {
        if (getWaveDataForPublic())
            return 0;
        qWarning() << "getWaveform::getWaveDataForPublic failed!";
        return -1;
    }
    if (CTNSDKCommonInterface::isM3u8File(filePath)) {
        const QString address = CTNHttpGetEffectManager::getInstance()->resourceAddresses().value(filePath);
        if (!address.isEmpty()) {
            // Only the address is noted in this call; the next one finds it set and takes the
            // branch above.
            resourceUrl = address;
            return 0;
        }
    }
    const CVxString path = CVxString::fromQString(filePath);
    // Counted once and then kept, as the source's total does not depend on trim or zoom.
    if (audioSampleCount == 0)
        audioSampleCount = waveformGetter.getSampleCount(path);
    // A source without sound (an MJPEG camera file, a GIF) has no waveform to ask for.
    if (audioSampleCount == 0) {
        waveformNeedsRequest = false;
        return 0;
    }
    // The trimmed part's share of the samples: 480000 samples over 10000 ms, trimmed from 2000 to
    // 7000, give 240000. In a view 601 pixels wide that makes 400 samples per group. A view of one
    // pixel or less keeps a group of 1.
    const int wanted = mediaLength > 0 ? int(double(audioSampleCount) * (trimOut - trimIn) / mediaLength) : 0;
    const int width = CTNTrackWidget::clipRect(this).width();
    int perGroup = 1;
    if (width - 1 > 0)
        perGroup = qMax(1, ((width - 1) / 2 + wanted) / (width - 1));
    // The older request is dropped first, so that its late answer can't replace the waveform for
    // the new width.
    if (waveformRequestId > 0) {
        waveformGetter.cancelWaveform(waveformRequestId);
        waveformRequestId = 0;
    }
    return waveformGetter.requestWaveform(path, perGroup, 0, 0);
}

// Keeps the samples together with their group size, which belongs to them and may differ from what
// the current zoom would ask for. The request is then closed and the row repainted.
void CTNClipData::waveformReady(const std::vector<float>& left, const std::vector<float>& right,
    std::int64_t groupSamples, std::int64_t, std::int64_t, const CVxString&)
{
    leftSamples = left;
    rightSamples = right;
    samplesPerGroup = groupSamples;
    waveformNeedsRequest = false;
    if (waveformRequestId > 0)
        waveformGetter.cancelWaveform(waveformRequestId);
    waveformRequestId = 0;
    if (ownerTrack)
        ownerTrack->update();
}
