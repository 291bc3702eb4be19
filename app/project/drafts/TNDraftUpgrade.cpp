#include "TNDraftUpgrade.h"

#include "CTNEngineManager.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNTimeline.h"
#include "CVxMessageLogger.h"
#include "TNDraftFiles.h"
#include "TNDraftOpen.h"
#include "TNDraftSave.h"
#include "TNProjectDocument.h"

#include <QFile>
#include <QJsonDocument>

namespace {

const QString kMainRatio = QStringLiteral("16v9");

// A further ratio's document, read into a timeline of its own so that it keeps its own rates.
bool upgradeRatioDocument(CTNEngineManager& bridge, const QString& ratio, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    QStringList footages;
    QStringList audioFootages;
    QString error;
    const QSharedPointer<CTNTimeline> timeline = readProjectTimeline(
        bridge, file.readAll(), QSharedPointer<CTNTimeline>(), &footages, &audioFootages, &error);
    if (!timeline || !error.isEmpty()) {
        // Left for the editor, which reads the document as it is; the draft's own timeline is
        // another document's and stays as it is.
        CVxMessageLogger().error("ratio document not upgraded: %s", path.toUtf8().constData());
        if (timeline)
            bridge.destroyVxsTimeline(timeline.data());
        return true;
    }
    bool changed = false;
    bool ok = bridge.changeTrackEffectToTimelineEffect(timeline.data(), &changed);
    if (ok && changed) {
        QStringList withCloud;
        ok = appendCloudResourceFootages(footages, &withCloud);
        if (ok) {
            bridge.saveRatioTimelineData(
                ratio, timeline.data(), bridge.getRulerState().rulerDuration, withCloud, audioFootages);
        }
    }
    bridge.destroyVxsTimeline(timeline.data());
    return ok;
}

} // namespace

QList<STNFootageResInfo> cloudResourceFootages()
{
    QList<STNFootageResInfo> records;
    for (const SResourceInfo& resource : CTNHttpGetEffectManager::getInstance()->resources()) {
        if (resource.resType != QLatin1String("myRes") && resource.resType != QLatin1String("publicRes"))
            continue;
        STNFootageResInfo record;
        record.path = resource.m3u8Path;
        record.publicPath = resource.url;
        record.displayName = resource.title + QStringLiteral(".m3u8");
        record.resType = resource.resType;
        records.append(record);
    }
    return records;
}

bool appendCloudResourceFootages(const QStringList& footages, QStringList* out)
{
    if (!footages.isEmpty() && !QJsonDocument::fromJson(footages.first().toUtf8()).isObject())
        return false;
    QList<STNFootageResInfo> records;
    CTNEngineManager::getFootageInfoByJsonStr(footages, records, true);
    records += cloudResourceFootages();
    *out = CTNEngineManager::getJsonStrByFootageInfo(records, false);
    return true;
}

bool bringDraftUpToDate(CTNEngineManager& bridge, const STNDraftInfo& draft)
{
    const QString folder = draftFolder(draft.id);
    if (folder.isEmpty() || draft.name.isEmpty())
        return false;
    bridge.setDraftId(draft.id);
    if (!draft.defaultRatio.isEmpty())
        bridge.setDefaultRatio(draft.defaultRatio);
    for (const QString& ratio : draft.supportRatio.split(QLatin1Char('|'))) {
        // Only the nine names name a document.
        if (ratio == kMainRatio || !isAspectRatioName(ratio))
            continue;
        const QString path = folder + ratioDocumentName(ratio);
        if (QFile::exists(path) && !upgradeRatioDocument(bridge, ratio, path))
            return false;
    }

    const QString mainPath = folder + ratioDocumentName(kMainRatio);
    if (!QFile::exists(mainPath)) {
        CVxMessageLogger().error("project file doesn't exist! %s", mainPath.toUtf8().constData());
        return false;
    }
    QStringList footages;
    QStringList audioFootages;
    const QSharedPointer<CTNTimeline> timeline = openProjectFile(bridge, mainPath, &footages, &audioFootages);
    if (!timeline || bridge.isDraftReadInPart())
        return false;
    bool changed = false;
    if (!bridge.changeTrackEffectToTimelineEffect(timeline.data(), &changed))
        return false;
    if (!changed)
        return true;
    STNDraftSaveRequest save;
    save.projectName = draft.name;
    save.timeline = timeline.data();
    save.rulerDuration = timeline->getMaxOutPointExceptBackgroundTrack();
    save.audioFootages = audioFootages;
    return appendCloudResourceFootages(footages, &save.footages) && saveDraft(bridge, save);
}
