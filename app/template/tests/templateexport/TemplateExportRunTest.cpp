// A draft of generated clips exported as a template: its fixed footage gathered into the work
// folder (copied, cut and converted, downloaded), the package packed and installed again through
// the SDK, the preview compiled; and the ways an export must fail or be undone without leaving a
// package behind.
#include "CTNTemplateExportDialog.h"

#include "BridgeTesting.h"
#include "CTNAudioTrack.h"
#include "CTNBrowserSignalStation.h"
#include "CTNClip.h"
#include "CTNExportDialog.h"
#include "CTNExportTemplateWaitingDlg.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNLabelCover.h"
#include "CTNLoopbackHttpsServer.h"
#include "CTNPlayerPanel.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTemplateClipHolderItem.h"
#include "CTNTemplateEditPanel.h"
#include "CTNTemplatePackage.h"
#include "CTNTemplatePreviewPanel.h"
#include "CTNTemplateTimeLineWidget.h"
#include "CTNTemplateWidgetManager.h"
#include "CTNTimeline.h"
#include "CTNVideoTrack.h"
#include "SVxAVFileInfo.h"
#include "TNAppSettings.h"
#include "TNNetworkTestSupport.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TemplateBrowseTesting.h"
#include "TemplateExportTesting.h"
#include "VxTestMedia.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace {

const QString kRunExportRatio = QStringLiteral("16v9");
const QString kRunTemplateUuid = QStringLiteral("3F2504E0-4F89-41D3-9A0C-0305E82C3301");

// Hands the end of the preview compile to the dialog, as the main window does.
class CPreviewCompileOpener : public CVxDummyStreamingContextCallback {
public:
    void onCompileCompleted(CVxProjTimeline*, bool, std::int32_t, const CVxString&, std::int32_t) override
    {
        ++completions;
        if (dialog)
            dialog->on_waitingdlgClose();
    }
    QPointer<CTNTemplateExportDialog> dialog;
    int completions = 0;
};

