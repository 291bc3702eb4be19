#include "CTNTimelineFilter.h"

#include "CVxFxArbitraryData.h"
#include "CVxProjTimelineVideoFx.h"
#include "TNAttachmentText.h"

namespace {

// Of the timeline filters, only timeline video effects come packaged.
const CVxProjTimelineVideoFx* asVideoFx(const CVxProjTimelineFilter* filter)
{
    return filter && filter->objectType() == VxProjTimelineVideoFxType
        ? static_cast<const CVxProjTimelineVideoFx*>(filter)
        : nullptr;
}

} // namespace

CTNTimelineFilter::CTNTimelineFilter(std::int64_t inPoint, std::int64_t duration, const QString& name)
    : CTNFilter(name)
    , m_inPoint(inPoint)
    , m_duration(duration)
{
}

CTNTimelineFilter::~CTNTimelineFilter() = default;

void CTNTimelineFilter::attach(CVxProjTimelineFilter* filter)
{
    m_filter = VxShareRef(filter);
    if (!filter)
        return;
    m_zValue = int(filter->getZValue());
    const CVxProjTimelineVideoFx* videoFx = asVideoFx(filter);
    m_fxType = videoFx ? videoFx->kind() : 0;
    if (CVxAppFxInstance* instance = filter->effectInstance()) {
        loadSettings(instance);
        setInstance(instance);
    }
}

void CTNTimelineFilter::getVxsFx(CVxRefPtr<CVxProjTimelineFilter>* out) const
{
    if (out && m_filter)
        *out = m_filter;
}

QString CTNTimelineFilter::getAttachment(const QString& key) const
{
    return attachmentText(m_filter.get(), key);
}

void CTNTimelineFilter::setAttachment(const QString& key, const QString& value)
{
    setAttachmentText(m_filter.get(), key, value);
}

std::int64_t CTNTimelineFilter::getInPoint() const
{
    return m_filter ? m_filter->getInPoint() : m_inPoint;
}

std::int64_t CTNTimelineFilter::getDuration() const
{
    return m_filter ? m_filter->getOutPoint() - m_filter->getInPoint() : m_duration;
}

std::int64_t CTNTimelineFilter::changeInPoint(std::int64_t inPoint)
{
    if (m_filter)
        m_inPoint = m_filter->changeInPoint(inPoint);
    return m_inPoint;
}

std::int64_t CTNTimelineFilter::changeOutPoint(std::int64_t outPoint)
{
    if (!m_filter)
        return m_inPoint + m_duration;
    const std::int64_t set = m_filter->changeOutPoint(outPoint);
    m_duration = set - m_inPoint;
    return set;
}

void CTNTimelineFilter::movePosition(std::int64_t offset)
{
    if (!m_filter)
        return;
    m_filter->movePosition(offset);
    m_inPoint = m_filter->getInPoint();
    m_duration = m_filter->getOutPoint() - m_inPoint;
}

int CTNTimelineFilter::getZValue() const
{
    return m_filter ? int(m_filter->getZValue()) : m_zValue;
}

void CTNTimelineFilter::setZValue(int zValue)
{
    if (m_filter)
        m_filter->setZValue(float(zValue));
    m_zValue = zValue;
}

QString CTNTimelineFilter::getFxNameOrPackageId() const
{
    if (!m_filter)
        return QString();
    if (m_fxType == 0)
        return QString::fromUtf8(m_filter->getFxName().toQByteArray());
    const CVxProjTimelineVideoFx* videoFx = asVideoFx(m_filter.get());
    return m_fxType == 1 && videoFx ? videoFx->packageId().toQString() : QString();
}
