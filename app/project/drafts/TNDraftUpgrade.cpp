#include "TNDraftUpgrade.h"

#include "CTNEngineManager.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNTimeline.h"
#include "CVxMessageLogger.h"
#include "TNDraftFiles.h"
#include "TNDraftOpen.h"
#include "TNDraftSave.h"
#include "TNProjectDocument.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace {

const QString kMainRatio = QStringLiteral("16v9");

bool readBytes(const QString& path, QByteArray* bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    return true;
}

// Only a document that names track objects can hold a track of the older form: the others need
// not be read, which for a large draft is most of its opening time.
bool namesTrackObjects(const QByteArray& document)
{
    for (const char* element : { "trackCaptions", "trackCompoundCaptions", "trackStickers" }) {
        if (document.contains(element))
            return true;
    }
    return false;
}

enum class EConversion { Unchanged, Converted, Failed };

// A further ratio's document, read into a timeline of its own so that it keeps its own rates; a
// converted one is kept as that ratio's document in the bridge.
EConversion upgradeRatioDocument(CTNEngineManager& bridge, const QString& ratio, const QByteArray& document)
{
    QStringList footages;
    QStringList audioFootages;
    QString error;
    const QSharedPointer<CTNTimeline> timeline
        = readProjectTimeline(bridge, document, QSharedPointer<CTNTimeline>(), &footages, &audioFootages, &error);
    if (!timeline || !error.isEmpty()) {
        // Left for the editor, which reads the document as it is; the draft's own timeline is
        // another document's and stays as it is.
        CVxMessageLogger().error("ratio document not upgraded: %s", ratio.toUtf8().constData());
        if (timeline)
            bridge.destroyVxsTimeline(timeline.data());
        return EConversion::Unchanged;
    }
    bool changed = false;
    EConversion conversion = EConversion::Failed;
    QStringList withCloud;
    if (bridge.changeTrackEffectToTimelineEffect(timeline.data(), &changed))
        conversion = changed ? EConversion::Converted : EConversion::Unchanged;
    if (conversion == EConversion::Converted && !appendCloudResourceFootages(footages, &withCloud))
        conversion = EConversion::Failed;
    if (conversion == EConversion::Converted) {
        bridge.saveRatioTimelineData(
            ratio, timeline.data(), bridge.getRulerState().rulerDuration, withCloud, audioFootages);
    }
    bridge.destroyVxsTimeline(timeline.data());
    return conversion;
}

// The further ratios the draft lists that name a document, with that document's bytes.
QList<QPair<QString, QByteArray>> ratioDocuments(const STNDraftInfo& draft, const QString& folder)
{
    QList<QPair<QString, QByteArray>> documents;
    for (const QString& ratio : draft.supportRatio.split(QLatin1Char('|'))) {
        // Only the nine names name a document.
        if (ratio == kMainRatio || !isAspectRatioName(ratio))
            continue;
        QByteArray bytes;
        if (readBytes(folder + ratioDocumentName(ratio), &bytes))
            documents.append({ ratio, bytes });
    }
    return documents;
}

// Every document of the folder copied beside itself, all or none; the copies' paths, the main
// document's first.
bool keepDocumentsAside(const QString& folder, QStringList* copied, STNWriteFailure* failure)
{
    const QDateTime now = QDateTime::currentDateTime();
    TNDraftFileList copies;
    const QDir dir(folder);
    // By name: "project.xml" comes before every "project_<name>.xml".
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        if (!isDraftDocumentName(name))
            continue;
        const QString copy = dir.filePath(upgradeCopyName(name, now));
        QByteArray bytes;
        // A copy of that name is an earlier one's, kept as well.
        if (QFileInfo::exists(copy) || !readBytes(dir.filePath(name), &bytes))
            return false;
        copies.append({ copy, bytes });
    }
    const bool written = writeDraftFiles(copies, failure);
    // A write that failed at its replacements had made the copies before.
    for (const auto& copy : copies) {
        if (!written)
            QFile::remove(copy.first);
        else
            copied->append(copy.first);
    }
    return written;
}

