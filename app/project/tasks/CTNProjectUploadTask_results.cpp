// What an upload task does with each batch of stored files: their addresses written where the
// project names its files, then the next stage, up to the server's record of the project.
#include "CTNProjectUploadTask.h"

#include "CTNClip.h"
#include "CTNDraftManager.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNJsonUtils.h"
#include "CVxMessageLogger.h"
#include "ITNUploadTaskListener.h"
#include "TNUploadGuiCalls.h"

#include <QDebug>
#include <QFileInfo>

namespace {

// The media type the engine gives a picture.
constexpr std::int32_t kImageMediaType = 2;

// The names under which the project-level files come back. receiveUploadResults compares the keys
// of a batch with them, so they have to equal the object names those files were uploaded under.
const QString kPackageObjectName = QStringLiteral("f_project");
const QString kInfoJsonObjectName = QStringLiteral("f_json");
const QString kCompileXmlObjectName = QStringLiteral("f_xml");
const QString kCoverObjectName = QStringLiteral("f_coverimage");

} // namespace

// Handles one finished batch and picks the next stage from what it brought. In export mode a
// footage batch leaves m_projectUrl empty, so the package is asked for; the batch with "f_project"
// sets m_projectUrl, so uploadJson is emitted; the batch with "f_json" sets infoUrl, so
// finishUpload runs. Compile mode goes the same way with "f_xml". Each error that returns from
// here has gone through finishTask first.
void CTNProjectUploadTask::receiveUploadResults(map_upload_task result)
{
    if (!isHeard())
        return;
    if (result.isEmpty()) {
        finishTask(tr("upload result is empty!"), true);
        return;
    }
    // Checked for every batch and in both modes, so info.json has to stay on disk until the last
    // batch has been handled.
    if (m_infoJsonPath.isEmpty() || !QFileInfo::exists(m_infoJsonPath)) {
        finishTask(tr("info.json error!"), true);
        return;
    }
    if (!ensureEngine())
        return;
    // A file the store does not hold would leave the project naming an object that is not there.
    for (const QString& name : qAsConst(m_expectedNames)) {
        if (!result.contains(name)) {
            CVxMessageLogger().error("upload of %s failed!", qUtf8Printable(name));
            finishTask(tr("update project error!"), true);
            return;
        }
    }

    QString projectId;
    QString packageUrl;
    QString infoUrl;
    QString xmlUrl;
    QString coverUrl;
    QMap<QString, QString> footagePaths;
    QMap<QString, QStringList> footageInfos;
    bool projectFileAstray = false;
    // This loop only sorts the batch into local variables; nothing is written to info.json, the
    // clips or the engine until the whole batch has been looked at.
    for (auto it = result.cbegin(); it != result.cend(); ++it) {
        const QString& name = it.key();
        if (name.isEmpty())
            continue;
        const STNUploadCertificate& certificate = it.value();
        // The slash is added unconditionally: host "h" and relative path "a/b.mp4" give
        // "h/a/b.mp4".
        const QString url = certificate.host + QLatin1Char('/') + certificate.relativePath;
        qDebug() << "project id:" << certificate.projectId;
        qDebug() << "footage id:" << name;
        qDebug() << "m3u8 name:" << certificate.m3u8CommonName;
        qDebug() << "object id:" << certificate.objectId;
        qDebug() << "url:" << url;
        // A project id in the certificate marks a project-level file. The footage and cover
        // branches below are reached only by certificates without one.
        if (!certificate.projectId.isEmpty()) {
            projectId = certificate.projectId;
            if (name == kPackageObjectName)
                packageUrl = url;
            else if (name == kInfoJsonObjectName)
                infoUrl = url;
            else if (name == kCompileXmlObjectName)
                xmlUrl = url;
        } else if (name == kPackageObjectName || name == kInfoJsonObjectName || name == kCompileXmlObjectName) {
            projectFileAstray = true;
        } else if (name.indexOf(QLatin1String("footage")) > 0) {
            // The name must have something in front of "footage", as in "16v9|footage1", where it
            // is found at index 5. The value is "<url>|<object id>", which updateCompileInfo
            // splits again, and the info list has exactly two entries, which updateFootageInfoData
            // insists on.
            footagePaths.insert(name, url + QLatin1Char('|') + certificate.objectId);
            footageInfos.insert(name, { url, certificate.m3u8CommonName });
        } else if (name == kCoverObjectName) {
            coverUrl = url;
        }
    }

    // Stored outside any project, the file would be asked for again and again.
    if (projectFileAstray) {
        CVxMessageLogger().error("processUploadTask: a project file came back without its project id!");
        finishTask(tr("update project error!"), true);
        return;
    }

    if (!coverUrl.isEmpty()) {
        // An export carries the cover's address inside info.json, so it has to be written before
        // that file is uploaded; a compile carries it in the render request instead.
        if (m_mode == kExportMode) {
            if (!CTNJsonUtils::updateCoverImagPathForInfoJson(m_infoJsonPath, coverUrl)) {
                CVxMessageLogger().error("processUploadTask::updateCoverImagPathForInfoJson failed! %s %s",
                    qUtf8Printable(coverUrl), qUtf8Printable(m_infoJsonPath));
                finishTask(tr("update cover image info failed!"), false);
            }
        } else if (m_mode == kCompileMode) {
            m_videoCreateInfo.coverUrl = coverUrl;
        }
    }

    if (!footagePaths.isEmpty() && !footageInfos.isEmpty()) {
        // This goes first because it adds entries to both maps for footage sharing a converted
        // file. The steps after it read the widened maps, and the rewriting of info.json has to be
        // done before uploadJson is emitted below.
        if (!resetFootageInfo(footagePaths, footageInfos)) {
            CVxMessageLogger().error("resetFootageInfo failed!");
            finishTask(tr("reset footage info failed!"), true);
            return;
        }
        if (m_mode == kExportMode && !CTNJsonUtils::updateFootagePathForInfoJson(m_infoJsonPath, footagePaths)) {
            CVxMessageLogger().error("processUploadTask::updateFootagePathForInfoJson failed!");
            finishTask(tr("update footage path failed!"), true);
            return;
        }
        if (m_mode == kCompileMode && !updateCompileInfo(footagePaths)) {
            CVxMessageLogger().error("processUploadTask::updateFootageInfoData failed!");
            finishTask(tr("update compile info failed!"), true);
            return;
        }
        if (!updateFootageInfoData(footageInfos)) {
            CVxMessageLogger().error("processUploadTask::updateFootageInfoData failed!");
            finishTask(tr("update footage info failed!"), true);
            return;
        }
    }

    if (!projectId.isEmpty()) {
        // The engine is touched only inside the call made on the GUI thread. The lambda holds
        // m_gui by shared pointer and looks at the guarded engine there, since it may have gone by
        // then.
        TNUploadGui::ask(*m_stopped, [gui = m_gui, uuid = m_projectUuid, projectId] {
            if (CTNEngineManager* engine = gui->engine)
                engine->setCloudProjectIds(uuid, projectId);
            return true;
        });
        // The render request holds the id as an integer; toInt gives 0 for text that is not a
        // number.
        if (m_mode == kCompileMode)
            m_videoCreateInfo.projectId = projectId.toInt();
    }
    if (!packageUrl.isEmpty()) {
        // Set before the choice of stage below, which takes an empty m_projectUrl to mean that the
        // package still has to be built. In compile mode the compile info gets the address too,
        // ahead of the uploadXml signal.
        m_projectUrl = packageUrl;
        if (m_mode == kCompileMode)
            m_compileInfo.projectUrl = packageUrl;
    }

    if (m_mode == kExportMode && infoUrl.isEmpty()) {
        if (m_projectUrl.isEmpty())
            askForPackage();
        else
            emit uploadJson();
        return;
    }
    if (m_mode == kCompileMode && xmlUrl.isEmpty()) {
        if (m_projectUrl.isEmpty())
            askForPackage();
        else
            emit uploadXml();
        return;
    }
    finishUpload(projectId, infoUrl, xmlUrl);
}

