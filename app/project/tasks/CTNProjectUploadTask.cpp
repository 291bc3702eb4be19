#include "CTNProjectUploadTask.h"

#include "CTNDraftManager.h"
#include "CTNFileConvertGetter.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNSDKCommonInterface.h"
#include "CTNUploadClient.h"
#include "CTNUploadConvertReceiver.h"
#include "CVxMediaFileConvertor.h"
#include "CVxMessageLogger.h"
#include "ITNUploadTaskListener.h"
#include "STNConvertResult.h"
#include "TNUploadGuiCalls.h"
#include "VxHandOffAnnotations.h"

#include <QDebug>
#include <QFileInfo>
#include <QSet>
#include <QThread>

namespace {

// The media type the engine gives a video file.
constexpr std::int32_t kVideoMediaType = 0;

} // namespace

template <typename Call> void CTNProjectUploadTask::SWorkerLink::post(Call call)
{
    const std::lock_guard<std::mutex> lock(mutex);
    CTNProjectUploadTask* target = task;
    if (!target)
        return;
    VxAnnounceHandOff(target);
    const CVxUnrecordedAccesses unrecorded;
    QMetaObject::invokeMethod(
        target,
        [target, call = std::move(call)]() mutable {
            VxAcceptHandOff(target);
            call(target);
        },
        Qt::QueuedConnection);
}

CTNProjectUploadTask::CTNProjectUploadTask(std::int64_t uploadTime)
    : m_uploadTime(uploadTime)
    , m_thread(new QThread)
{
    qRegisterMetaType<QMap<QString, int64_t>>("QMap<QString,int64_t>");
    qRegisterMetaType<int64_t>("int64_t");
    qRegisterMetaType<map_upload_task>("map_upload_task");
    // Made here if need be, so that the service lives on the GUI thread and not on the first
    // worker that asks it.
    CTNHttpGetEffectManager::getInstance();
    m_link->task = this;
    moveToThread(m_thread);
    // The documented way to free an object of a thread: its deferred deletion runs as the thread ends.
    connect(m_thread, &QThread::finished, this, &QObject::deleteLater);
    connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    connect(this, &CTNProjectUploadTask::checkUploadCondition, this, &CTNProjectUploadTask::onCheckUploadCondition);
    connect(this, &CTNProjectUploadTask::start, this, &CTNProjectUploadTask::onStartTask);
    connect(this, &CTNProjectUploadTask::beginUploadFile, this, &CTNProjectUploadTask::uploadFiles);
    connect(this, &CTNProjectUploadTask::uploadJson, this, &CTNProjectUploadTask::uploadJsonFile);
    connect(this, &CTNProjectUploadTask::uploadXml, this, &CTNProjectUploadTask::uploadXmlFile);
    m_thread->start(QThread::InheritPriority);
}

CTNProjectUploadTask::~CTNProjectUploadTask()
{
    {
        const std::lock_guard<std::mutex> lock(m_link->mutex);
        m_link->task = nullptr;
    }
    // Aborts a put still running; the client's thread ends before this returns.
    delete m_uploadClient;
    // The transcodings' receiver lives on the GUI thread and goes there, and so do the footage
    // records, whose clips may be held by nothing else any more. The given ones were written under
    // their lock on the GUI thread.
    FootageFiles given;
    {
        const std::lock_guard<std::mutex> lock(m_givenLock);
        given = std::move(m_given.footageFiles);
    }
    TNUploadGui::post([gui = m_gui, footage = std::move(m_footageFiles), given = std::move(given)] {
        delete gui->convertReceiver;
        gui->convertReceiver = nullptr;
    });
}

void CTNProjectUploadTask::stopTask()
{
    m_stopped->store(true);
    if (m_gui->convertReceiver) {
        // Stops the transcodings that this task started, with every other one of the convertor.
        if (CTNEngineManager* engine = m_gui->engine)
            if (CVxMediaFileConvertor* convertor = engine->getMediaFileConvertor())
                convertor->cancelTask();
    }
    QThread* thread = m_thread;
    thread->quit();
    thread->wait(static_cast<unsigned long>(kStopWait));
}