QByteArray webPicturePng()
{
    QImage image(320, 180, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The duration the player shows beside its time.
QString shownDuration(const CTNPlayerPanel* player)
{
    const auto* row = player->findChild<QWidget*>(QStringLiteral("widget_btns_playpanel"));
    for (const QLabel* label : row->findChildren<QLabel*>())
        if (label->objectName().isEmpty() && label->text().count(QLatin1Char(':')) == 2)
            return label->text();
    return QString();
}

class TemplateExportRunTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        QDir(CTNSDKCommonInterface::getProjectsDir()).removeRecursively();
        ASSERT_TRUE(writeQuarterClip(media.filePath(QStringLiteral("a.mp4")), 30));
        ASSERT_TRUE(QDir().mkpath(media.filePath(QStringLiteral("other"))));
        ASSERT_TRUE(writeQuarterClip(media.filePath(QStringLiteral("other/a.mp4")), 20));
        ASSERT_TRUE(writeQuarterClip(media.filePath(QStringLiteral("long.mp4")), 250));
        ASSERT_EQ(bridge()->setStreamingContextCallback(&opener), 0);
        trustTestAuthority(server);
    }
    void TearDown() override
    {
        closeDraft();
        bridge()->stop(0);
        bridge()->setStreamingContextCallback(nullptr);
        forgetTestAuthority();
        bridge()->clearRatioTimelineData();
        bridge()->releaseMainTimeline();
        QDir(CTNSDKCommonInterface::getProjectsDir()).removeRecursively();
        BridgeTest::TearDown();
    }

    void closeDraft()
    {
        // The dialog takes back its package callback and its preview itself.
        dialog.reset();
        bridge()->clearRatioTimelineData();
        bridge()->releaseMainTimeline();
    }
    // The draft's main timeline: its background on track 0, the clips on track 1.
    CTNTrack* draftTrack()
    {
        const QSharedPointer<CTNTimeline> timeline = bridge()->createMainTimeline(true);
        EXPECT_TRUE(timeline);
        CTNTrack* track = timeline ? timeline->appendVideoTrack() : nullptr;
        EXPECT_NE(track, nullptr);
        return track;
    }
    // A clip of the whole file ends one microsecond before the file's end, as the editor sets it.
    CTNClip* fixedClip(CTNTrack* track, const QString& path)
    {
        CTNClip* clip = track ? track->appendClip(path) : nullptr;
        EXPECT_NE(clip, nullptr) << path.toStdString();
        if (!clip)
            return clip;
        clip->setAttachment(QStringLiteral("ZVTemplate-FootageCanReplace"), QStringLiteral("false"));
        SVxAVFileInfo info {};
        if (bridge()->getAVFileType(path) != 2 && bridge()->getAVFileInfo(path, &info))
            clip->changeTrimOutPoint(info.duration - 1, true);
        return clip;
    }
    // The draft saved as its one ratio, and the dialog over it: its preview is the ratio's
    // timeline and its cover the preview's first frame.
    void openDialog()
    {
        bridge()->setDefaultRatio(kRunExportRatio);
        bridge()->saveRatioTimelineData(kRunExportRatio, bridge()->getMainTimeline().data(), 0, {}, {});
        dialog = std::make_unique<CTNTemplateExportDialog>(nullptr, kRunTemplateUuid);
        // The test keeps the dialog to read its state after the export closed it.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        ASSERT_FALSE(dialog->coverImage().isNull());
        opener.dialog = dialog.get();
    }
    CTNTemplateExportDialog::ExportForm form() const
    {
        return { QStringLiteral("Holiday"), QStringLiteral("Holiday"), QStringLiteral("Sea and sun"),
            QStringLiteral("Sea and sun"), { kRunExportRatio } };
    }
    QString packageFile() const { return dialog->exportPath() + QLatin1Char('/') + kRunTemplateUuid + ".template"; }
    static QStringList workFolderFiles()
    {
        return QDir(CTNTemplateExportDialog::innerAssetFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
    // The export of the open dialog run to its end, and its package installed through the SDK.
    void exportAndInstall()
    {
        QSignalSpy finished(dialog.get(), &CTNTemplateExportDialog::finishExport);
        QSignalSpy failed(dialog.get(), &CTNTemplateExportDialog::failedExport);
        ASSERT_TRUE(dialog->runTemplateExport(form()));
        ASSERT_TRUE(waitForEnd(finished, failed)) << "export did not end";
        ASSERT_EQ(failed.count(), 0) << failed.value(0).value(0).toString().toStdString();
        ASSERT_EQ(installTemplateAndWait(*bridge(), packageFile()).toUpper(), kRunTemplateUuid);
    }
    // The installed template applied on an edit page of its own, shown, its first slot selected.
    void applyOnEditPage(CTNTemplateEditPanel& edit)
    {
        edit.resize(1280, 720);
        edit.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
        emit CTNTemplateWidgetManager::instance()->signal_templateApply(
            kRunTemplateUuid, kRunExportRatio, QStringLiteral("Holiday"), true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return edit.timelineWidget()->currentItem() != nullptr; }, 10000));
    }
    // What applying made goes with the test.
    void leaveTemplateMode()
    {
        bridge()->releasePreviewTimeline();
        bridge()->releaseTemplateTimeline();
        CTNTemplateWidgetManager::destroyInstance();
        CTNBrowserSignalStation::destroyInstance();
    }
    // Pumps events until the export ended one way or the other.
    bool waitForEnd(QSignalSpy& finished, QSignalSpy& failed, int milliseconds = 90000)
    {
        return QTest::qWaitFor([&] { return finished.count() + failed.count() > 0; }, milliseconds);
    }
    // The export failed with the text (the start of the message), and nothing of it is left.
    void expectFailedWithoutPackage(QSignalSpy& finished, QSignalSpy& failed, const QString& text)
    {
        ASSERT_TRUE(waitForEnd(finished, failed));
        QTest::qWait(300);
        EXPECT_EQ(finished.count(), 0);
        ASSERT_EQ(failed.count(), 1) << "finished instead";
        EXPECT_TRUE(failed.first().first().toString().startsWith(text))
            << failed.first().first().toString().toStdString();
        EXPECT_EQ(dialog->taskResult(), 2);
        EXPECT_FALSE(QFileInfo::exists(dialog->exportPath()));
        EXPECT_TRUE(workFolderFiles().isEmpty()) << workFolderFiles().join(',').toStdString();
    }

    QTemporaryDir media;
    CTNLoopbackHttpsServer server;
    CPreviewCompileOpener opener;
    std::unique_ptr<CTNTemplateExportDialog> dialog;
};

