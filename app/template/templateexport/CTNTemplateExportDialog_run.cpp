// The interactive export: each kept ratio's timeline rebuilt from the draft, its footage tagged,
// its fixed footage gathered into the work folder (copied, converted or downloaded), its packages
// copied and its description written; then the package's description and the package itself.
#include "CTNTemplateExportDialog.h"

#include "CTNAudioClip.h"
#include "CTNAudioTrack.h"
#include "CTNEngineManager.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNJsonUtils.h"
#include "CTNMsgDialog.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTemplatePackage.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
#include "CVxMediaFileConvertor.h"
#include "CVxMessageLogger.h"
#include "SVxAVFileInfo.h"
#include "TNTemplateFootageAttachments.h"
#include "TNTemplateFootageFiles.h"
#include "TNTemplateFrame.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTextEdit>

namespace {

// Removes the SDK timeline of a ratio's rebuilt timeline however its steps end.
class CRatioTimelineRelease {
public:
    // Takes the timeline by shared pointer, so the object is still alive when the destructor
    // passes it to the engine.
    CRatioTimelineRelease(CTNEngineManager* engine, QSharedPointer<CTNTimeline> timeline)
        : m_engine(engine)
        , m_timeline(std::move(timeline))
    {
    }
    // Runs on each return of exportRatio, early failures included. The members are destroyed only
    // after this body, so m_timeline is still valid here.
    ~CRatioTimelineRelease()
    {
        if (m_engine && m_timeline)
            m_engine->destroyVxsTimeline(m_timeline.data());
    }
    // Not copyable, since a second holder would hand the same timeline to destroyVxsTimeline
    // twice.
    CRatioTimelineRelease(const CRatioTimelineRelease&) = delete;
    CRatioTimelineRelease& operator=(const CRatioTimelineRelease&) = delete;

private:
    // Not owned; the engine manager has to outlive the holder.
    CTNEngineManager* m_engine;
    QSharedPointer<CTNTimeline> m_timeline;
};

// Looks for a single-line field first, then for a multi-line one, under the same object name. If
// the dialog has neither, the result is empty, which on_btn_Export_clicked treats like a field
// left blank.
QString exportFormText(const QObject& dialog, const char* name)
{
    if (const auto* line = dialog.findChild<QLineEdit*>(QLatin1String(name)))
        return line->text();
    if (const auto* text = dialog.findChild<QTextEdit*>(QLatin1String(name)))
        return text->toPlainText();
    return QString();
}

} // namespace

// The path carries nothing that belongs to one run, so successive exports share it. That is why
// prepareRunFolders deals with old content before anything is gathered.
QString CTNTemplateExportDialog::innerAssetFolder()
{
    return CTNEngineManager::getProjectsDir() + QDir::separator() + QStringLiteral("tmp");
}

// Takes a copy of the inputs at the moment of the click, so the later steps work from these values
// and not from the widgets.
CTNTemplateExportDialog::ExportForm CTNTemplateExportDialog::formValues() const
{
    ExportForm form;
    form.name = exportFormText(*this, "lineEdit_templateName");
    form.englishName = exportFormText(*this, "lineEdit_templateEnName");
    form.description = exportFormText(*this, "textEdit_templateDesc");
    form.englishDescription = exportFormText(*this, "textEdit_templateEnDesc");
    form.ratios = m_selectedRatios;
    return form;
}

void CTNTemplateExportDialog::on_btn_Export_clicked()
{
    const ExportForm form = formValues();
    // The name is checked before the description, so with both blank only the name is asked for.
    // The English texts may stay empty. QT_TR_NOOP just marks the strings for translation;
    // tr(missing) does the lookup below.
    const char* missing = form.name.isEmpty() ? QT_TR_NOOP("Please fill in template name firstly")
        : form.description.isEmpty()          ? QT_TR_NOOP("Please fill in template description firstly")
                                              : nullptr;
    if (missing) {
        execShortMessage(tr(missing), this, false);
        return;
    }
    runTemplateExport(form);
}