STNDraftUpgrade outcomeOf(ETNDraftUpgrade outcome)
{
    STNDraftUpgrade upgrade;
    upgrade.outcome = outcome;
    return upgrade;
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

STNDraftUpgrade bringDraftUpToDate(CTNEngineManager& bridge, const STNDraftInfo& draft)
{
    const QString folder = draftFolder(draft.id);
    if (folder.isEmpty() || draft.name.isEmpty())
        return outcomeOf(ETNDraftUpgrade::Unreadable);
    bridge.setDraftId(draft.id);
    // What another draft left there would be saved into this one.
    bridge.clearRatioTimelineData();
    if (!draft.defaultRatio.isEmpty())
        bridge.setDefaultRatio(draft.defaultRatio);
    const QString mainPath = folder + ratioDocumentName(kMainRatio);
    QByteArray mainDocument;
    if (!readBytes(mainPath, &mainDocument)) {
        CVxMessageLogger().error("project file doesn't exist! %s", mainPath.toUtf8().constData());
        return outcomeOf(ETNDraftUpgrade::Unreadable);
    }
    if (mainDocument.isEmpty() || !isProjectDocument(mainDocument)) {
        CVxMessageLogger().error("the project document %s is no project", mainPath.toUtf8().constData());
        return outcomeOf(ETNDraftUpgrade::Unreadable);
    }

    const QList<QPair<QString, QByteArray>> ratios = ratioDocuments(draft, folder);
    QStringList convertedRatios;
    for (const auto& [ratio, document] : ratios) {
        if (!namesTrackObjects(document))
            continue;
        const EConversion conversion = upgradeRatioDocument(bridge, ratio, document);
        if (conversion == EConversion::Failed)
            return outcomeOf(ETNDraftUpgrade::LeftAsItWas);
        if (conversion == EConversion::Converted)
            convertedRatios.append(ratio);
    }
    if (!namesTrackObjects(mainDocument))
        return outcomeOf(ETNDraftUpgrade::UpToDate);
    QStringList footages;
    QStringList audioFootages;
    const QSharedPointer<CTNTimeline> timeline = openProjectFile(bridge, mainPath, &footages, &audioFootages);
    if (!timeline || bridge.isDraftReadInPart())
        return outcomeOf(ETNDraftUpgrade::Unreadable);
    bool changed = false;
    if (!bridge.changeTrackEffectToTimelineEffect(timeline.data(), &changed))
        return outcomeOf(ETNDraftUpgrade::LeftAsItWas);
    if (!changed)
        return outcomeOf(ETNDraftUpgrade::UpToDate);

    STNDraftSaveRequest save;
    save.projectName = draft.name;
    save.timeline = timeline.data();
    save.rulerDuration = timeline->getMaxOutPointExceptBackgroundTrack();
    save.audioFootages = audioFootages;
    if (!appendCloudResourceFootages(footages, &save.footages))
        return outcomeOf(ETNDraftUpgrade::LeftAsItWas);
    // The save lists the ratios the bridge holds: every ratio the draft had is handed to it, so
    // that the index keeps them, each document as it is unless it was converted.
    for (const auto& [ratio, document] : ratios) {
        if (!convertedRatios.contains(ratio))
            bridge.setRatioTimelineData({ ratio, ratio == draft.defaultRatio, document });
    }
    if (draft.supportRatio.split(QLatin1Char('|')).contains(kMainRatio)) {
        bridge.saveRatioTimelineData(
            kMainRatio, timeline.data(), save.rulerDuration, save.footages, save.audioFootages);
    }

    STNDraftUpgrade upgrade = outcomeOf(ETNDraftUpgrade::LeftAsItWas);
    QStringList copies;
    if (!keepDocumentsAside(folder, &copies, &upgrade.failure)) {
        CVxMessageLogger().error(
            "the draft %s is not upgraded: its documents cannot be kept aside", draft.id.toUtf8().constData());
        return upgrade;
    }
    if (!saveDraft(bridge, save, &upgrade.failure)) {
        CVxMessageLogger().error(
            "the upgraded draft %s cannot be saved; it is left as it was", draft.id.toUtf8().constData());
        // Made by this upgrade a moment ago, and copies of files that stay as they were.
        for (const QString& copy : copies)
            QFile::remove(copy);
        return upgrade;
    }
    upgrade.keptDocument = copies.value(0);
    CVxMessageLogger().info("the draft %s was brought up to date; its documents as they were are kept as %s",
        draft.id.toUtf8().constData(), upgrade.keptDocument.toUtf8().constData());
    upgrade.outcome = ETNDraftUpgrade::Upgraded;
    return upgrade;
}