// The done-when's package half: copies, a cut, a file of a taken name, a replaceable slot and a
// web picture end in one package that installs through the SDK with a footage file each.
TEST_F(TemplateExportRunTest, ADraftOfGeneratedClipsIsExportedAsATemplateThatInstalls)
{
    CTNTrack* track = draftTrack();
    CTNClip* whole = fixedClip(track, media.filePath(QStringLiteral("a.mp4")));
    CTNClip* cut = fixedClip(track, media.filePath(QStringLiteral("a.mp4")));
    ASSERT_NE(cut, nullptr);
    cut->changeTrimInPoint(200000, true);
    fixedClip(track, media.filePath(QStringLiteral("other/a.mp4")));
    CTNClip* replaceable = track->appendClip(media.filePath(QStringLiteral("long.mp4")));
    ASSERT_NE(replaceable, nullptr);
    const QString playlist = writeWebPicturePlaylist(media.filePath(QStringLiteral("picture.m3u8")));
    CTNClip* web = fixedClip(track, playlist);
    ASSERT_NE(web, nullptr);
    server.answer(QStringLiteral("/pics/picture.png"), STNScriptedReply::withBody(webPicturePng(), "image/png"));
    web->setPublicPath(server.baseUrl() + QStringLiteral("pics/picture.png"));
    ASSERT_NE(whole, nullptr);
    // A song used whole is copied under its ".m4a" name, a cut of it converted to sound only.
    const QString song = media.filePath(QStringLiteral("song.m4a"));
    ASSERT_TRUE(VxWriteTestAudio(QFile::encodeName(song).toStdString(), 48000, 2, 1500));
    SVxAVFileInfo songInfo {};
    ASSERT_TRUE(bridge()->getAVFileInfo(song, &songInfo));
    CTNAudioTrack* audioTrack = bridge()->getMainTimeline()->appendAudioTrack();
    ASSERT_NE(audioTrack, nullptr);
    CTNClip* wholeSong = audioTrack->appendClip(song);
    ASSERT_NE(wholeSong, nullptr);
    wholeSong->changeTrimOutPoint(songInfo.duration - 1, true);
    CTNClip* songCut = audioTrack->appendClip(song);
    ASSERT_NE(songCut, nullptr);
    songCut->changeTrimInPoint(300000, true);
    // A replaceable clip that reaches its file's end ends at the last whole frame at 30 fps.
    SVxAVFileInfo longInfo {};
    ASSERT_TRUE(bridge()->getAVFileInfo(media.filePath(QStringLiteral("long.mp4")), &longInfo));
    ASSERT_GE(replaceable->getTrimOut(), longInfo.duration);
    openDialog();
    // What an earlier export left in the work folder must not travel with this one.
    ASSERT_TRUE(QDir().mkpath(CTNTemplateExportDialog::innerAssetFolder()));
    QFile stale(CTNTemplateExportDialog::innerAssetFolder() + QStringLiteral("/stale_16v9.mp4"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    QSignalSpy finished(dialog.get(), &CTNTemplateExportDialog::finishExport);
    QSignalSpy failed(dialog.get(), &CTNTemplateExportDialog::failedExport);
    ASSERT_TRUE(dialog->runTemplateExport(form()));
    EXPECT_FALSE(workFolderFiles().contains(QStringLiteral("stale_16v9.mp4")));
    ASSERT_TRUE(waitForEnd(finished, failed)) << "export did not end";
    ASSERT_EQ(failed.count(), 0) << failed.value(0).value(0).toString().toStdString();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(opener.completions, 1);
    EXPECT_EQ(dialog->taskResult(), 0);

    const QString folder = dialog->exportPath();
    EXPECT_TRUE(QFileInfo::exists(packageFile()));
    EXPECT_TRUE(QFileInfo::exists(folder + QLatin1Char('/') + dialog->folderName() + ".png"));
    EXPECT_GT(QFileInfo(folder + QLatin1Char('/') + dialog->folderName() + ".mp4").size(), 0);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/info.json")));

    ASSERT_EQ(installTemplateAndWait(*bridge(), packageFile()).toUpper(), kRunTemplateUuid);
    std::vector<SVxTemplateFootageDesc> footages;
    ASSERT_TRUE(bridge()->getTemplatePackage()->getTemplateFootages(kRunTemplateUuid, footages));
    QStringList fixedNames;
    for (const SVxTemplateFootageDesc& footage : footages) {
        if (footage.canReplace)
            continue;
        fixedNames.append(footage.name.toQString());
        EXPECT_TRUE(QFileInfo::exists(footage.path.toQString())) << footage.path.toStdString();
    }
    fixedNames.sort();
    EXPECT_EQ(fixedNames,
        QStringList(
            { "a_16v9.mp4", "a_1_16v9.mp4", "a_2_16v9.mp4", "picture_16v9.png", "song_16v9.m4a", "song_1_16v9.m4a" }))
        << fixedNames.join(',').toStdString();
    EXPECT_EQ(footages.size(), 7u);
    for (const SVxTemplateFootageDesc& footage : footages) {
        if (footage.canReplace && !footage.clipUses.empty())
            EXPECT_EQ(footage.clipUses[0].trimOut, 10000000);
    }
}

// The length a user sees of a template made of whole seconds: three replaceable clips of 5 s each
// stay 5 s slots, and the 15 s template shows 00:00:15 in its preview and on its edit page, and
// 15 s in the export dialog of the applied template.
TEST_F(TemplateExportRunTest, AFifteenSecondDraftIsAFifteenSecondTemplateWhereverItsLengthShows)
{
    const QString five = media.filePath(QStringLiteral("five.mp4"));
    ASSERT_TRUE(writeQuarterClip(five, 125));
    CTNTrack* track = draftTrack();
    for (int slot = 0; slot < 3; ++slot)
        ASSERT_NE(track->appendClip(five), nullptr);
    openDialog();
    ASSERT_NO_FATAL_FAILURE(exportAndInstall());
    std::vector<SVxTemplateFootageDesc> footages;
    ASSERT_TRUE(bridge()->getTemplatePackage()->getTemplateFootages(kRunTemplateUuid, footages));
    std::vector<std::int64_t> slotLengths;
    for (const SVxTemplateFootageDesc& footage : footages)
        for (const SVxTemplateClipInfo& use : footage.clipUses)
            slotLengths.push_back(use.outPoint - use.inPoint);
    EXPECT_EQ(slotLengths, std::vector<std::int64_t>(3, 5000000));
    const QString packaged = packageFile();
    closeDraft();

    const TNProgramLook look;
    CTNTemplatePreviewPanel preview;
    preview.resize(1280, 720);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    emit CTNTemplateWidgetManager::instance()->signal_templateClicked(
        QJsonDocument(QJsonObject { { "srcPath", packaged }, { "uuid", kRunTemplateUuid } }).toJson());
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.player()->timeline() != nullptr; }, 10000));
    EXPECT_EQ(shownDuration(preview.player()).toStdString(), "00:00:15");
    saveScreenshot(&preview, QStringLiteral("preview"));

    CTNTemplateEditPanel edit;
    ASSERT_NO_FATAL_FAILURE(applyOnEditPage(edit));
    const QSharedPointer<CTNTimeline> applied = bridge()->getTemplateTimeline();
    ASSERT_TRUE(applied);
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit.templatePlayer()->timeline() == applied.data(); }, 10000));
    EXPECT_EQ(shownDuration(edit.templatePlayer()).toStdString(), "00:00:15");
    saveScreenshot(&edit, QStringLiteral("edit page"));
    const CTNExportDialog exportDialog(QImage(), applied.data(), &edit, QStringLiteral("Holiday"));
    EXPECT_EQ(exportDialog.findChild<QLabel*>(QStringLiteral("label_duration"))->text().toStdString(), "15s");
    leaveTemplateMode();
}

