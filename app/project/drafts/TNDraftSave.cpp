/*
 * Saves the bridge's project in two stages. The first reads the live bridge and timeline and packs
 * documents, cover and index entry into one STNDraftWrite; the second needs that struct but no
 * bridge, which is what lets it run on another thread. One mutex spans the functions here that
 * write or clear draft files, and the index lock is taken inside it. The bridge keeps its draft id
 * and name until the checks of the first stage have passed.
 */
#include "TNDraftSave.h"

#include "CTNDraftManager.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CVxMessageLogger.h"
#include "TNDraftFiles.h"
#include "TNWriteFailure.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <mutex>

namespace {

constexpr std::int32_t kEnginePlayback = 3;
constexpr std::int32_t kEngineCompile = 5;
constexpr std::int64_t kLatestCoverTime = 3000000;

std::mutex& saveMutex()
{
    // One mutex for the whole process, made on first use. It is not recursive: code that holds it
    // must not call writeDraft, removeDraftSaveLeftovers or saveRatioTimelineFiles, which lock it
    // themselves.
    static std::mutex mutex;
    return mutex;
}

// The frame 3 s in, or halfway through a shorter project.
QByteArray coverOf(CTNEngineManager& bridge, CTNTimeline& timeline)
{
    const std::int64_t duration = timeline.getMaxOutPointExceptBackgroundTrack();
    // In microseconds: a duration of 10000000 gives 3000000, one of 2000000 gives 1000000, and an
    // empty timeline gives 0.
    const std::int64_t time = duration > kLatestCoverTime ? kLatestCoverTime : std::max<std::int64_t>(duration / 2, 0);
    const QImage image = bridge.grabImageFromTimeline(&timeline, time, 1, 1, 0);
    QByteArray jpeg;
    if (image.isNull())
        return jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // A failed encoding may already have put bytes in the buffer; they are dropped because
    // writeDraft takes any non-empty cover as a picture to write.
    if (!image.save(&buffer, "JPG"))
        jpeg.clear();
    return jpeg;
}

// The edited timeline's document as "/project.xml", each aspect ratio's under its own name (a
// "16v9" one in place of the edited one's); a ratio with another name is left out.
QList<QPair<QString, QByteArray>> documentsOf(const CTNEngineManager& bridge, const QByteArray& edited)
{
    // The edited document must stay first, since the loop compares names with that entry. With
    // "16v9" and "9v16" held, the result is "/project.xml" with the 16v9 bytes, then
    // "/project_9v16.xml".
    QList<QPair<QString, QByteArray>> documents { { ratioDocumentName(QString()), edited } };
    const auto& ratios = bridge.getRatioTimelineData();
    for (auto ratio = ratios.cbegin(); ratio != ratios.cend(); ++ratio) {
        if (!isAspectRatioName(ratio.key())) {
            CVxMessageLogger().error("not an aspect ratio: %s", ratio.key().toUtf8().constData());
            continue;
        }
        const QString name = ratioDocumentName(ratio.key());
        if (name == documents.first().first)
            documents.first().second = ratio->projectXml;
        else
            documents.append({ name, ratio->projectXml });
    }
    return documents;
}

QString supportedRatios(const CTNEngineManager& bridge)
{
    // Filters names as documentsOf does, so the index lists no ratio whose document was left out.
    // Two ratios read like "16v9|9v16"; none gives an empty string.
    QStringList names;
    for (const QString& name : bridge.getRatioTimelineData().keys()) {
        if (isAspectRatioName(name))
            names.append(name);
    }
    return names.join(QLatin1Char('|'));
}

} // namespace

bool draftSaveWaitsForEngine(const CTNEngineManager& bridge)
{
    const std::int32_t state = bridge.getStreamingEngineState();
    if (state == kEngineCompile)
        return true;
    const QSharedPointer<CTNTimeline> main = bridge.getMainTimeline();
    return state == kEnginePlayback && main && main->isPreviewMode();
}

// Also true while a preview plays, when prepareDraftSave refuses, so this alone does not tell that
// a save can be made.
bool draftSaveWritesAside(const CTNEngineManager& bridge)
{
    return bridge.getStreamingEngineState() == kEnginePlayback;
}