// True means that the work was started, not that the package exists: downloads, conversions and
// packing report later through on_downloadFileFinished, onConversionFailed and
// onTemplatePackageGenerated. The order is folders, ratios, package description, finished copies,
// then gathering.
bool CTNTemplateExportDialog::runTemplateExport(const ExportForm& form)
{
    m_exportMode = TemplateExport;
    // Clears the TaskFailed an earlier run may have left.
    m_taskResult = TaskIdle;
    CTNTemplatePackage* package = m_engineManager ? m_engineManager->getTemplatePackage() : nullptr;
    if (!package) {
        CVxMessageLogger().error("get templatepackage manager failed!");
        return false;
    }
    // The modality is set before show() because Qt does not apply a change to a window already
    // visible. show() returns at once, so the export goes on behind the dialog.
    if (auto* waiting = qobject_cast<QWidget*>(m_waitingDialog.data())) {
        waiting->setWindowModality(Qt::WindowModal);
        waiting->show();
    }
    if (!prepareRunFolders())
        return false;
    RunCollections run;
    m_runForm = form;
    // Set before any work is queued: generateTemplatePackage refuses to pack and
    // on_downloadFileFinished deletes its file in any other state.
    m_taskResult = TaskRunning;
    // Done once for the whole run, before footageIdOf asks for the first new id.
    CTNTimelineWidgetManager::getInstance()->clearFootageIds();
    const QMap<QString, CTNEngineManager::RatioTimelineData> ratios = m_engineManager->getRatioTimelineData();
    for (auto entry = ratios.cbegin(); entry != ratios.cend(); ++entry) {
        // Ratios the user did not select are never rebuilt. exportRatio has reported its own
        // failure, so nothing is added here.
        if (form.ratios.contains(entry.key()) && !exportRatio(entry.key(), entry->projectXml, *package, run))
            return false;
    }
    if (!writePackageInfo(form, run))
        return false;
    // Waits for the whole-file copies that the ratios started. startGathering may pack at once,
    // and a copy still running would then be packed half written.
    const QString copyFailure = failedCopyMessage();
    if (!copyFailure.isEmpty()) {
        failExport(copyFailure);
        return false;
    }
    return startGathering(run);
}

// Must succeed before the run is marked as running. It prepares both folders, then resets the
// conversion getter and the download lists, which outlive a single run.
bool CTNTemplateExportDialog::prepareRunFolders()
{
    const QString exportFolder = exportPath();
    if (QFileInfo::exists(exportFolder)) {
        CTNSDKCommonInterface::deleteDirectory(exportFolder, true);
    } else if (!QDir().mkpath(exportFolder)) {
        CVxMessageLogger().error("on_btn_Export_clicked::mkpath failed!");
        failExport(tr("build export path failed!"));
        return false;
    }
    // What an earlier run left in the work folder would go into this package and its upload.
    const QString inner = innerAssetFolder();
    if (QFileInfo::exists(inner)) {
        CTNSDKCommonInterface::deleteDirectory(inner, true);
    } else if (!QDir().mkpath(inner)) {
        CVxMessageLogger().error("on_btn_Export_clicked::mkpath failed!");
        failExport(tr("build innerdir failed!"));
        return false;
    }
    // stopRunWork lets the getter go, so the run after a failed or cancelled one gets a new one;
    // otherwise the existing one is set up again.
    if (!m_convertGetter)
        m_convertGetter = CVxRefPtr<CTNFileConvertGetter>(new CTNFileConvertGetter());
    m_convertGetter->setTemplatePackage(this);
    m_convertGetter->setFailureReceiver(this);
    m_convertGetter->setTemplateId(projectUuid());
    m_convertGetter->setOutputPath(exportFolder);
    // Packing waits until this map is empty, so an entry left by an earlier run could hold the new
    // one back.
    m_pendingDownloadFiles.clear();
    m_downloadFolder.clear();
    m_convertTasks.clear();
    return true;
}

