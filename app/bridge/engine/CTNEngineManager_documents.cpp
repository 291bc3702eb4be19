#include "CTNEngineManager.h"

#include "CVxXmlStreamWriter.h"
#include "ITNProjectDocument.h"

#include <array>

namespace {

using VersionNumbers = std::array<int, 3>;

// Major, minor and patch of a dotted version; false with fewer than three parts. A part that is no
// decimal number counts as 0.
bool readVersion(const QString& text, VersionNumbers* numbers)
{
    const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() < 3)
        return false;
    for (std::size_t i = 0; i < numbers->size(); ++i)
        (*numbers)[i] = parts[int(i)].toInt(nullptr, 10);
    return true;
}

} // namespace

QByteArray CTNEngineManager::getTimelineXmlData(
    CTNTimeline* timeline, std::int64_t rulerDuration, const QStringList& footages, const QStringList& audioFootages)
{
    const ITNProjectDocument* document = projectDocument();
    if (!document)
        return QByteArray();
    CVxByteArray bytes;
    CVxXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    document->writeProject(writer, timeline, rulerDuration, footages, audioFootages);
    writer.writeEndDocument();
    return bytes.toQByteArray();
}

QSharedPointer<CTNTimeline> CTNEngineManager::readProject(const QByteArray& xml,
    const QSharedPointer<CTNTimeline>& timeline, QStringList* footages, QStringList* audioFootages)
{
    const ITNProjectDocument* document = projectDocument();
    if (!document)
        return QSharedPointer<CTNTimeline>();
    return document->readProject(xml, timeline, footages, audioFootages);
}

void CTNEngineManager::setCloudProjectIds(const QString& cloudProjectUuid, const QString& cloudProjectId)
{
    m_currentCloudProjectUuid = cloudProjectUuid;
    if (cloudProjectUuid.isEmpty()) {
        clearRatioTimelineData();
        return;
    }
    m_cloudProjectIds.insert(cloudProjectUuid, cloudProjectId);
}

QString CTNEngineManager::getCloudProjectId(const QString& cloudProjectUuid) const
{
    if (cloudProjectUuid.isEmpty())
        return QString();
    return m_cloudProjectIds.value(cloudProjectUuid);
}

QString CTNEngineManager::getHighestVersion(const QStringList& versions)
{
    QString best;
    VersionNumbers bestNumbers { 0, 0, 0 };
    for (const QString& text : versions) {
        VersionNumbers numbers;
        if (text.isEmpty() || !readVersion(text, &numbers))
            continue;
        if (numbers > bestNumbers) {
            best = text;
            bestNumbers = numbers;
        }
    }
    return best;
}