bool prepareDraftSave(CTNEngineManager& bridge, const STNDraftSaveRequest& request, STNDraftWrite* out)
{
    if (draftSaveWaitsForEngine(bridge))
        return false;
    if (bridge.isDraftReadInPart()) {
        CVxMessageLogger().error("the draft's document was read in part; it is not saved over");
        return false;
    }
    const QByteArray document
        = bridge.getTimelineXmlData(request.timeline, request.rulerDuration, request.footages, request.audioFootages);
    if (document.isEmpty())
        return false;
    QString draftId = bridge.getDraftId();
    if (draftId.isEmpty())
        draftId = newDraftId();
    const QString folder = draftFolder(draftId);
    if (folder.isEmpty()) {
        CVxMessageLogger().error("not a draft id: %s", draftId.toUtf8().constData());
        return false;
    }
    // Set only after the last refusal. A new id stays with the bridge even if the write later
    // fails, so the next attempt uses the same folder.
    bridge.setDraftId(draftId);
    bridge.setProjectName(request.projectName);

    out->folder = folder;
    out->documents = documentsOf(bridge, document);
    out->cover = request.timeline && request.withCover ? coverOf(bridge, *request.timeline) : QByteArray();
    STNDraftInfo& entry = out->entry;
    entry.id = draftId;
    entry.name = request.projectName;
    entry.supportRatio = supportedRatios(bridge);
    entry.defaultRatio = bridge.getDefaultRatio();
    entry.duration = request.timeline ? request.timeline->getMaxOutPointExceptBackgroundTrack() : 0;
    entry.creatTime = CTNDraftManager::draftCreationTime(draftId);
    // Saving as a new draft ignores the requested time: 0 stands for now.
    entry.modifyTime = request.saveAs ? 0 : request.modifyTime;
    if (!request.saveAs) {
        entry.cloudProuuid = bridge.getCurrentCloudProjectUuid();
        entry.cloudProid = bridge.getCloudProjectId(entry.cloudProuuid);
    }
    return true;
}

bool writeDraft(const STNDraftWrite& write, STNWriteFailure* failure)
{
    std::lock_guard<std::mutex> lock(saveMutex());
    // Asked before the first write, which may create the folder, and under the lock, so that no
    // other save can create it in between.
    const bool newFolder = !QFileInfo(write.folder).exists();
    const QString coverPath = write.folder + QStringLiteral("/cover.jpg");
    // A draft without its cover is still the user's work saved.
    if (!write.cover.isEmpty())
        writeDraftFile(coverPath, write.cover);
    // The documents and the index entry go together: none replaces its file unless all were
    // written whole.
    TNDraftFileList files;
    for (const auto& [name, bytes] : write.documents)
        files.append({ write.folder + name, bytes });
    // Held from building the index entry until the files are replaced, so that no other holder
    // changes the index in between. Code that needs both locks must take this one second, or two
    // threads can deadlock.
    std::lock_guard<std::mutex> indexLock(CTNDraftManager::indexLock());
    CTNDraftManager::appendDraftIndex(write.entry, &files);
    if (writeDraftFiles(files, failure))
        return true;
    // The first save of a new project leaves no folder without a draft in it: the folder is this
    // save's, and so is the cover in it; rmdir takes nothing else.
    if (newFolder) {
        QFile::remove(coverPath);
        QDir().rmdir(write.folder);
    }
    return false;
}

// Both stages run on the calling thread, which must therefore be the GUI thread and is held until
// the files are written.
bool saveDraft(CTNEngineManager& bridge, const STNDraftSaveRequest& request, STNWriteFailure* failure)
{
    STNDraftWrite write;
    return prepareDraftSave(bridge, request, &write) && writeDraft(write, failure);
}

bool isDraftOnDisk(const CTNEngineManager& bridge)
{
    const QString folder = draftFolder(bridge.getDraftId());
    // Without the check for an empty folder, the path would be "/project.xml" at the root of the
    // file system.
    return !folder.isEmpty() && QFile::exists(folder + ratioDocumentName(QString()));
}

void removeDraftSaveLeftovers(const QString& folder)
{
    // Without the lock, the unfinished files of a running save could be taken for leftovers.
    std::lock_guard<std::mutex> lock(saveMutex());
    // Upgrade copies count too: they are written through writeDraftFiles like the documents, so a
    // killed write can leave the same remains.
    removeSaveLeftovers(folder, [](const QString& fileName) {
        return fileName == QLatin1String("cover.jpg") || isDraftDocumentName(fileName) || isUpgradeCopyName(fileName);
    });
}

bool saveRatioTimelineFiles(CTNEngineManager& bridge)
{
    const QString folder = draftFolder(bridge.getDraftId());
    if (folder.isEmpty())
        return false;
    TNDraftFileList files;
    const auto& ratios = bridge.getRatioTimelineData();
    for (auto ratio = ratios.cbegin(); ratio != ratios.cend(); ++ratio) {
        // Stricter than documentsOf, which skips such a name: here one bad name ends the call
        // before anything is written. The index is not touched, so its lock is not needed.
        if (!isAspectRatioName(ratio.key()))
            return false;
        files.append({ folder + ratioDocumentName(ratio.key()), ratio->projectXml });
    }
    std::lock_guard<std::mutex> lock(saveMutex());
    return writeDraftFiles(files);
}