// Rebuilds one ratio's timeline, changes its clips and only then exports its description, so that
// the ids, names and new trims set on the clips are in the timeline handed to exportTemplateInfo.
// On false, failExport has already been called.
bool CTNTemplateExportDialog::exportRatio(
    const QString& ratio, const QByteArray& projectXml, CTNTemplatePackage& package, RunCollections& run)
{
    // Names are counted afresh in each ratio, while run.gatheredNames goes on through all of them.
    m_videoNameCounts.clear();
    m_audioNameCounts.clear();
    const QSharedPointer<CTNTimeline> timeline = m_engineManager->createAspectRatioTimelineByData(ratio, projectXml);
    if (!timeline) {
        failExport(tr("export template info error!"));
        return false;
    }
    // Made right after the null check, so each return below gives the SDK timeline back.
    const CRatioTimelineRelease release(m_engineManager, timeline);
    const bool isDefault = ratio == m_engineManager->getDefaultRatio();
    // Read while track 0 is still there, as the next step removes it. Only the default ratio
    // supplies the duration and footage count of the package.
    if (isDefault)
        run.duration = timeline->getMaxOutPointExceptBackgroundTrack();
    timeline->removeVideoTrack(0);

    QList<CTNClip*> videoClips;
    for (int index = 0; index < timeline->getVideoTrackCount(); ++index) {
        CTNVideoTrack* track = timeline->getVideoTrackByIndex(index);
        // The first clip decides for the whole track: if it is missing, is no CTNVideoClip or has
        // another type than 0, none of the track's clips is taken. qobject_cast accepts a null
        // pointer, so an empty track is skipped as well.
        const auto* first = track ? qobject_cast<CTNVideoClip*>(track->getClipByIndex(0)) : nullptr;
        if (!first || first->getClipType() != 0)
            continue;
        for (int clip = 0; clip < track->getClipCount(); ++clip)
            videoClips.append(track->getClipByIndex(clip));
    }
    QList<CTNClip*> audioClips;
    for (int index = 0; index < timeline->getAudioTrackCount(); ++index) {
        CTNAudioTrack* track = timeline->getAudioTrackByIndex(index);
        if (!track || !qobject_cast<CTNAudioClip*>(track->getClipByIndex(0)))
            continue;
        for (int position = 0; position < track->getClipCount(); ++position) {
            CTNClip* clip = track->getClipByIndex(position);
            // Unlike the video tracks, each audio clip is also checked by itself, so one without a
            // path drops out and its neighbours stay.
            if (clip && !clip->getFilePath().isEmpty() && m_engineManager->getAVFileType(clip->getFilePath()) < 2)
                audioClips.append(clip);
        }
    }
    // Shared by the video and audio passes. Clips carrying the same id add one entry, so three
    // clips with two different ids give a footage count of 2.
    QSet<QString> footageIds;
    for (CTNClip* clip : qAsConst(videoClips)) {
        if (clip && gatherVideoClip(*clip, ratio, footageIds, run) == EClipOutcome::Failed)
            return false;
    }
    for (CTNClip* clip : qAsConst(audioClips)) {
        if (gatherAudioClip(*clip, ratio, footageIds, run) == EClipOutcome::Failed)
            return false;
    }
    if (isDefault)
        run.footageCount = footageIds.size();

    QStringList versions;
    QStringList packageIds;
    if (!m_engineManager->processTimelineAllPackages(
            timeline.data(), ratio, innerAssetFolder(), versions, packageIds)) {
        failExport(tr("process timeline packages failed!"));
        return false;
    }
    // Versions pile up over all ratios, and writePackageInfo picks the highest. Package ids go
    // into a set, so a package used in two ratios is counted once.
    run.packageVersions += versions;
    for (const QString& id : qAsConst(packageIds)) {
        if (!id.isEmpty())
            run.packageIds.insert(id);
    }
    if (!package.exportTemplateInfo(projectUuid(), timeline.data(), templateDescriptionRatioFlag(ratio))) {
        failExport(tr("export template info error!"));
        return false;
    }
    return true;
}