// Clips as the editor adds them: a fixed clip of the whole file, and a sound used whole, travel in
// the package as the files themselves; a fixed clip cut short is converted. Applied, the fixed
// clips are slots that show their picture under the lock and take no press.
TEST_F(TemplateExportRunTest, AFixedClipOfTheWholeFileTravelsAsTheFileAndAppliesLocked)
{
    const QString source = media.filePath(QStringLiteral("a.mp4"));
    const QString song = media.filePath(QStringLiteral("song.m4a"));
    ASSERT_TRUE(VxWriteTestAudio(QFile::encodeName(song).toStdString(), 48000, 2, 1500));
    CTNTrack* track = draftTrack();
    ASSERT_NE(track, nullptr);
    CTNClip* whole = track->appendClip(source);
    CTNClip* cut = track->appendClip(source);
    ASSERT_TRUE(whole && cut && track->appendClip(media.filePath(QStringLiteral("long.mp4"))));
    cut->changeTrimInPoint(400000, true);
    for (CTNClip* clip : { whole, cut })
        clip->setAttachment(QStringLiteral("ZVTemplate-FootageCanReplace"), QStringLiteral("false"));
    CTNAudioTrack* sounds = bridge()->getMainTimeline()->appendAudioTrack();
    ASSERT_TRUE(sounds && sounds->appendClip(song));
    openDialog();
    ASSERT_NO_FATAL_FAILURE(exportAndInstall());
    std::vector<SVxTemplateFootageDesc> footages;
    ASSERT_TRUE(bridge()->getTemplatePackage()->getTemplateFootages(kRunTemplateUuid, footages));
    QMap<QString, QString> fixed;
    for (const SVxTemplateFootageDesc& footage : footages)
        if (!footage.canReplace)
            fixed.insert(footage.name.toQString(), footage.path.toQString());
    ASSERT_EQ(fixed.keys(), QStringList({ "a_16v9.mp4", "a_1_16v9.mp4", "song_16v9.m4a" }))
        << fixed.keys().join(',').toStdString();
    EXPECT_EQ(bytesOfFile(fixed.value("a_16v9.mp4")), bytesOfFile(source)) << "the whole clip was not copied";
    EXPECT_EQ(bytesOfFile(fixed.value("song_16v9.m4a")), bytesOfFile(song)) << "the whole sound was not copied";
    SVxAVFileInfo converted {};
    ASSERT_TRUE(bridge()->getAVFileInfo(fixed.value("a_1_16v9.mp4"), &converted));
    EXPECT_NE(bytesOfFile(fixed.value("a_1_16v9.mp4")), bytesOfFile(source));
    EXPECT_NEAR(double(converted.duration), 800000.0, 70000.0) << "the cut is 0.8 s of the file";
    closeDraft();

    const TNProgramLook look;
    CTNTemplateEditPanel edit;
    ASSERT_NO_FATAL_FAILURE(applyOnEditPage(edit));
    const QList<CTNTemplateClipHolderItem*> tiles = edit.timelineWidget()->findChildren<CTNTemplateClipHolderItem*>();
    ASSERT_EQ(tiles.size(), 3);
    int locked = 0;
    for (CTNTemplateClipHolderItem* tile : tiles) {
        if (!tile->isLocked())
            continue;
        ++locked;
        EXPECT_TRUE(tile->findChild<QWidget*>(QStringLiteral("widget_iconLayer"))->isVisible()) << "no lock";
        const auto* cover = tile->findChild<CTNLabelCover*>(QStringLiteral("label_cover"));
        ASSERT_NE(cover, nullptr);
        EXPECT_TRUE(cover->isVisible() && !cover->coverSize().isEmpty()) << "no picture of the clip";
        QSignalSpy clicked(tile, &CTNBaseItem::itemClicked);
        QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, tile->rect().center());
        EXPECT_EQ(clicked.count(), 0);
    }
    EXPECT_EQ(locked, 2);
    EXPECT_FALSE(edit.timelineWidget()->currentItem()->isLocked());
    saveScreenshot(&edit, QStringLiteral("fixed slots"));
    leaveTemplateMode();
}

