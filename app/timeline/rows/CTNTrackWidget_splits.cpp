// What hangs on a clip that a cut made two (or three, with a freeze frame between the halves):
// its keyframes and its bound captions are shared out between the pieces.
#include "CTNTrackWidget.h"

#include "CTNClip.h"
#include "CTNClipData.h"

void CTNTrackWidget::splitKeyframes(std::int64_t cutTime, int index, bool gap)
{
    CTNClipData* first = getClipDataByIndex(index);
    CTNClipData* second = getClipDataByIndex(index + (gap ? 2 : 1));
    if (!first || first->keyframes.size() < 2)
        return;
    // The first half's table is still that of the whole clip.
    const TNKeyframeTable whole = first->keyframes;
    const std::int64_t length = (first->outPoint - first->inPoint) * 1000;
    const std::int64_t cut = (cutTime - first->inPoint) * 1000;
    TNKeyframeTable before;
    TNKeyframeTable after;
    for (auto at = whole.cbegin(); at != whole.cend(); ++at)
        (at.key() < cut ? before : after).insert(at.key() < cut ? at.key() : at.key() - length, at.value());
    const QMap<QString, SVxFxParamVal> values = first->valuesAt(cut);
    first->removeAllKeyframes();
    if (second)
        second->removeAllKeyframes();
    const std::int64_t earliest = whole.firstKey();
    const std::int64_t latest = whole.lastKey();
    if (!values.isEmpty() && earliest < cut && cut < latest) {
        before.insert(cut - 1, values);
        after.insert(0, values);
    }
    const bool allBefore = !values.isEmpty() && earliest < cut && cut >= latest;
    const bool allAfter = !values.isEmpty() && earliest >= cut;
    if (allAfter)
        first->setConstantValues(values);
    else
        first->restoreKeyframes(before);
    if (second && allBefore)
        second->setConstantValues(values);
    else if (second)
        second->restoreKeyframes(after);
    if (CTNClipData* freezeFrame = gap ? getClipDataByIndex(index + 1) : nullptr) {
        freezeFrame->removeAllKeyframes();
        freezeFrame->setConstantValues(values);
    }
}

TNAutoCaptionList CTNTrackWidget::splitBoundCaptions(std::int64_t cutTime, int index, bool gap)
{
    if (m_trackType > kAudioRow)
        return {};
    CTNClip* first = getModelClipByIndex(index);
    const int secondIndex = index + (gap ? 2 : 1);
    CTNClip* second = getModelClipByIndex(secondIndex);
    if (!first)
        return {};
    const TNAutoCaptionList whole = first->getAutoCaptionList();
    TNAutoCaptionList before;
    TNAutoCaptionList after;
    for (const auto& [key, time] : whole)
        (time < cutTime * 1000 ? before : after).emplace(key, time);
    first->setAutoCaptionList(before);
    if (second)
        second->setAutoCaptionList(after);
    // The captions themselves move with the media they lie over once the command has cut the
    // model; their views follow them then (the list's followModelCaptions).
    if (gap)
        if (CTNClip* freezeFrame = getModelClipByIndex(index + 1))
            freezeFrame->setAutoCaptionList({});
    return whole;
}
