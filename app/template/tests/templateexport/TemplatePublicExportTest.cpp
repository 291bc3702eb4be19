// A draft of generated clips exported for the cloud: what the export writes and hands to the upload
// task, the draft upload that ends as a cloud project on the loopback servers, the server compile
// that ends as a render request, and a draft without footage, which has nothing to upload.
#include "CTNTemplateExportDialog.h"

#include "BridgeTesting.h"
#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNExportTemplateWaitingDlg.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNHttpThreadManager.h"
#include "CTNJsonUtils.h"
#include "CTNLoopbackCloudServer.h"
#include "CTNLoopbackHttpsServer.h"
#include "CTNLoopbackObjectStore.h"
#include "CTNProjectTaskManager.h"
#include "CTNProjectUploadTask.h"
#include "CTNReminderWidget.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTimeline.h"
#include "CTNTrack.h"
#include "TNNetworkTestSupport.h"
#include "TemplateExportTesting.h"
#include "VxTestMedia.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kPublicExportUuid = QStringLiteral("0D4F9A8E-3B2C-4A1D-9E8F-7A6B5C4D3E2F");
constexpr std::int64_t kPublicExportTime = 1766195200456;

// A file that cannot be opened gives the same empty array as an empty file, so callers that need
// the difference have to check for content.
QByteArray publicFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A missing or malformed file ends as an empty object, whose values read as 0 or an empty string.
// A check against 0 therefore means something only beside one that expects real content.
QJsonObject publicJsonOf(const QString& path)
{
    return QJsonDocument::fromJson(publicFileBytes(path)).object();
}