// An id the clip already carries is kept, which lets clips with a common id count as one footage.
// A new id is stored on the clip, so a second call returns the same one.
QString CTNTemplateExportDialog::footageIdOf(CTNClip& clip, const QString& ratio)
{
    QString id = clip.getAttachment(templateFootageKey::kId);
    if (id.isEmpty()) {
        id = CTNTimelineWidgetManager::getInstance()->newFootageId(ratio);
        clip.setAttachment(templateFootageKey::kId, id);
    }
    return id;
}

// Tags the clip in every case, but gathers its file only if the clip is marked as not replaceable.
// Done therefore also covers clips with nothing to gather; Failed is returned only after
// failExport has told the user.
CTNTemplateExportDialog::EClipOutcome CTNTemplateExportDialog::gatherVideoClip(
    CTNClip& clip, const QString& ratio, QSet<QString>& footageIds, RunCollections& run)
{
    footageIds.insert(footageIdOf(clip, ratio));
    const QString path = clip.getFilePath();
    const int mediaType = m_engineManager->getAVFileType(path);
    setFootageAttachmentWhenEmpty(clip, templateFootageKey::kType,
        mediaType == kTemplateImageMediaType ? QStringLiteral("image") : QStringLiteral("video"));
    setFootageAttachmentWhenEmpty(clip, templateFootageKey::kNeedReverse, QStringLiteral("false"));
    SVxAVFileInfo info {};
    const QString canReplace = clip.getAttachment(templateFootageKey::kCanReplace);
    // A clip without a mark becomes replaceable and its file stays out of the package. If it runs
    // to the end of its file or past it, its out point is set to the value wholeTemplateFrames
    // gives for the duration; images are left alone.
    if (canReplace.isEmpty()) {
        clip.setAttachment(templateFootageKey::kCanReplace, QStringLiteral("true"));
        // getAVFileInfo has to come first: info starts zeroed, and against a duration of 0 nearly
        // any out point would pass the comparison.
        if (m_engineManager->getAVFileInfo(path, &info) && clip.getTrimOut() >= info.duration
            && mediaType != kTemplateImageMediaType)
            clip.changeTrimOutPoint(wholeTemplateFrames(info.duration), true);
        return EClipOutcome::Done;
    }
    if (canReplace != QLatin1String("false") || mediaType < 0 || !m_engineManager->getAVFileInfo(path, &info))
        return EClipOutcome::Done;

    // Kept from before the clip is changed, because the conversion below needs the range within
    // the source file.
    const std::int64_t trimIn = clip.getTrimIn();
    const std::int64_t trimOut = clip.getTrimOut();
    // An image counts as whole whatever its trims are, so it is copied or downloaded and never
    // converted.
    const bool wholeFile = usesWholeFile(trimIn, trimOut, info.duration) || mediaType == kTemplateImageMediaType;
    const bool web = CTNSDKCommonInterface::isM3u8File(path);
    const QString address = clip.getPublicPath();
    const QString sourceSuffix = QFileInfo(path).suffix();
    // The suffix follows what happens to the file. A trimmed a.mov is converted and becomes mp4, a
    // trimmed a.MP4 keeps MP4, a whole a.mov keeps mov, and whole web footage takes the suffix of
    // its address.
    QString suffix = sourceSuffix.toLower() == QLatin1String("mp4") ? sourceSuffix : QStringLiteral("mp4");
    if (wholeFile && web) {
        // Without an address there is nothing to download; the clip leaves here with its trims and
        // name untouched.
        if (address.isEmpty())
            return EClipOutcome::Done;
        suffix = plainAddressSuffix(address);
        if (suffix.isEmpty()) {
            CVxMessageLogger().error("web footage without a plain extension:%s", qPrintable(address));
            failExport(tr("web footage address has no file extension!"));
            return EClipOutcome::Failed;
        }
    } else if (wholeFile) {
        suffix = sourceSuffix;
    }
    // Asked for before the trims change, so a clip that gets no name keeps them.
    const QString name = templateFootageName(path, ratio, suffix, m_videoNameCounts, run.gatheredNames);
    if (name.isEmpty())
        return EClipOutcome::Done;
    // The gathered file will hold just the used range, so the clip must start at 0. Trims of
    // 2000000 and 5000000 become 0 and 3000000. The in point goes first: with 4000000 and 5000000,
    // setting the out point to 1000000 first would put it before the in point.
    if (trimIn != 0)
        clip.changeTrimInPoint(0, true);
    clip.changeTrimOutPoint(trimOut - trimIn, true);
    clip.setAttachment(templateFootageKey::kName, name);
    const QString output = fileInsideFolder(innerAssetFolder(), name);
    if (output.isEmpty()) {
        failExport(tr("copy file:") + path + tr(" failed!"));
        return EClipOutcome::Failed;
    }
    // A whole file needs no conversion. The address is passed only for web footage, and that is
    // how gatherWholeFile tells a download from a copy.
    if (wholeFile)
        return gatherWholeFile(path, web ? address : QString(), output, run);
    // Uses the trims of the source, not the ones just set on the clip, since the convertor cuts
    // the range out of the original.
    STNFootageConvertTask task = conversionTask(web ? address : path, output, trimIn, trimOut);
    const SVxVideoStreamInfo& video = info.videoStreamInfo;
    task.convertOptions[CVxString("convert_custom_frame_rate")] = CVxVariant(30);
    task.convertOptions[CVxString("convert_custom_video_height")]
        = CVxVariant(templateConversionHeight(video.width, video.height, video.displayRotation));
    task.convertOptions[CVxString("convert_disable_hardware_encoder")] = CVxVariant(1);
    qDebug() << "new output path:" << output;
    // Only queued: startGathering starts the conversions once all ratios are through.
    run.conversions.append(task);
    return EClipOutcome::Done;
}