// Logged in, the finished export goes to the material centre as one form with the package, cover
// and preview, and the export ends with the server's answer: its refusal is shown as it came.
TEST_F(TemplateExportRunTest, LoggedInTheExportIsUploadedAndEndsWithTheServersAnswer)
{
    const QString upload = QStringLiteral("/materialcenter/tarnelo/material/upload");
    setSettingValue(QStringLiteral("Network/MaterialServer"), server.baseUrl());
    CTNHttpGetEffectManager::getInstance()->setLoggedIn(
        QStringLiteral("alice"), QStringLiteral("A1"), QStringLiteral("tok"));
    struct SCase {
        const char* what;
        QByteArray reply;
        bool finishes;
    };
    const SCase cases[] = {
        { "accepted", R"({"code":0,"enMsg":"ok"})", true },
        { "refused", R"({"code":1007,"enMsg":"name taken"})", false },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        server.answer(upload, STNScriptedReply::withBody(c.reply));
        fixedClip(draftTrack(), media.filePath(QStringLiteral("a.mp4")));
        openDialog();
        QSignalSpy finished(dialog.get(), &CTNTemplateExportDialog::finishExport);
        QSignalSpy failed(dialog.get(), &CTNTemplateExportDialog::failedExport);
        const int sentBefore = server.requestsTo(upload).size();
        ASSERT_TRUE(dialog->runTemplateExport(form()));
        ASSERT_TRUE(waitForEnd(finished, failed));
        EXPECT_EQ(finished.count(), c.finishes ? 1 : 0);
        if (!c.finishes) {
            ASSERT_EQ(failed.count(), 1);
            EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("Failed to uploadTemplate:name taken"));
        }
        const QList<STNRecordedRequest> sent = server.requestsTo(upload);
        ASSERT_EQ(sent.size(), sentBefore + 1);
        QMap<QString, STNRecordedPart> parts;
        for (const STNRecordedPart& part : sent.last().parts)
            parts.insert(part.name, part);
        EXPECT_EQ(parts.value(QStringLiteral("materialFile")).fileName, kRunTemplateUuid + QStringLiteral(".template"));
        EXPECT_EQ(parts.value(QStringLiteral("materialFile")).body, [&] {
            QFile package(packageFile());
            return package.open(QIODevice::ReadOnly) ? package.readAll() : QByteArray();
        }());
        EXPECT_EQ(parts.value(QStringLiteral("coverFile")).fileName, dialog->folderName() + QStringLiteral(".png"));
        EXPECT_EQ(
            parts.value(QStringLiteral("previewVideoFile")).fileName, dialog->folderName() + QStringLiteral(".mp4"));
        EXPECT_EQ(parts.value(QStringLiteral("customDisplayName")).body, QByteArray("Holiday"));
        EXPECT_EQ(parts.value(QStringLiteral("descriptionZhCn")).body, QByteArray("Sea and sun"));
        EXPECT_EQ(parts.value(QStringLiteral("materialType")).body, QByteArray("19"));
        closeDraft();
    }
    CTNHttpGetEffectManager::shutdownNetwork();
    setSettingValue(QStringLiteral("Network/MaterialServer"), QString());
}