// The last stage, entered once the address of info.json or compile.xml is known. A compile queues
// the render through the GUI thread; an export calls the service directly on this thread and then
// refreshes the draft's cloud data on the GUI thread. Success is reported only if the task is
// still heard after that.
void CTNProjectUploadTask::finishUpload(const QString& projectId, const QString& infoUrl, const QString& xmlUrl)
{
    CTNHttpGetEffectManager* service = CTNHttpGetEffectManager::getInstance();
    if (m_mode == kCompileMode) {
        // The render request's project address is that of compile.xml; the package's address went
        // into m_compileInfo earlier.
        m_videoCreateInfo.projectUrl = xmlUrl;
        // The request is copied into the lambda, so the GUI thread does not read the worker's
        // member. The value is false both when the service refuses and when the call brings no
        // answer.
        const bool queued = TNUploadGui::ask(*m_stopped, [service, info = m_videoCreateInfo] {
            return service->videoCreateOnServer(info);
        }).value_or(false);
        if (!queued) {
            CVxMessageLogger().error("processUploadTask::videoCreateOnServer failed!");
            finishTask(tr("compile timeline error!"), true);
            return;
        }
    } else if (m_mode == kExportMode) {
        // Without all four the server would keep a project that cannot be fetched back.
        if (projectId.isEmpty() || m_projectUrl.isEmpty() || infoUrl.isEmpty() || m_projectUuid.isEmpty()) {
            CVxMessageLogger().error("processUploadTask: the project's id or addresses are missing!");
            finishTask(tr("update project error!"), true);
            return;
        }
        STNProjectUpdateInfo update;
        update.multiProjectUrl = m_projectUrl;
        update.infoUrl = infoUrl;
        update.taskId = m_projectUuid;
        update.projectId = projectId;
        update.resolvingPower = m_resolvingPower;
        if (!service->create3TProject(update)) {
            CVxMessageLogger().error("processUploadTask::create3TProject failed!");
            finishTask(tr("update project error!"), true);
            return;
        }
        // The server has accepted the project by now, so the answer is not looked at: a missing
        // engine only skips the draft refresh and the upload still counts as successful.
        TNUploadGui::ask(*m_stopped, [gui = m_gui] {
            CTNEngineManager* engine = gui->engine;
            if (!engine)
                return false;
            STNDraftInfo draft;
            draft.id = engine->getDraftId();
            draft.name = engine->getProjectName();
            draft.cloudProuuid = engine->getCurrentCloudProjectUuid();
            draft.cloudProid = engine->getCloudProjectId(draft.cloudProuuid);
            CTNDraftManager::getInstance()->checkDraftCloudInfo(draft);
            return true;
        });
    }
    if (!isHeard())
        return;
    // From here isHeard is false, so a batch arriving late is ignored and no second outcome
    // follows.
    m_ended = true;
    // One call, so that the window removing the task on the signal does not silence the report.
    TNUploadGui::post([this, gui = m_gui, stopped = m_stopped] {
        // A stop may come between the posting and the running of this call, so the flag is read
        // again before the task is touched. After the signal only the captured gui is used, not
        // the task's members.
        if (stopped->load())
            return;
        emit signalUploadFinish(m_uploadTime);
        if (gui->listenerObject)
            gui->listener->uploadTaskFinished(QString(), true);
    });
}

