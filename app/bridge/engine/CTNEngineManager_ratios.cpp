/*
 * Keeps the project XML of a timeline under its ratio name and rebuilds the main timeline from
 * that text when the user changes ratio. Saving serialises a timeline into m_ratioTimelineData;
 * switching looks the name up, releases the current main timeline and reads the stored text into a
 * new one. A ratio therefore has to be saved before a switch to it has any effect. The remaining
 * code measures the shape of a timeline, matches it to the table of standard ratios and, on
 * request, resizes the main timeline to the nearest one.
 */
#include "CTNEngineManager.h"

#include "ITNTimelineWrappers.h"
#include "TNRatioTable.h"
#include "TNTimelineAccess_p.h"

#include <cmath>
#include <map>

QSharedPointer<CTNTimeline> CTNEngineManager::createAspectRatioTimelineByData(const QString&, const QByteArray& xml)
{
    if (xml.isEmpty())
        return QSharedPointer<CTNTimeline>();
    // readProject needs a timeline to fill, so an empty one with the standard settings of the
    // current media type is made first.
    const QSharedPointer<CTNTimeline> timeline = createTimeline(
        standardVideoSettings(m_mediaType), kDraftFrameRate, standardAudioSettings(), kStandardTimelineFlags);
    if (!timeline)
        return timeline;
    const QSharedPointer<CTNTimeline> read = readProject(xml, timeline, nullptr, nullptr);
    // A document without a timeline leaves the new one unused: it must not stay in the context.
    if (read != timeline)
        destroyVxsTimeline(timeline.data());
    return read;
}

// An unknown name changes nothing and returns the current main timeline. For a known one the old
// timeline is gone before the new one is read, so the result can be null, for instance when the
// stored XML is empty.
QSharedPointer<CTNTimeline> CTNEngineManager::switchRatioTimeline(const QString& ratioName)
{
    const auto entry = m_ratioTimelineData.constFind(ratioName);
    if (entry == m_ratioTimelineData.constEnd())
        return m_mainTimeline;
    // A copy of its own keeps the text valid whatever happens to the map entry while the main
    // timeline is released and replaced.
    const QByteArray xml = entry->projectXml;
    releaseMainTimeline();
    m_mainTimeline = createAspectRatioTimelineByData(ratioName, xml);
    return m_mainTimeline;
}

void CTNEngineManager::saveRatioTimelineData(const QString& ratioName, CTNTimeline* timeline,
    std::int64_t rulerDuration, const QStringList& footages, const QStringList& audioFootages)
{
    const auto existing = m_ratioTimelineData.constFind(ratioName);
    // The default flag is settled when a name is first saved and kept by later saves, even if
    // setDefaultRatio has chosen another name since. Only a name without an entry is compared with
    // m_defaultRatio.
    const bool isDefault
        = existing != m_ratioTimelineData.constEnd() ? existing->isDefault : ratioName == m_defaultRatio;
    m_ratioTimelineData.insert(ratioName,
        RatioTimelineData {
            ratioName, isDefault, getTimelineXmlData(timeline, rulerDuration, footages, audioFootages) });
}

void CTNEngineManager::removeRatioTimelineData(const QString& ratioName)
{
    m_ratioTimelineData.remove(ratioName);
}

void CTNEngineManager::clearRatioTimelineData()
{
    m_ratioTimelineData.clear();
}

void CTNEngineManager::setDefaultRatio(const QString& ratio)
{
    m_defaultRatio = ratio;
    emit signal_defaultRatioChanged(ratio);
}

int CTNEngineManager::getTimelineRatioType(bool templateTimeline, bool fitMainTimeline)
{
    // Template mode has no main timeline: only the timeline asked about counts.
    const CTNTimeline* timeline = templateTimeline ? m_templateTimeline.data() : m_mainTimeline.data();
    const SVxProjVideoSettings video
        = timeline ? timelineWrappers()->videoResolution(*timeline) : SVxProjVideoSettings();
    // A missing timeline has no shape, so it matches nothing and has no nearest ratio either.
    if (video.height == 0)
        return 0;
    // Both sides are converted first because an integer division would lose the shape: 1920 by
    // 1080 has to give about 1.78, not 1.
    const float value = float(video.width) / float(video.height);
    if (const STNAspectRatio* ratio = aspectRatioOfValue(value))
        return ratio->code;
    // Without the wish to fit, or without a main timeline to resize, a shape outside the table is
    // reported as 0 and nothing is changed.
    if (!fitMainTimeline || !m_mainTimeline)
        return 0;
    QString name;
    const int code = getNearestRatioType(value, name);
    const QSize size = getRatioVideoSize(code, QSize(int(video.width), int(video.height)));
    timelineWrappers()->changeVideoSize(*m_mainTimeline, std::uint32_t(size.width()), std::uint32_t(size.height()), 0);
    return code;
}

int CTNEngineManager::getNearestRatioType(float ratio, QString& name)
{
    name.clear();
    // Keyed by the distance as a float: an equal distance later in the order takes the place.
    std::map<float, const STNAspectRatio*> byDistance;
    for (const STNAspectRatio& standard : aspectRatios())
        byDistance[float(std::fabs(double(ratio) - standard.value))] = &standard;
    // The map is sorted by distance, so its first entry is the nearest ratio. This relies on
    // aspectRatios() having at least one entry.
    const STNAspectRatio* nearest = byDistance.begin()->second;
    name = QLatin1String(nearest->name);
    return nearest->code;
}

// Code 0 means no standard ratio and keeps the current size. A code that the table does not know
// gives 0 by 0, which a caller can tell from a usable size.
QSize CTNEngineManager::getRatioVideoSize(int ratioCode, const QSize& currentSize)
{
    if (ratioCode == 0)
        return currentSize;
    const STNAspectRatio* ratio = aspectRatioOfCode(ratioCode);
    return ratio ? ratio->size : QSize(0, 0);
}
