/*
 * Answers the engine's queries about one track from the description's effect list, using each
 * effect's index there as its item id, so the ids hold only while that list stays unchanged.
 */
#include "CVxStreamingCaptureFxVideoTrackCallback_p.h"

#include "CVxStreamingCaptureFxDesc.h"

void CVxStreamingCaptureFxVideoTrackCallback::collectRenderItems(std::vector<std::int64_t>* out)
{
    if (!out)
        return;
    // Appends without clearing, so entries already in out stay.
    for (std::size_t i = 0; i < m_description->trackEffects(m_trackIndex).size(); ++i)
        out->push_back(std::int64_t(i));
}

bool CVxStreamingCaptureFxVideoTrackCallback::getItemInfo(std::int64_t itemId, SVxEffectQueryInfo* out)
{
    return m_description->describeTrackEffect(m_trackIndex, itemId, out);
}

bool CVxStreamingCaptureFxVideoTrackCallback::applyItemSettings(std::int64_t itemId, IVxEffectSettings* settings)
{
    const auto& effects = m_description->trackEffects(m_trackIndex);
    // The sign test must precede the cast, which would turn -1 into a huge index; with two
    // effects, ids 0 and 1 pass and 2 is refused.
    if (!settings || itemId < 0 || std::size_t(itemId) >= effects.size() || !effects[std::size_t(itemId)].instance)
        return false;
    effects[std::size_t(itemId)].instance->applyToSettings(settings);
    return true;
}

CVxVariant CVxStreamingCaptureFxVideoTrackCallback::getAttribute(const CVxString&)
{
    return CVxVariant();
}