void CTNProjectUploadTask::setUploadTaskInfo(int mode, const QString& projectUuid, const QString& infoJsonPath,
    const QList<STNTaskFile>& files, const FootageFiles& footageFiles,
    const CTNEngineManager::InteractProjectInfo& compileInfo, const STNCompileSettings& compileSettings,
    ITNUploadTaskListener* listener)
{
    m_gui->listener = listener;
    m_gui->listenerObject = listener ? listener->listenerObject() : nullptr;
    m_listenerAlive->store(!m_gui->listenerObject.isNull());
    if (m_gui->listenerObject)
        connect(m_gui->listenerObject, &QObject::destroyed, [alive = m_listenerAlive] { alive->store(false); });
    CTNEngineManager* engine = CTNEngineManager::instance();
    m_gui->engine = engine;
    QString resolvingPower = QStringLiteral("1080");
    SVxProjVideoSettings video;
    if (engine && engine->getMainTimelineVideoResolution(video) && video.height > 0)
        resolvingPower = QString::number(video.height);
    {
        const std::lock_guard<std::mutex> lock(m_givenLock);
        m_given.filled = true;
        m_given.mode = mode;
        m_given.projectUuid = projectUuid;
        m_given.infoJsonPath = infoJsonPath;
        m_given.resolvingPower = resolvingPower;
        m_given.files = files;
        m_given.footageFiles = footageFiles;
        m_given.compileInfo = compileInfo;
        m_given.videoCreateInfo = compileSettings.videoCreateInfo();
    }
    emit start();
}

void CTNProjectUploadTask::uploadFile(const STNTaskFile& file)
{
    if (file.name.isEmpty() || file.localPath.isEmpty())
        return;
    {
        const std::lock_guard<std::mutex> lock(m_givenLock);
        if (m_given.projectUuid.isEmpty())
            return;
        m_given.packages.append(file);
    }
    m_link->post([](CTNProjectUploadTask* task) { task->uploadPackages(); });
}

QString CTNProjectUploadTask::footageKey(const QString& ratio, const QString& footageId)
{
    return ratio + QLatin1Char('|') + footageId;
}

int CTNProjectUploadTask::countTranscodeFiles(const FootageFiles& footageFiles)
{
    int count = 0;
    for (auto ratio = footageFiles.cbegin(); ratio != footageFiles.cend(); ++ratio) {
        for (auto footage = ratio->cbegin(); footage != ratio->cend(); ++footage) {
            if (ratio.key().isEmpty() || footage.key().isEmpty())
                continue;
            if (!CTNSDKCommonInterface::isM3u8File(footage->sourcePath.toQString()) && !footage->convertOptions.empty())
                ++count;
        }
    }
    return count;
}