// Spreads each stored address to all footage records with the same converted file. If
// "16v9|footage1" and "9v16|footage1" both point to a.mp4 and only the first is in the batch, both
// keys hold its address afterwards. It fails only when the maps are empty or differ in size.
bool CTNProjectUploadTask::resetFootageInfo(
    QMap<QString, QString>& footagePaths, QMap<QString, QStringList>& footageInfos) const
{
    if (footagePaths.size() != footageInfos.size() || footagePaths.isEmpty())
        return false;
    QMap<QString, QString> convertedPaths;
    for (auto ratio = m_footageFiles.cbegin(); ratio != m_footageFiles.cend(); ++ratio) {
        for (auto footage = ratio->cbegin(); footage != ratio->cend(); ++footage) {
            if (!ratio.key().isEmpty() && !footage.key().isEmpty())
                convertedPaths.insert(
                    footageKey(ratio.key(), footage.key()), footage->destinationPath.toQString());
        }
    }
    // The loop walks a copy because it inserts into footagePaths; the added keys are therefore not
    // visited as sources themselves.
    const QMap<QString, QString> stored = footagePaths;
    for (auto entry = stored.cbegin(); entry != stored.cend(); ++entry) {
        const QString path = convertedPaths.value(entry.key());
        // A name without a footage record, or with an empty converted path, keeps its own address
        // and is not spread.
        if (path.isEmpty())
            continue;
        const auto info = footageInfos.constFind(entry.key());
        // Copied before the inner loop, which inserts into the very map that info points into.
        const QStringList storedInfo = info == footageInfos.constEnd() ? QStringList() : *info;
        const bool hasInfo = info != footageInfos.constEnd();
        for (auto other = convertedPaths.cbegin(); other != convertedPaths.cend(); ++other) {
            if (other.value() != path)
                continue;
            footagePaths.insert(other.key(), entry.value());
            if (hasInfo)
                footageInfos.insert(other.key(), storedInfo);
        }
    }
    return true;
}

