#pragma once

// The lists of caption, compound caption and sticker wrappers that the timeline and its video
// tracks keep beside the SDK's own lists, and the SDK object each wrapper holds.

#include <QList>
#include <QSharedPointer>

#include <algorithm>
#include <vector>

class CTNTimelineCaption;
class CTNTimelineCompoundCaption;
class CTNTimelineSticker;
class CTNTrackCaption;
class CTNTrackCompoundCaption;
class CTNTrackSticker;
class CVxProjTimelineAnimatedSticker;
class CVxProjTimelineCaption;
class CVxProjTimelineCompoundCaption;
class CVxProjTrackAnimatedSticker;
class CVxProjTrackCaption;
class CVxProjTrackCompoundCaption;

// The wrapper holds the object's count; null while unbound.
CVxProjTimelineCaption* sdkOf(const CTNTimelineCaption& caption);
CVxProjTimelineCompoundCaption* sdkOf(const CTNTimelineCompoundCaption& caption);
CVxProjTimelineAnimatedSticker* sdkOf(const CTNTimelineSticker& sticker);
CVxProjTrackCaption* sdkOf(const CTNTrackCaption& caption);
CVxProjTrackCompoundCaption* sdkOf(const CTNTrackCompoundCaption& caption);
CVxProjTrackAnimatedSticker* sdkOf(const CTNTrackSticker& sticker);

// The wrapper of the list that holds the SDK object; null for none.
template <typename Wrapper> Wrapper* wrapperOfSdk(const QList<QSharedPointer<Wrapper>>& list, const void* sdk)
{
    if (!sdk)
        return nullptr;
    for (const QSharedPointer<Wrapper>& wrapper : list)
        if (sdkOf(*wrapper) == sdk)
            return wrapper.data();
    return nullptr;
}

// Erases the wrapper; the one now at its place, or null.
template <typename Wrapper> Wrapper* eraseWrapper(QList<QSharedPointer<Wrapper>>& list, const Wrapper* wrapper)
{
    const auto found = std::find_if(
        list.begin(), list.end(), [wrapper](const QSharedPointer<Wrapper>& held) { return held.data() == wrapper; });
    if (found == list.end())
        return nullptr;
    const int index = int(found - list.begin());
    list.removeAt(index);
    return index < list.size() ? list[index].data() : nullptr;
}

// Appended in the SDK objects' order: the wrapper of each that has one.
template <typename Wrapper, typename Sdk>
void appendWrappersOf(
    const QList<QSharedPointer<Wrapper>>& list, const std::vector<Sdk*>& sdkObjects, QList<Wrapper*>& out)
{
    for (const Sdk* sdk : sdkObjects)
        if (Wrapper* wrapper = wrapperOfSdk(list, sdk))
            out.append(wrapper);
}