// Works like gatherVideoClip, but without the replaceable check, so any audio file that exists can
// be gathered. A missing file still gets its id and tags, and so still counts as footage.
CTNTemplateExportDialog::EClipOutcome CTNTemplateExportDialog::gatherAudioClip(
    CTNClip& clip, const QString& ratio, QSet<QString>& footageIds, RunCollections& run)
{
    footageIds.insert(footageIdOf(clip, ratio));
    setFootageAttachmentWhenEmpty(clip, templateFootageKey::kType, QStringLiteral("audio"));
    setFootageAttachmentWhenEmpty(clip, templateFootageKey::kNeedReverse, QStringLiteral("false"));
    const QString path = clip.getFilePath();
    if (!QFileInfo::exists(path))
        return EClipOutcome::Done;
    const QString name = templateFootageName(path, ratio, QStringLiteral("m4a"), m_audioNameCounts, run.gatheredNames);
    if (name.isEmpty())
        return EClipOutcome::Done;
    clip.setAttachment(templateFootageKey::kName, name);
    // Both trims are read before the clip is moved to start at 0; the whole-file test and the
    // conversion below need the old values.
    const std::int64_t trimIn = clip.getTrimIn();
    const std::int64_t trimOut = clip.getTrimOut();
    if (trimIn != 0)
        clip.changeTrimInPoint(0, true);
    clip.changeTrimOutPoint(trimOut - trimIn, true);
    const QString output = fileInsideFolder(innerAssetFolder(), name);
    if (output.isEmpty()) {
        failExport(tr("copy file:") + path + tr(" failed!"));
        return EClipOutcome::Failed;
    }
    SVxAVFileInfo info {};
    m_engineManager->getAVFileInfo(path, &info);
    const bool web = CTNSDKCommonInterface::isM3u8File(path);
    const QString address = clip.getPublicPath();
    if (usesWholeFile(trimIn, trimOut, info.duration)) {
        if (web && address.isEmpty())
            return EClipOutcome::Done;
        return gatherWholeFile(path, web ? address : QString(), output, run);
    }
    STNFootageConvertTask task = conversionTask(web ? address : path, output, trimIn, trimOut);
    // Audio tasks leave the picture out, so they carry no frame rate or height as the video tasks
    // do.
    task.convertOptions[CVxString("convert_no_video")] = CVxVariant(true);
    task.convertOptions[CVxString("convert_disable_hardware_encoder")] = CVxVariant(1);
    run.conversions.append(task);
    return EClipOutcome::Done;
}