// Replaces local paths in the compile info by stored addresses. Footage without an address in this
// batch keeps its path, and that is no error.
bool CTNProjectUploadTask::updateCompileInfo(const QMap<QString, QString>& footagePaths)
{
    if (footagePaths.isEmpty() || m_compileInfo.footages.isEmpty())
        return false;
    // Footage keys write the ratio with a "v": "16:9" becomes "16v9", giving a key such as
    // "16v9|footage1". Only footage of the project's own ratio is looked up.
    const QString ratio = QString(m_compileInfo.aspectRatio).replace(QLatin1Char(':'), QLatin1Char('v'));
    for (CTNEngineManager::InteractFootage& footage : m_compileInfo.footages) {
        if (footage.footageId.isEmpty())
            continue;
        const auto value = footagePaths.constFind(footageKey(ratio, footage.footageId));
        if (value == footagePaths.constEnd())
            continue;
        const QStringList parts = value->split(QLatin1Char('|'));
        // Only the address half is wanted. A value that does not split into exactly two parts
        // leaves the path as it was.
        if (parts.size() == 2)
            footage.path = parts.first();
    }
    return true;
}

// Works in two steps: the worker picks the matching clips from its own footage records, then the
// GUI thread writes the addresses to them. Finding no match is a success; only empty input fails.
bool CTNProjectUploadTask::updateFootageInfoData(const QMap<QString, QStringList>& footageInfos)
{
    if (footageInfos.isEmpty() || m_footageFiles.isEmpty())
        return false;
    // Holds all the GUI call needs by value; the shared pointer keeps the clip alive until the
    // call has run.
    struct SClipMark {
        QSharedPointer<CTNClip> clip;
        QString url;
        QString m3u8Name;
        QString convertedPath;
    };
    QList<SClipMark> marks;
    for (auto ratio = m_footageFiles.begin(); ratio != m_footageFiles.end(); ++ratio) {
        for (auto footage = ratio->begin(); footage != ratio->end(); ++footage) {
            if (ratio.key().isEmpty() || footage.key().isEmpty() || !footage->clip)
                continue;
            const auto info = footageInfos.constFind(footageKey(ratio.key(), footage.key()));
            if (info == footageInfos.constEnd() || info->size() != 2)
                continue;
            footage->uploadedUrl = info->first();
            marks.append({ footage->clip, info->first(), info->last(), footage->destinationPath.toQString() });
        }
    }
    if (marks.isEmpty())
        return true;
    // The clips belong to the GUI thread's timeline.
    TNUploadGui::ask(*m_stopped, [marks, gui = m_gui] {
        CTNEngineManager* engine = gui->engine;
        for (const SClipMark& mark : qAsConst(marks)) {
            // Pictures get no footage address attached, though they still get a playlist name if
            // there is one. Without an engine the type is unknown and the file is treated as no
            // picture.
            const bool isImage = engine && engine->getAVFileType(mark.convertedPath) == kImageMediaType;
            if (!mark.url.isEmpty() && !isImage)
                mark.clip->setAttachment(QStringLiteral("ZVTemplate-FootageName"), mark.url);
            if (!mark.m3u8Name.isEmpty())
                mark.clip->setAttachment(QStringLiteral("ZVTemplate-FootageM3U8Name"), mark.m3u8Name);
        }
        return true;
    });
    return true;
}