QString CTNProjectUploadTask::transcodedPath(const QString& convertedPath, bool sourceIsVideo)
{
    const QString suffix = QFileInfo(convertedPath).suffix();
    const bool playable = suffix.compare(QLatin1String("mp4"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String("m4a"), Qt::CaseInsensitive) == 0;
    return playable || !sourceIsVideo ? convertedPath : convertedPath + QStringLiteral(".mp4");
}

void CTNProjectUploadTask::finishTask(const QString& error, bool isDeleteTask)
{
    if (!isHeard())
        return;
    // A task asked to go says nothing more.
    if (isDeleteTask)
        m_ended = true;
    TNUploadGui::post([gui = m_gui, stopped = m_stopped, error, isDeleteTask] {
        if (!stopped->load() && gui->listenerObject)
            gui->listener->uploadTaskFinished(error, isDeleteTask);
    });
}

void CTNProjectUploadTask::askForPackage()
{
    TNUploadGui::post([gui = m_gui, stopped = m_stopped] {
        if (!stopped->load() && gui->listenerObject)
            gui->listener->projectPackageRequested();
    });
}

void CTNProjectUploadTask::takeGiven()
{
    const std::lock_guard<std::mutex> lock(m_givenLock);
    if (!m_given.filled)
        return;
    m_mode = m_given.mode;
    m_projectUuid = m_given.projectUuid;
    m_infoJsonPath = m_given.infoJsonPath;
    m_resolvingPower = m_given.resolvingPower;
    m_files = m_given.files;
    m_footageFiles = m_given.footageFiles;
    m_compileInfo = m_given.compileInfo;
    m_videoCreateInfo = m_given.videoCreateInfo;
}

void CTNProjectUploadTask::onCheckUploadCondition()
{
    if (m_stopped->load())
        return;
    CTNHttpGetEffectManager* service = CTNHttpGetEffectManager::getInstance();
    STNCertificateRequest request;
    request.type = 3;
    request.extension = QStringLiteral("template");
    request.isNeedCallback = 0;
    request.uploadModule = QStringLiteral("multi_project");
    STNUploadCertificate certificate;
    if (!service->getCloudServicesCertificate(request, certificate) && certificate.resultCode == 3) {
        answerCondition(false, {});
        return;
    }
    const std::optional<STNDraftInfo> draft = TNUploadGui::ask(*m_stopped, [] {
        const QString account = CTNHttpGetEffectManager::getInstance()->getAccountOnlyId();
        return CTNDraftManager::getInstance()->getDraftInfo(account, CTNEngineManager::instance()->getDraftId());
    });
    if (!draft)
        return;
    QMap<QString, int64_t> projects;
    if (!draft->id.isEmpty() && !draft->cloudProid.isEmpty() && !m_stopped->load()) {
        QMap<QString, qint64> modifyTimes;
        if (service->syncBatchQueryCloudPro({ draft->cloudProid }, modifyTimes)) {
            for (auto it = modifyTimes.cbegin(); it != modifyTimes.cend(); ++it)
                projects.insert(it.key(), static_cast<int64_t>(it.value()));
        }
    }
    answerCondition(true, projects);
}

void CTNProjectUploadTask::answerCondition(bool success, const QMap<QString, int64_t>& projects)
{
    // Emitted from the GUI thread, where the task still lives while it was not stopped.
    TNUploadGui::post([this, stopped = m_stopped, success, projects] {
        if (!stopped->load())
            emit signalCheckUploadConditionReturn(m_uploadTime, success, projects);
    });
}

void CTNProjectUploadTask::onStartTask()
{
    takeGiven();
    if (!isHeard())
        return;
    const bool hasFootage = !m_footageFiles.isEmpty();
    bool started = false;
    if (hasFootage && !processTransTask(started)) {
        CVxMessageLogger().error("processTransTask failed!");
        finishTask(tr("process transcoding task failed!"), true);
        return;
    }
    if (hasFootage && started)
        return;
    // Nothing to put is a failure too: left waiting, the task would hold up every later upload.
    if (!processUploadTask()) {
        CVxMessageLogger().error("processUploadTask failed!");
        finishTask(tr("process upload task failed!"), true);
    }
}

bool CTNProjectUploadTask::processTransTask(bool& started)
{
    started = false;
    if (m_projectUuid.isEmpty() || m_footageFiles.isEmpty())
        return false;
    struct SConversion {
        QString ratio;
        QString id;
        CVxString source;
        QString destination;
        std::int64_t trimIn = 0;
        std::int64_t trimOut = 0;
        CVxSettingsMap options;
    };
    QList<SConversion> conversions;
    for (auto ratio = m_footageFiles.begin(); ratio != m_footageFiles.end(); ++ratio) {
        if (ratio.key().isEmpty())
            continue;
        for (auto footage = ratio->begin(); footage != ratio->end(); ++footage) {
            if (footage.key().isEmpty())
                continue;
            const QString source = footage->sourcePath.toQString();
            if (!source.isEmpty() && CTNSDKCommonInterface::isM3u8File(source)) {
                // A playlist stays where it is: neither transcoded nor put.
                footage->destinationPath = footage->sourcePath;
            } else if (!footage->convertOptions.empty()) {
                conversions.append({ ratio.key(), footage.key(), footage->sourcePath,
                    footage->destinationPath.toQString(), footage->trimIn, footage->trimOut, footage->convertOptions });
            } else if (footage->uploadedUrl.isEmpty()) {
                m_files.append({ STNTaskFile::kFootage, footageKey(ratio.key(), footage.key()),
                    footage->destinationPath.toQString(), true });
            }
        }
    }
    struct SStart {
        bool ready = false;
        bool refused = false;
        bool started = false;
        // Footage key -> the path its transcoding writes.
        QMap<QString, QString> destinations;
    };
    const qint64 expected = countTranscodeFiles(m_footageFiles);
    const std::optional<SStart> outcome = TNUploadGui::ask(
        *m_stopped, [gui = m_gui, link = m_link, stopped = m_stopped, conversions, expected] {
            SStart start;
            CTNEngineManager* engine = gui->engine;
            CVxMediaFileConvertor* convertor = engine ? engine->getMediaFileConvertor() : nullptr;
            if (stopped->load() || !convertor)
                return start;
            if (!gui->convertReceiver) {
                gui->convertReceiver = new CTNUploadConvertReceiver([link](const STNConvertResult& result) {
                    link->post([result](CTNProjectUploadTask* task) { task->onConvertFinished(result); });
                });
            }
            CVxRefPtr<CTNFileConvertGetter> getter(new CTNFileConvertGetter);
            getter->setUploadMode(true);
            getter->setUploadTask(gui->convertReceiver);
            getter->setPendingCount(expected);
            start.ready = true;
            for (const SConversion& conversion : conversions) {
                const QString key = footageKey(conversion.ratio, conversion.id);
                const QString destination = transcodedPath(
                    conversion.destination, engine->getAVFileType(conversion.source.toQString()) == kVideoMediaType);
                if (destination != conversion.destination)
                    qDebug() << "covert path:" << destination;
                start.destinations.insert(key, destination);
                getter->addResultMapping(key, destination);
                if (convertor->convertMediaFile(getter.get(), conversion.source, CVxString::fromQString(destination),
                        conversion.trimIn, conversion.trimOut, 0, conversion.options)
                    <= 0) {
                    CVxMessageLogger().error("convertFile error!");
                    start.refused = true;
                    return start;
                }
                start.started = true;
            }
            return start;
        });
    if (!outcome)
        return false;
    for (const SConversion& conversion : qAsConst(conversions)) {
        const QString destination = outcome->destinations.value(footageKey(conversion.ratio, conversion.id));
        if (!destination.isEmpty())
            m_footageFiles[conversion.ratio][conversion.id].destinationPath = CVxString::fromQString(destination);
    }
    started = outcome->started;
    return outcome->ready && !outcome->refused;
}

void CTNProjectUploadTask::onConvertFinished(const STNConvertResult& result)
{
    if (!isHeard())
        return;
    if (result.state != STNConvertResult::kConverted) {
        finishTask(tr("transcoding error!"), true);
        return;
    }
    m_files.append({ STNTaskFile::kFootage, result.value, result.destinationPath, true });
    if (result.remainingCount == 0)
        emit beginUploadFile();
}

void CTNProjectUploadTask::uploadFiles()
{
    if (!isHeard() || m_files.isEmpty())
        return;
    if (!processUploadTask()) {
        CVxMessageLogger().error("processUploadTask failed!");
        finishTask(tr("process upload task failed!"), true);
    }
}

bool CTNProjectUploadTask::processUploadTask()
{
    if (m_files.isEmpty() || m_projectUuid.isEmpty())
        return false;
    QMap<QString, QString> files;
    for (const STNTaskFile& file : qAsConst(m_files)) {
        if (file.kind == -1 || file.kind == STNTaskFile::kInfoJson || file.kind == STNTaskFile::kCompileXml)
            continue;
        if (file.name.isEmpty() || file.localPath.isEmpty() || CTNSDKCommonInterface::isM3u8File(file.localPath))
            continue;
        files.insert(file.name, file.localPath);
    }
    if (files.isEmpty())
        return false;
    startUpload(files);
    return true;
}

void CTNProjectUploadTask::startUpload(const QMap<QString, QString>& files)
{
    if (!m_uploadClient) {
        m_uploadClient = new CTNUploadClient(this);
        connect(m_uploadClient, &CTNUploadClient::signalCertificateinfo, this,
            &CTNProjectUploadTask::receiveUploadResults);
    }
    // The client puts a file once, under the first of its names: the others get no result of their own.
    QSet<QString> paths;
    m_expectedNames.clear();
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (!paths.contains(it.value()))
            m_expectedNames.append(it.key());
        paths.insert(it.value());
    }
    m_uploadClient->setUploadTask(files, m_projectUuid);
}