// Starts a copy for local footage or queues a download for web footage. Done does not mean that
// the file has arrived: a failed copy shows up in failedCopyMessage and a failed download in
// on_downloadFileFinished.
CTNTemplateExportDialog::EClipOutcome CTNTemplateExportDialog::gatherWholeFile(
    const QString& path, const QString& webAddress, const QString& output, RunCollections& run)
{
    if (QFileInfo::exists(output) && !QFile::remove(output))
        return EClipOutcome::Done;
    if (!webAddress.isEmpty()) {
        // Keyed by address with the output path as value; startGathering reads the pairs that way
        // round.
        run.downloads.insert(webAddress, output);
        return EClipOutcome::Done;
    }
    // Reported by failedCopyMessage, at the latest before the downloads, conversions and packing.
    m_wholeFileCopies.start(path, output);
    return EClipOutcome::Done;
}

// Fills in just the fields video and audio share; the callers add their own convert options.
STNFootageConvertTask CTNTemplateExportDialog::conversionTask(
    const QString& source, const QString& output, std::int64_t trimIn, std::int64_t trimOut)
{
    STNFootageConvertTask task;
    task.sourcePath = CVxString::fromQString(source);
    task.destinationPath = CVxString::fromQString(output);
    task.trimIn = trimIn;
    task.trimOut = trimOut;
    return task;
}

// Needs all ratios done, since versions, package ids, footage count and duration are collected
// along the way. It runs before startGathering, so info.json is requested before any packing.
bool CTNTemplateExportDialog::writePackageInfo(const ExportForm& form, const RunCollections& run)
{
    STNTemplateInfo info;
    info.cover = m_folderName + QStringLiteral(".png");
    info.previewVideo = m_folderName + QStringLiteral(".mp4");
    const QString highest = CTNEngineManager::getHighestVersion(run.packageVersions);
    // With no version collected, 2.18.0 is written as the minimum.
    info.minSdkVersion = highest.isEmpty() ? QStringLiteral("2.18.0") : highest;
    info.name = form.name;
    // A list with one entry: the ratios 16v9 and 9v16 give the single string "16v9|9v16".
    info.supportedAspectRatio = QStringList { form.ratios.join(QLatin1Char('|')) };
    info.defaultAspectRatio = m_engineManager->getDefaultRatio();
    info.translation = { { form.englishName, QStringLiteral("zh_CN"), form.name },
        { form.englishDescription, QStringLiteral("zh_CN"), form.description } };
    info.uuid = projectUuid();
    info.version = 1;
    info.innerAssetTotalCount = run.packageIds.size();
    info.footageCount = run.footageCount;
    info.duration = run.duration;
    info.creator = QStringLiteral("admin");
    info.description = form.description;
    if (!CTNJsonUtils::buildAssetPackageInfoJson(innerAssetFolder(), exportPath(), info)) {
        failExport(tr("build info.json file failed!"));
        return false;
    }
    return true;
}