// Runs the whole export inside one process: the dialog writes and hands over, the task uploads to
// the loopback servers, and the tests read back what those servers received. Login, task manager
// and timelines live in singletons or the bridge, so TearDown() has to undo them for the next
// test.
class TemplatePublicExportTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        ASSERT_TRUE(media.isValid());
        trustTestAuthority(server);
        CTNHttpGetEffectManager::getInstance()->setLoggedIn(
            QStringLiteral("alice"), QStringLiteral("A1"), QStringLiteral("T0KEN-1"));
        // The cloud server's access data has to lead to the loopback object store. Endpoint and
        // host are replaced in a copy, which is then set back, while keys, token and bucket stay.
        // The store is told to accept exactly those, or the uploads would be turned away.
        STNCloudStoreAccess access = cloud.store();
        access.endpoint = store.endpoint();
        access.host = store.publicBase(access.bucket);
        cloud.setStore(access);
        store.allow(access.accessKeyId, access.secretAccessKey, access.securityToken, access.bucket);
        QDir(CTNSDKCommonInterface::getProjectsDir()).removeRecursively();
    }
    // The order matters: first the dialog, then the tasks that report to it, then what they left
    // in the event queue, and only then the login, the HTTP threads and the timelines they worked
    // with.
    void TearDown() override
    {
        dialog.reset();
        CTNProjectTaskManager::destroyInstance();
        // Lets queued calls run, after which objects handed to deleteLater() are deleted here and
        // not in the event loop of a later test.
        QTest::qWait(50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CTNHttpGetEffectManager::getInstance()->logOut();
        CTNHttpThreadManager::destroyInstance();
        bridge()->stop(0);
        bridge()->clearRatioTimelineData();
        bridge()->releaseMainTimeline();
        QDir(CTNSDKCommonInterface::getProjectsDir()).removeRecursively();
        // Takes back the trust given in SetUp(), which would otherwise hold for the tests that
        // follow in this process.
        forgetTestAuthority();
        BridgeTest::TearDown();
    }

    // The background on track 0; with footage a clip and a picture on track 1 and a two-second cut
    // (from 1 s to 3 s) of a song, and a web picture of the address when one is given; saved as
    // each ratio's timeline, the first the default.
    void makeDraft(const QStringList& ratios, bool withFootage, const QString& webPictureAddress = QString())
    {
        const QSharedPointer<CTNTimeline> main = bridge()->createMainTimeline(true);
        ASSERT_TRUE(main);
        if (withFootage) {
            // The paths are kept in members because the tests later compare these files byte by
            // byte with the stored objects and look for the clip's local path in the compile
            // description.
            clipFile = media.filePath(QStringLiteral("beach.mp4"));
            pictureFile = media.filePath(QStringLiteral("logo.png"));
            songFile = media.filePath(QStringLiteral("song.m4a"));
            ASSERT_TRUE(writeQuarterClip(clipFile, 30));
            QFile picture(pictureFile);
            ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
            picture.write(QByteArray::fromStdString(solidPng(Qt::red)));
            // Closed before the timeline reads it, since QFile buffers and the last bytes might
            // not be on disk yet.
            picture.close();
            ASSERT_TRUE(VxWriteTestAudio(QFile::encodeName(songFile).toStdString(), 48000, 2, 4000));
            CTNTrack* track = main->appendVideoTrack();
            ASSERT_TRUE(track);
            // First, so that the cover, taken at 3 s, does not ask the web for it.
            if (!webPictureAddress.isEmpty()) {
                // One second of web picture, then the 30 frames of the clip (1.2 s at 25 frames a
                // second) and one second of logo.png make 3.2 s. The cover time of 3 s then falls
                // into logo.png, which starts at 2.2 s.
                CTNClip* web = track->appendClip(
                    writeWebPicturePlaylist(media.filePath(QStringLiteral("picture.m3u8"))), 0, 1000000);
                ASSERT_TRUE(web);
                // The clip plays from the local playlist, while this address is what the export
                // judges the extension by: picture.m3u8 with an address ending in sea.png becomes
                // picture.png.
                web->setPublicPath(webPictureAddress);
            }
            // The clip comes in at its full length; the picture, a still, is given its one second
            // explicitly.
            ASSERT_TRUE(track->appendClip(clipFile) && track->appendClip(pictureFile, 0, 1000000));
            CTNAudioTrack* audio = main->appendAudioTrack();
            ASSERT_TRUE(audio && audio->appendClip(songFile, 1000000, 3000000));
        }
        bridge()->setDefaultRatio(ratios.first());
        // Each ratio is saved from the same main timeline, which is why the tests expect equal
        // footage slots for 16v9 and 9v16.
        for (const QString& ratio : ratios)
            bridge()->saveRatioTimelineData(ratio, main.data(), 0, {}, {});
    }
    void openDialog(int mode)
    {
        dialog = std::make_unique<CTNTemplateExportDialog>(nullptr, kPublicExportUuid);
        // The unique_ptr owns the dialog. If closing it also deleted it, as the export may close
        // it, the later reset() would delete it a second time.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        dialog->setExportMode(mode);
        dialog->setUploadTime(kPublicExportTime);
        dialog->setProjectName(QStringLiteral("Holiday"));
        dialog->setExportInfo(SExportInfo { QStringLiteral("Holiday"), 1080, QStringLiteral("mp4") });
        // Registered under the time the dialog was just given, or the hand-over would find no
        // task. The manager owns it, so this pointer must not be used once the task has been
        // removed; tests attach their spies to it before they export.
        task = CTNProjectTaskManager::getInstance()->addUploadTask(kPublicExportTime);
        ASSERT_TRUE(task);
    }
    // Keeps the event loop running, which the upload needs to get on. True means only that the
    // task has ended, well or not, so callers go on to check the failure count; false means that
    // it still ran after 90 seconds.
    bool waitForTheTask() const
    {
        return QTest::qWaitFor([&] { return dialog->taskResult() != CTNTemplateExportDialog::TaskRunning; }, 90000);
    }
    // Turns a public address back into an object key: what follows the bucket's base and one
    // slash. An address outside the bucket gives empty bytes, so a local path left in a
    // description shows up as missing content.
    QByteArray storedAt(const QString& url) const
    {
        const QString base = store.publicBase(cloud.store().bucket) + QLatin1Char('/');
        return url.startsWith(base) ? store.object(cloud.store().bucket, url.mid(base.size())) : QByteArray();
    }
    QString interflowInfo() const { return dialog->interflowFolder() + QStringLiteral("/info.json"); }
    // The footage slots of the interflow description by ratio, each "type:extraData".
    QMap<QString, QStringList> footageSlots() const
    {
        QList<STNFootageGroup> groups;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a failure the map lacks the slots and the caller's comparison
        // fails as well.
        EXPECT_TRUE(CTNJsonUtils::getFootageInfoFromInterflowJson(interflowInfo(), groups));
        QMap<QString, QStringList> byRatio;
        for (const STNFootageGroup& group : qAsConst(groups)) {
            for (const STNFootageInfo& footage : group.infos)
                byRatio[group.aspectRatio].append(footage.type + QLatin1Char(':') + footage.extraData);
            // Sorted so that the order in the description does not matter. The lists compared with
            // it have to be in sorted order too, "internal:" before "original:".
            byRatio[group.aspectRatio].sort();
        }
        return byRatio;
    }

    QTemporaryDir media;
    QString clipFile;
    QString pictureFile;
    QString songFile;
    // Declared before the cloud server and the object store, which are built on it. Members are
    // destroyed in reverse, so it also outlives them both.
    CTNLoopbackHttpsServer server;
    CTNLoopbackCloudServer cloud { server };
    CTNLoopbackObjectStore store { server };
    std::unique_ptr<CTNTemplateExportDialog> dialog;
    CTNProjectUploadTask* task = nullptr;
};

