/*
 * Adds, removes and finds the video effects that lie on the timeline itself, pairing SDK effects
 * with the CTNTimelineFilter wrappers owned by m_videoFxs. Both add methods create the SDK effect
 * first and then share appendTimelineVideoFx. Lookups by order or position ask the SDK and come
 * back through wrapperOf, so an effect without a wrapper yields null or is skipped. Callers
 * receive borrowed pointers.
 */
#include "CTNTimeline.h"
#include "CTNTimelineFilter.h"
#include "CVxProjTimeline.h"
#include "CVxProjTimelineVideoFx.h"

#include <algorithm>
#include <vector>

CTNTimelineFilter* CTNTimeline::addBuiltinTimelineVideoFx(
    std::int64_t inPoint, std::int64_t duration, const QString& fxName)
{
    if (!m_timeline)
        return nullptr;
    CVxRefPtr<CVxProjTimelineVideoFx> sdkFx;
    // The local keeps the bytes alive through the SDK call. Characters outside Latin-1 do not
    // survive the conversion.
    const QByteArray name = fxName.toLatin1();
    if (!m_timeline->addBuiltinTimelineVideoFx(inPoint, duration, CVxByteArray(name.constData(), name.size()), &sdkFx)
        || !sdkFx)
        return nullptr;
    return appendTimelineVideoFx(inPoint, duration, fxName, sdkFx.get());
}

CTNTimelineFilter* CTNTimeline::addPackagedTimelineVideoFx(
    std::int64_t inPoint, std::int64_t duration, const QString& packageId)
{
    if (!m_timeline)
        return nullptr;
    CVxRefPtr<CVxProjTimelineVideoFx> sdkFx;
    if (!m_timeline->addPackagedTimelineVideoFx(inPoint, duration, CVxString::fromQString(packageId), &sdkFx) || !sdkFx)
        return nullptr;
    return appendTimelineVideoFx(inPoint, duration, packageId, sdkFx.get());
}

// Expects an SDK effect that was already created; both callers check that before they get here.
CTNTimelineFilter* CTNTimeline::appendTimelineVideoFx(
    std::int64_t inPoint, std::int64_t duration, const QString& name, CVxProjTimelineVideoFx* sdkFx)
{
    QSharedPointer<CTNTimelineFilter> fx(new CTNTimelineFilter(inPoint, duration, name));
    fx->attach(sdkFx);
    m_videoFxs.append(fx);
    return fx.data();
}

// Returns the wrapper that followed the removed one in list order, not in time. Removing index 1
// of three returns the former index 2; removing the last returns null, just as a failure does.
CTNTimelineFilter* CTNTimeline::removeTimelineVideoFx(CTNTimelineFilter* fx)
{
    if (!m_timeline || !fx)
        return nullptr;
    CVxRefPtr<CVxProjTimelineFilter> sdkFx;
    fx->getVxsFx(&sdkFx);
    // The wrapper hands out the base type, so the type test is what makes the cast valid.
    if (sdkFx && sdkFx->objectType() == VxProjTimelineVideoFxType)
        m_timeline->removeTimelineVideoFx(static_cast<CVxProjTimelineVideoFx*>(sdkFx.get()));
    const auto found = std::find_if(m_videoFxs.begin(), m_videoFxs.end(),
        [fx](const QSharedPointer<CTNTimelineFilter>& held) { return held.data() == fx; });
    if (found == m_videoFxs.end())
        return nullptr;
    // Taken before the removal, which invalidates the iterator.
    const int index = int(found - m_videoFxs.begin());
    m_videoFxs.removeAt(index);
    return index < m_videoFxs.size() ? m_videoFxs[index].data() : nullptr;
}

// Compares addresses only. The first and next lookups test for null beforehand, because null would
// match a wrapper that holds no effect.
CTNTimelineFilter* CTNTimeline::wrapperOf(const void* sdkFx) const
{
    for (const QSharedPointer<CTNTimelineFilter>& fx : m_videoFxs) {
        CVxRefPtr<CVxProjTimelineFilter> held;
        fx->getVxsFx(&held);
        if (held.get() == sdkFx)
            return fx.data();
    }
    return nullptr;
}

CTNTimelineFilter* CTNTimeline::getFirstTimelineVideoFx() const
{
    if (!m_timeline || m_videoFxs.isEmpty())
        return nullptr;
    const CVxProjTimelineVideoFx* first = m_timeline->getFirstTimelineVideoFx();
    return first ? wrapperOf(first) : nullptr;
}

CTNTimelineFilter* CTNTimeline::getNextTimelineVideoFx(const CTNTimelineFilter* fx) const
{
    if (!m_timeline || !fx || m_videoFxs.isEmpty())
        return nullptr;
    CVxRefPtr<CVxProjTimelineFilter> held;
    fx->getVxsFx(&held);
    if (!held || held->objectType() != VxProjTimelineVideoFxType)
        return nullptr;
    const CVxProjTimelineVideoFx* next
        = m_timeline->getNextTimelineVideoFx(static_cast<const CVxProjTimelineVideoFx*>(held.get()));
    return next ? wrapperOf(next) : nullptr;
}

// Appends to the caller's list without clearing it, unlike getAllTimelineVideoFx.
void CTNTimeline::getTimelineVideoFxByPosition(std::int64_t position, QList<CTNTimelineFilter*>& fxs) const
{
    if (!m_timeline || m_videoFxs.isEmpty())
        return;
    std::vector<CVxProjTimelineVideoFx*> covering;
    m_timeline->getTimelineVideoFxByPosition(position, &covering);
    for (const CVxProjTimelineVideoFx* sdkFx : covering)
        if (CTNTimelineFilter* fx = wrapperOf(sdkFx))
            fxs.append(fx);
}

void CTNTimeline::getAllTimelineVideoFx(QList<CTNTimelineFilter*>& fxs) const
{
    fxs.clear();
    for (const QSharedPointer<CTNTimelineFilter>& fx : m_videoFxs)
        fxs.append(fx.data());
}