// Picks one of three ways. With nothing queued it packs at once; with conversions alone it starts
// them; with downloads it starts those first and parks the conversions in m_convertTasks until
// on_downloadFileFinished has seen the last download.
bool CTNTemplateExportDialog::startGathering(RunCollections& run)
{
    if (run.downloads.isEmpty() && run.conversions.isEmpty())
        return generateTemplatePackage(innerAssetFolder(), projectUuid(), exportPath());
    if (!run.conversions.isEmpty()) {
        if (!m_engineManager || !m_engineManager->getMediaFileConvertor() || !m_convertGetter) {
            failExport(tr("init covertor object failed!"));
            return false;
        }
        // Set before the first conversion starts, and also when the conversions are parked, so the
        // getter knows the full number whichever way they are started.
        m_convertGetter->setPendingCount(run.conversions.size());
        if (run.downloads.isEmpty())
            return startConversions(run.conversions);
        m_convertTasks = run.conversions;
    }
    m_downloadFolder = innerAssetFolder();
    // The notices come through the connection the constructor made.
    CTNHttpGetEffectManager* http = CTNHttpGetEffectManager::getInstance();
    for (auto download = run.downloads.cbegin(); download != run.downloads.cend(); ++download) {
        // The file name serves as task id: a download to tmp/a.mp4 runs as "a.mp4". The entry is
        // made before the request, because on_downloadFileFinished ignores ids it cannot find.
        const QString taskId = QFileInfo(download.value()).fileName();
        m_pendingDownloadFiles.insert(taskId, download.value());
        if (!http || !http->downLoadFile(taskId, download.value(), download.key(), false)) {
            failExport(tr("downloadM3u8File failed!"));
            return false;
        }
    }
    return true;
}

// A negative result means the task was not accepted. The first one ends the run, and failExport
// also cancels the conversions started before it.
bool CTNTemplateExportDialog::startConversions(const QList<STNFootageConvertTask>& conversions)
{
    CVxMediaFileConvertor* convertor = m_engineManager ? m_engineManager->getMediaFileConvertor() : nullptr;
    if (!convertor || !m_convertGetter) {
        failExport(tr("init covertor object failed!"));
        return false;
    }
    for (const STNFootageConvertTask& task : conversions) {
        if (convertor->convertMediaFile(m_convertGetter.get(), task.sourcePath, task.destinationPath, task.trimIn,
                task.trimOut, 0, task.convertOptions)
            < 0) {
            failExport(tr("covert file:") + task.sourcePath.toQString() + tr(" failed!"));
            return false;
        }
    }
    return true;
}

// The last step of the gathering; it packs only while the run is still marked as running. True
// means that generation was requested, and the result comes to onTemplatePackageGenerated.
bool CTNTemplateExportDialog::generateTemplatePackage(
    const QString& folder, const QString& templateId, const QString& outputPath)
{
    if (m_taskResult != TaskRunning)
        return false;
    CTNTemplatePackage* package = m_engineManager ? m_engineManager->getTemplatePackage() : nullptr;
    if (!package) {
        failExport(tr("template package manager is null!"));
        return false;
    }
    // Set before the call, because onTemplatePackageGenerated clears it. Set afterwards, it would
    // stay true if the notice came during the call, and a cancel would wait its full time for
    // nothing.
    m_generatingPackage = true;
    if (!package->generateTemplatePackage(folder, templateId, outputPath)) {
        // Cleared before failExport, as no notice is awaited for a request that was refused.
        m_generatingPackage = false;
        failExport(tr("generate template package error!"));
        return false;
    }
    return true;
}