// Each failed step of gathering fails the export with its own message and leaves no package.
TEST_F(TemplateExportRunTest, AFailedCopyDownloadOrConversionFailsTheExportWithItsMessage)
{
    struct SCase {
        const char* what;
        const char* message;
        std::function<void(CTNTrack*)> draft;
    };
    // A name that fits the file system with the ratio added does not.
    const QString longName = media.filePath(QString(250, QLatin1Char('n')) + ".mp4");
    const QString longCut = media.filePath(QString(250, QLatin1Char('c')) + ".mp4");
    const SCase cases[] = {
        { "a whole-file copy that fails", "copy file:",
            [&](CTNTrack* track) {
                ASSERT_TRUE(QFile::copy(media.filePath(QStringLiteral("a.mp4")), longName));
                fixedClip(track, longName);
            } },
        { "a download the server refuses", "download file failed!",
            [&](CTNTrack* track) {
                server.answer(QStringLiteral("/pics/gone.png"), STNScriptedReply::withStatus(404));
                CTNClip* web = fixedClip(track, writeWebPicturePlaylist(media.filePath(QStringLiteral("gone.m3u8"))));
                ASSERT_NE(web, nullptr);
                web->setPublicPath(server.baseUrl() + QStringLiteral("pics/gone.png"));
            } },
        { "a web picture whose address names no plain extension", "web footage address has no file extension!",
            [&](CTNTrack* track) {
                CTNClip* web = fixedClip(track, writeWebPicturePlaylist(media.filePath(QStringLiteral("odd.m3u8"))));
                ASSERT_NE(web, nullptr);
                web->setPublicPath(server.baseUrl() + QStringLiteral("pics/odd.p%2F..%2Fg"));
            } },
        { "a cut whose converted file cannot be written", "covert file:",
            [&](CTNTrack* track) {
                // The source's name fits; with the ratio added, the converted file's does not.
                ASSERT_TRUE(QFile::copy(media.filePath(QStringLiteral("long.mp4")), longCut));
                CTNClip* clip = fixedClip(track, longCut);
                ASSERT_NE(clip, nullptr);
                clip->changeTrimInPoint(100000, true);
            } },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CTNTrack* track = draftTrack();
        fixedClip(track, media.filePath(QStringLiteral("a.mp4")));
        c.draft(track);
        openDialog();
        QSignalSpy finished(dialog.get(), &CTNTemplateExportDialog::finishExport);
        QSignalSpy failed(dialog.get(), &CTNTemplateExportDialog::failedExport);
        dialog->runTemplateExport(form());
        expectFailedWithoutPackage(finished, failed, CTNTemplateExportDialog::tr(c.message));
        closeDraft();
    }
}