bool CTNProjectUploadTask::ensureEngine()
{
    if (TNUploadGui::ask(*m_stopped, [gui = m_gui] { return !gui->engine.isNull(); }).value_or(false))
        return true;
    finishTask(tr("engine obj is null!"), true);
    return false;
}

bool CTNProjectUploadTask::ensureClientAndFiles()
{
    if (!m_uploadClient) {
        finishTask(tr("upload client obj is null!"), true);
        return false;
    }
    if (m_files.isEmpty()) {
        finishTask(tr("upload task list is empty!"), true);
        return false;
    }
    return true;
}

void CTNProjectUploadTask::uploadPackages()
{
    QList<STNTaskFile> packages;
    {
        const std::lock_guard<std::mutex> lock(m_givenLock);
        packages.swap(m_given.packages);
    }
    if (!isHeard() || !m_uploadClient || m_projectUuid.isEmpty())
        return;
    for (const STNTaskFile& package : qAsConst(packages))
        startUpload({ { package.name, package.localPath } });
}

void CTNProjectUploadTask::uploadJsonFile()
{
    if (!isHeard())
        return;
    if (m_infoJsonPath.isEmpty() || !QFileInfo::exists(m_infoJsonPath)) {
        finishTask(tr("info.json not exists!"), true);
        return;
    }
    if (!ensureClientAndFiles())
        return;
    for (const STNTaskFile& file : qAsConst(m_files)) {
        if (file.kind == STNTaskFile::kInfoJson) {
            startUpload({ { file.name, file.localPath } });
            return;
        }
    }
    finishTask(tr("not found json task!"), true);
}

void CTNProjectUploadTask::uploadXmlFile()
{
    if (!isHeard() || !ensureEngine() || !ensureClientAndFiles())
        return;
    for (const STNTaskFile& file : qAsConst(m_files)) {
        if (file.kind != STNTaskFile::kCompileXml)
            continue;
        if (file.localPath.isEmpty()) {
            finishTask(tr("compile.xml path is empty!"), true);
        } else if (!CTNEngineManager::writeInteractProjectXml(file.localPath, m_compileInfo)) {
            finishTask(tr("build compile.xml error!"), true);
        } else {
            startUpload({ { file.name, file.localPath } });
        }
        return;
    }
    finishTask(tr("not found xml task!"), true);
}