// Handles one finished download and, after the last, moves the run on to the parked conversions or
// straight to packing. Ids that this dialog did not queue are ignored.
void CTNTemplateExportDialog::on_downloadFileFinished(QString taskID, bool bsuccess, QString msg)
{
    const auto entry = m_pendingDownloadFiles.find(taskID);
    if (taskID.isEmpty() || m_downloadFolder.isEmpty() || entry == m_pendingDownloadFiles.end())
        return;
    // Copied out first, since erase invalidates the iterator.
    const QString path = entry.value();
    m_pendingDownloadFiles.erase(entry);
    // A download of a run that failed or was cancelled meanwhile must not stay in the work folder.
    if (m_taskResult != TaskRunning) {
        QFile::remove(path);
        return;
    }
    // A message counts as failure even when the success flag is set, and so does a file that is
    // not on disk.
    if (!bsuccess || !msg.isEmpty() || !QFileInfo::exists(path)) {
        CVxMessageLogger().error("download file failed:%s %s", qPrintable(path), qPrintable(msg));
        failExport(tr("download file failed!"));
        return;
    }
    if (!m_pendingDownloadFiles.isEmpty())
        return;
    if (!m_convertTasks.isEmpty()) {
        // Works on a copy: failExport inside startConversions clears m_convertTasks, which would
        // pull the list away from under the loop. The result can be ignored because failures are
        // reported there.
        const QList<STNFootageConvertTask> conversions = m_convertTasks;
        m_convertTasks.clear();
        startConversions(conversions);
        return;
    }
    generateTemplatePackage(m_downloadFolder, projectUuid(), exportPath());
}

void CTNTemplateExportDialog::onConversionFailed(const QString& sourcePath)
{
    // Conversions cancelled by stopRunWork may still report; the check keeps one run from
    // announcing a second failure.
    if (m_taskResult == TaskRunning)
        failExport(tr("covert file:") + sourcePath + tr(" failed!"));
}

// The common way out for a failed run. The order matters: work is stopped and the task marked as
// failed before the folders go, so late notices find TaskFailed and clean up instead of carrying
// on. The signal comes last, after both dialogs are closed.
void CTNTemplateExportDialog::failExport(const QString& message)
{
    // A copy still running was started before the step that failed, so its failure is the one
    // the user is told of first.
    const QString copyFailure = failedCopyMessage();
    stopRunWork();
    m_taskResult = TaskFailed;
    removeRunFolders();
    if (auto* waiting = qobject_cast<QDialog*>(m_waitingDialog.data()))
        waiting->reject();
    reject();
    emit failedExport(copyFailure.isEmpty() ? message : copyFailure);
}

// Blocks until all started copies have ended, then turns the failed source, if there is one, into
// the user's message. Empty means that none failed.
QString CTNTemplateExportDialog::failedCopyMessage()
{
    const QString source = m_wholeFileCopies.waitForAll();
    if (source.isEmpty())
        return QString();
    CVxMessageLogger().error("copy footage failed:%s", qPrintable(source));
    return tr("copy file:") + source + tr(" failed!");
}

void CTNTemplateExportDialog::stopRunWork()
{
    // The work folder is emptied after this: no copy may still be writing into it.
    m_wholeFileCopies.waitForAll();
    // The convertor is cancelled only if a getter exists. Dropping it here makes prepareRunFolders
    // create another for the next run.
    if (m_convertGetter) {
        m_convertGetter->cancel();
        m_convertGetter = nullptr;
        if (CVxMediaFileConvertor* convertor = m_engineManager ? m_engineManager->getMediaFileConvertor() : nullptr)
            convertor->cancelTask();
    }
    // Pending downloads stay listed, so on_downloadFileFinished still recognises a late one and
    // removes its file.
    m_convertTasks.clear();
}

// Call it after stopRunWork, or a running copy or conversion could write into the folders again.
// Folders that are already gone are skipped, so calling it twice does no harm.
void CTNTemplateExportDialog::removeRunFolders()
{
    const QString exportFolder = exportPath();
    if (QFileInfo::exists(exportFolder))
        CTNSDKCommonInterface::deleteDirectory(exportFolder, false);
    const QString inner = innerAssetFolder();
    if (QFileInfo::exists(inner))
        CTNSDKCommonInterface::deleteDirectory(inner, true);
}