// The done-when's cloud half: both ratios' footage, the cover and the two descriptions reach the
// upload task, which stores them with the project package and registers the cloud project.
TEST_F(TemplatePublicExportTest, ADraftUploadHandsItsFilesToTheUploadTaskAndEndsAsACloudProject)
{
    makeDraft({ QStringLiteral("16v9"), QStringLiteral("9v16") }, true);
    openDialog(CTNTemplateExportDialog::DraftUpload);
    QSignalSpy started(task, &CTNProjectUploadTask::start);
    QSignalSpy failed(dialog.get(), &CTNTemplateExportDialog::failedExport);
    // What an earlier export left in the work folder must not travel with this project.
    ASSERT_TRUE(QDir().mkpath(CTNTemplateExportDialog::innerAssetFolder()));
    QFile stale(CTNTemplateExportDialog::innerAssetFolder() + QStringLiteral("/stale.mp4"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    // Returns once the files are written and handed over, with the upload still running. If it
    // fails, value(0) gives an empty entry where no signal was recorded, so the message can be
    // printed without a check.
    ASSERT_TRUE(dialog->exportDraftForPublic()) << failed.value(0).value(0).toString().toStdString();
    EXPECT_EQ(started.count(), 1) << "the task was filled";
    EXPECT_EQ(dialog->taskResult(), CTNTemplateExportDialog::TaskRunning);
    EXPECT_FALSE(QFileInfo::exists(stale.fileName()));

    // Clip, picture and song once per ratio. In a draft upload the picture is an "original" like
    // the others, with nothing after the colon; only a server compile makes it "internal".
    const QMap<QString, QStringList> expectedSlots {
        { QStringLiteral("16v9"), { "original:", "original:", "original:" } },
        { QStringLiteral("9v16"), { "original:", "original:", "original:" } },
    };
    EXPECT_EQ(footageSlots(), expectedSlots);
    // The local descriptions and the cover have to be read before waitForTheTask(), since their
    // folder is removed once the upload has ended.
    const QJsonObject interflow = publicJsonOf(interflowInfo());
    // Three, although the two ratios list six slots between them: the footage is not counted again
    // for the second ratio.
    EXPECT_EQ(interflow.value(QStringLiteral("footageCount")).toInt(), 3);
    EXPECT_EQ(interflow.value(QStringLiteral("minSdkVersion")).toString(), QStringLiteral("2.18.0"));
    EXPECT_EQ(interflow.value(QStringLiteral("innerAssetTotalCount")).toInt(), 0);
    EXPECT_EQ(interflow.value(QStringLiteral("supportedAspectRatio")).toString(), QStringLiteral("16v9|9v16"));
    // The interflow description counts milliseconds, the template's own microseconds.
    const QJsonObject templateInfo = publicJsonOf(CTNTemplateExportDialog::innerAssetFolder() + "/info.json");
    EXPECT_EQ(templateInfo.value(QStringLiteral("uuid")).toString(), kPublicExportUuid);
    const qint64 duration = qint64(templateInfo.value(QStringLiteral("duration")).toDouble());
    // The clip's 30 frames last 1.2 s and the picture 1 s, so about 2200000 microseconds are
    // expected here and 2200 milliseconds in the interflow description.
    EXPECT_GE(duration, 2000000);
    EXPECT_EQ(qint64(interflow.value(QStringLiteral("duration")).toDouble()), duration / 1000);
    const QString cover = interflow.value(QStringLiteral("cover")).toString();
    EXPECT_TRUE(cover.startsWith(dialog->interflowFolder() + QLatin1Char('/')));
    EXPECT_FALSE(QImage(cover).isNull());

    ASSERT_TRUE(waitForTheTask());
    ASSERT_EQ(failed.count(), 0) << failed.value(0).value(0).toString().toStdString();
    EXPECT_EQ(dialog->taskResult(), CTNTemplateExportDialog::TaskFinished);
    const QList<QJsonObject> projects = cloud.projects();
    ASSERT_EQ(projects.size(), 1);
    const QJsonObject project = projects.first();
    EXPECT_EQ(project.value(QStringLiteral("uuid")).toString(), kPublicExportUuid);
    EXPECT_FALSE(storedAt(project.value(QStringLiteral("multiProjectUrl")).toString()).isEmpty());
    const QJsonObject stored
        = QJsonDocument::fromJson(storedAt(project.value(QStringLiteral("infoUrl")).toString())).object();
    // A set of contents, because the ratios share their footage: six slots shrink to the bytes of
    // three files. A slot whose address leads to no stored object would add an empty entry and
    // break the comparison.
    QSet<QByteArray> storedFootage;
    for (const QJsonValue group : stored.value(QStringLiteral("footageInfos")).toArray()) {
        for (const QJsonValue slot : group.toObject().value(QStringLiteral("infos")).toArray())
            storedFootage.insert(storedAt(slot.toObject().value(QStringLiteral("url")).toString()));
    }
    EXPECT_EQ(storedFootage,
        QSet<QByteArray>({ publicFileBytes(clipFile), publicFileBytes(pictureFile), publicFileBytes(songFile) }));
    EXPECT_FALSE(QFileInfo::exists(dialog->interflowFolder())) << "tidied up after the upload";
}

// A server compile carries the picture inside the project ("internal", by its file name) and ends
// with the render asked for, the stored compile description naming the default ratio's footage.
TEST_F(TemplatePublicExportTest, AServerCompileWritesWhatTheRenderNeedsAndAsksForIt)
{
    makeDraft({ QStringLiteral("16v9") }, true);
    openDialog(CTNTemplateExportDialog::ServerRender);
    QSignalSpy failed(dialog.get(), &CTNTemplateExportDialog::failedExport);

    ASSERT_TRUE(dialog->compileTimelineForPublic()) << failed.value(0).value(0).toString().toStdString();
    // No test code gave this dialog a waiting dialog, so the compile has to have opened it itself.
    ASSERT_TRUE(dialog->waitingDialog());
    EXPECT_TRUE(dialog->waitingDialog()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QMap<QString, QStringList> expectedSlots {
        { QStringLiteral("16v9"), { "internal:logo.png", "original:", "original:" } },
    };
    EXPECT_EQ(footageSlots(), expectedSlots);

    ASSERT_TRUE(waitForTheTask());
    ASSERT_EQ(failed.count(), 0) << failed.value(0).value(0).toString().toStdString();
    // The task's end does not mean that the render request has reached the server, so it is waited
    // for separately. Only then may first() be called on the list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requestsTo(QStringLiteral("/video/create")).isEmpty(); }, 10000));
    const QJsonObject render
        = QJsonDocument::fromJson(server.requestsTo(QStringLiteral("/video/create")).first().body).object();
    EXPECT_EQ(render.value(QStringLiteral("title")).toString(), QStringLiteral("Holiday"));
    const QByteArray xml = storedAt(render.value(QStringLiteral("projectUrl")).toString());
    EXPECT_TRUE(xml.contains(kPublicExportUuid.toUtf8())) << xml.constData();
    EXPECT_TRUE(xml.contains("logo.png")) << xml.constData();
    EXPECT_FALSE(xml.contains(clipFile.toUtf8())) << "local paths became stored objects";
}

// A web picture travels inside a compiled project under its playlist's name and the extension of
// its address; an address without a plain extension could name a file anywhere, so the picture
// stays out.
TEST_F(TemplatePublicExportTest, AWebPictureInsideTheProjectIsNamedOnlyByAPlainExtension)
{
    // The last address hides slashes behind percent codes: decoded, its ending reads "p/../ng",
    // which as part of a file name would lead out of the folder. The second has no extension at
    // all, the third one with more than a plain ending.
    const struct {
        const char* address;
        bool kept;
    } cases[] = {
        { "https://127.0.0.1:1/pics/sea.png", true },
        { "https://127.0.0.1:1/pics/sea", false },
        { "https://127.0.0.1:1/pics/sea.png;rm", false },
        { "https://127.0.0.1:1/pics/sea.p%2F..%2Fng", false },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.address);
        makeDraft({ QStringLiteral("16v9") }, true, QString::fromLatin1(row.address));
        openDialog(CTNTemplateExportDialog::ServerRender);
        ASSERT_TRUE(dialog->compileTimelineForPublic());
        // A picture that is left out does not come back as an "original" slot: three slots remain
        // instead of four, and the compile still succeeds.
        QStringList expected { "internal:logo.png", "original:", "original:" };
        if (row.kept)
            expected.append(QStringLiteral("internal:picture.png"));
        // The web picture was appended after the "original:" entries and has to move up behind
        // "internal:logo.png" to match the order of footageSlots().
        expected.sort();
        EXPECT_EQ(footageSlots().value(QStringLiteral("16v9")), expected);
        // The round does not wait for the upload, so a task may still be running under the upload
        // time that the next round uses again. Dialog, tasks and timelines go in the order of
        // TearDown().
        dialog.reset();
        CTNProjectTaskManager::destroyInstance();
        bridge()->clearRatioTimelineData();
        bridge()->releaseMainTimeline();
    }
}

// Nothing to upload: the waiting dialog closes, the user is told, the task goes and the opener
// recovers; the answer stays true. A compile without a preview cannot start at all.
TEST_F(TemplatePublicExportTest, WithoutFootageNothingIsUploadedAndTheUserIsTold)
{
    makeDraft({ QStringLiteral("16v9") }, false);
    openDialog(CTNTemplateExportDialog::DraftUpload);
    // A QPointer turns null when its object is deleted, so the check below accepts a dialog that
    // was closed as well as one that was deleted. The final delete then does nothing if it has
    // already gone.
    QPointer<CTNExportTemplateWaitingDlg> waiting = new CTNExportTemplateWaitingDlg(nullptr);
    dialog->setWaitingDialog(waiting);
    QSignalSpy started(task, &CTNProjectUploadTask::start);
    QSignalSpy failed(dialog.get(), &CTNTemplateExportDialog::failedExport);
    QSignalSpy reset(dialog.get(), &CTNTemplateExportDialog::resetEditStatus);

    EXPECT_TRUE(dialog->exportDraftForPublic());
    EXPECT_TRUE(waiting.isNull() || !waiting->isVisible());
    EXPECT_EQ(started.count(), 0);
    EXPECT_EQ(CTNProjectTaskManager::getInstance()->getUploadTask(kPublicExportTime), nullptr);
    // Having nothing to upload is no failure: failedExport stays silent, while resetEditStatus is
    // sent once, as after a cancelled draft upload.
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(reset.count(), 1);
    const QList<CTNReminderWidget*> toasts = dialog->findChildren<CTNReminderWidget*>();
    ASSERT_FALSE(toasts.isEmpty());
    EXPECT_EQ(toasts.last()->findChild<QLabel*>()->text(), QStringLiteral("There is no footage to upload."));
    EXPECT_TRUE(QDir(dialog->interflowFolder()).isEmpty()) << "no description, no cover";
    delete waiting.data();

    dialog = std::make_unique<CTNTemplateExportDialog>(nullptr, kPublicExportUuid);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    // The draft made above still exists. Both its ratio timelines and the dialog's preview have to
    // go before the compile is left without a timeline.
    bridge()->clearRatioTimelineData();
    dialog->releasePreviewTimeline();
    // A new spy, since the earlier one watched the dialog that was just replaced. This time the
    // export answers false and reports once, unlike the draft without footage.
    QSignalSpy refused(dialog.get(), &CTNTemplateExportDialog::failedExport);
    EXPECT_FALSE(dialog->compileTimelineForPublic());
    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(refused.first().first().toString(), QStringLiteral("There is no timeline to compile."));
}

} // namespace