// The whole files of a run are copied side by side, yet the export fails as if they were copied one
// after another: with the message of the first file in the draft that cannot be copied, before any
// step after it.
TEST_F(TemplateExportRunTest, TheFirstWholeFileThatCannotBeCopiedFailsTheExport)
{
    // Names that fit the file system until the ratio is added.
    const QString first = media.filePath(QString(250, QLatin1Char('f')) + ".mp4");
    const QString second = media.filePath(QString(250, QLatin1Char('s')) + ".mp4");
    for (const QString& path : { first, second })
        ASSERT_TRUE(QFile::copy(media.filePath(QStringLiteral("a.mp4")), path));
    const QString a = media.filePath(QStringLiteral("a.mp4"));
    const QString otherA = media.filePath(QStringLiteral("other/a.mp4"));
    const QString oddPicture = QStringLiteral("odd picture");
    struct SCase {
        const char* what;
        QStringList clips;
        QString failing;
    };
    const SCase cases[] = {
        { "one of three", { a, first, otherA }, first },
        { "the first of two", { a, first, otherA, second }, first },
        { "before a web picture whose address names no plain extension", { first, a, oddPicture }, first },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CTNTrack* track = draftTrack();
        for (const QString& path : c.clips) {
            if (path != oddPicture) {
                fixedClip(track, path);
                continue;
            }
            CTNClip* web = fixedClip(track, writeWebPicturePlaylist(media.filePath(QStringLiteral("odd.m3u8"))));
            ASSERT_NE(web, nullptr);
            web->setPublicPath(server.baseUrl() + QStringLiteral("pics/odd.p%2F..%2Fg"));
        }
        openDialog();
        QSignalSpy finished(dialog.get(), &CTNTemplateExportDialog::finishExport);
        QSignalSpy failed(dialog.get(), &CTNTemplateExportDialog::failedExport);
        EXPECT_FALSE(dialog->runTemplateExport(form()));
        const QString message
            = CTNTemplateExportDialog::tr("copy file:") + c.failing + CTNTemplateExportDialog::tr(" failed!");
        expectFailedWithoutPackage(finished, failed, message);
        EXPECT_EQ(failed.value(0).value(0).toString().toStdString(), message.toStdString());
        closeDraft();
    }
}

// A cancel at any point of the run (gathering, converting, packing, compiling the preview) takes
// back everything: no export folder, an empty work folder, and neither end reported.
TEST_F(TemplateExportRunTest, ACancelAtAnyPointLeavesNothingAndReportsNothing)
{
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE("seed " + std::to_string(seed));
    QRandomGenerator random(seed);
    const TNProgramLook look;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        CTNTrack* track = draftTrack();
        fixedClip(track, media.filePath(QStringLiteral("a.mp4")));
        for (int cut = 0; cut < 2; ++cut) {
            CTNClip* clip = fixedClip(track, media.filePath(QStringLiteral("long.mp4")));
            ASSERT_NE(clip, nullptr);
            clip->changeTrimInPoint(100000 * (cut + 1), true);
        }
        openDialog();
        const QPointer<CTNExportTemplateWaitingDlg> waiting = new CTNExportTemplateWaitingDlg(nullptr);
        dialog->setWaitingDialog(waiting);
        QSignalSpy finished(dialog.get(), &CTNTemplateExportDialog::finishExport);
        QSignalSpy failed(dialog.get(), &CTNTemplateExportDialog::failedExport);
        ASSERT_TRUE(dialog->runTemplateExport(form()));
        EXPECT_TRUE(waiting->isVisible());
        if (round == 0)
            EXPECT_FALSE(saveScreenshot(waiting, QStringLiteral("waiting-dialog")).isEmpty());
        QTest::qWait(int(random.bounded(round == 0 ? 1 : 1500)));
        dialog->on_cancelCurrentTask();
        QTest::qWait(1500);
        EXPECT_EQ(finished.count(), 0);
        EXPECT_EQ(failed.count(), 0);
        EXPECT_EQ(dialog->taskResult(), 2);
        EXPECT_FALSE(QFileInfo::exists(dialog->exportPath()));
        EXPECT_TRUE(QFileInfo::exists(CTNTemplateExportDialog::innerAssetFolder()));
        EXPECT_TRUE(workFolderFiles().isEmpty()) << workFolderFiles().join(',').toStdString();
        delete waiting.data();
        closeDraft();
    }
}

} // namespace
