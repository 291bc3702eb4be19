// The template export dialog over a draft of template mode: what it shows of the draft, the fields
// and ratio tags the user edits, the cover taken from the preview or a picture file, the preview
// player driven by the engine's notices, dragging the frameless window; and, in this version, the
// refusal of every export with a message that lets the opener recover.
#include "CTNTemplateExportDialog.h"

#include "BridgeTesting.h"
#include "CTNExportTemplateWaitingDlg.h"
#include "CTNLabelTag.h"
#include "CTNPrograssSlider.h"
#include "CTNTimeline.h"
#include "CTNTrack.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
#include "CVxProjTimeline.h"
#include "TNAppSettings.h"
#include "TNFileDialogs.h"
#include "TNModalAnswer.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "TemplateExportTesting.h"
#include "VxImagePixelLimit.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QUuid>
#include <QWindow>

#include <functional>
#include <optional>

namespace {

// Answers the file chooser with one path while it lives.
class CPictureAnswer : public ITNFileDialogProvider {
public:
    explicit CPictureAnswer(const QString& path)
        : m_path(path)
        , m_previous(setFileDialogProvider(this))
    {
    }
    ~CPictureAnswer() override { setFileDialogProvider(m_previous); }
    QString selectFile(const QString& filter, const QString&) override
    {
        lastFilter = filter;
        return m_path;
    }
    QStringList selectFiles(const QString&, const QString&) override { return {}; }
    QString selectExportPath(const QString&) override { return QString(); }

    QString lastFilter;

private:
    QString m_path;
    ITNFileDialogProvider* m_previous;
};

class CTNTemplateExportDialogTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        look.emplace();
        window.setGeometry(20, 20, 800, 860);
        window.show();
        ASSERT_EQ(bridge()->setStreamingContextCallback(&opener), 0);
    }
    void TearDown() override
    {
        delete opener.dialog.data();
        bridge()->stop(0);
        bridge()->setStreamingContextCallback(nullptr);
        look.reset();
        BridgeTest::TearDown();
    }

    CTNTrack* draft(int clipCount, const QStringList& furtherRatios)
    {
        CTNTrack* track
            = makeTemplateDraft(*bridge(), folder.filePath(QStringLiteral("clip.mp4")), clipCount, furtherRatios);
        EXPECT_NE(track, nullptr);
        return track;
    }
    CTNTemplateExportDialog* openDialog()
    {
        opener.dialog = new CTNTemplateExportDialog(&window, QString());
        opener.dialog->setFixedSize(730, 800);
        opener.dialog->show();
        EXPECT_TRUE(VxPumpUntil([&] {
            return opener.dialog && opener.dialog->windowHandle() && opener.dialog->windowHandle()->isExposed();
        }));
        return opener.dialog;
    }
    template <typename Widget> Widget* part(const char* name) const
    {
        Widget* widget = opener.dialog ? opener.dialog->findChild<Widget*>(QLatin1String(name)) : nullptr;
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QStringList tagTexts() const
    {
        QStringList texts;
        for (const CTNLabelTag* tag : part<QWidget>("widget_ratios")->findChildren<CTNLabelTag*>())
            texts << tag->text();
        return texts;
    }
    QString currentTime() const
    {
        return opener.dialog->findChild<QLabel*>(QStringLiteral("label_text_color"))->text();
    }
    CTNPrograssSlider* slider() const { return part<CTNPrograssSlider>("slider_prograss"); }

    QTemporaryDir folder;
    CPreviewOpener opener;
    std::optional<TNProgramLook> look;
    QWidget window;
};

// What the draft holds shows beside the preview: its length, the clips the user may replace, the
// ratios (the default one first, without a cross), the folder; the first frame is the cover.
TEST_F(CTNTemplateExportDialogTest, ShowsTheDraftItsRatiosAndTheFirstFrameAsCover)
{
    draft(2, { QStringLiteral("9v16"), QStringLiteral("1v1") });
    CTNTemplateExportDialog* dialog = openDialog();
    EXPECT_EQ(part<QLabel>("label_templateDuration")->text(), QStringLiteral("00:00:02"));
    EXPECT_EQ(part<QLabel>("label_clipCount")->text(), QStringLiteral("2"));
    EXPECT_EQ(dialog->selectedRatios(), QStringList({ "16v9", "1v1", "9v16" }));
    EXPECT_EQ(tagTexts(), QStringList({ "16v9(default)", "1v1", "9v16" }));
    const QList<CTNLabelTag*> tags = part<QWidget>("widget_ratios")->findChildren<CTNLabelTag*>();
    ASSERT_EQ(tags.size(), 3);
    EXPECT_TRUE(tags[0]->findChildren<QPushButton*>().isEmpty()) << "the default ratio stays";
    EXPECT_EQ(tags[1]->findChildren<QPushButton*>().size(), 1);
    EXPECT_EQ(part<QLabel>("label_exportPath")->text().contains(QStringLiteral("templates")), true);
    EXPECT_EQ(part<QPushButton>("btn_Export")->text(), QStringLiteral("Export")) << "not logged in";
    EXPECT_EQ(
        part<QLineEdit>("lineEdit_templateName")->placeholderText(), QStringLiteral("Please enter your template name"));
    EXPECT_FALSE(dialog->coverImage().isNull());
    EXPECT_FALSE(part<QLabel>("label_cover")->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_EQ(slider()->maximum(), 2000) << "milliseconds of the preview";
    // The export folder is named by the date alone.
    EXPECT_TRUE(dialog->exportPath().endsWith(QLatin1Char('/') + dialog->folderName()));
    saveScreenshot(dialog, QStringLiteral("form"));
}

// A ratio the draft kept while it was still empty holds none of the draft: the template does not
// offer it, and the ratios that hold it stay.
TEST_F(CTNTemplateExportDialogTest, ARatioKeptWhileTheDraftWasEmptyIsNotOffered)
{
    draft(2, { QStringLiteral("1v1") });
    savePortraitRatio(QStringLiteral("9v16"), SVxRational { 25, 1 });
    CTNTemplateExportDialog* dialog = openDialog();
    EXPECT_EQ(dialog->selectedRatios(), QStringList({ "16v9", "1v1" }));
    EXPECT_EQ(tagTexts(), QStringList({ "16v9(default)", "1v1" }));
}

// The export folder lies under the chosen template folder when that is an existing absolute one,
// named by the date alone: what the user types into the form never reaches it.
TEST_F(CTNTemplateExportDialogTest, TheExportFolderIsTheChosenRootAndTheDate)
{
    draft(1, {});
    QTemporaryDir chosen;
    ASSERT_TRUE(chosen.isValid());
    for (const QString& setting : { chosen.path(), QStringLiteral("relative/templates") }) {
        SCOPED_TRACE(setting.toStdString());
        setTemplateExportPath(setting);
        CTNTemplateExportDialog* dialog = openDialog();
        const QString root
            = setting == chosen.path() ? chosen.path() : CTNEngineManager::getProjectsDir() + "/templates";
        EXPECT_EQ(dialog->exportPath(), root + QLatin1Char('/') + dialog->folderName());
        QLineEdit* name = part<QLineEdit>("lineEdit_templateName");
        clickAsUser(name);
        typeTextAsUser(name, QStringLiteral("../../evil"));
        EXPECT_EQ(dialog->exportPath(), root + QLatin1Char('/') + dialog->folderName());
        delete dialog;
    }
    setTemplateExportPath(QString());
}

// The mark beside the title explains the export in a small dialog of its own.
TEST_F(CTNTemplateExportDialogTest, TheInfoMarkOpensTheExportHelp)
{
    draft(1, {});
    CTNTemplateExportDialog* dialog = openDialog();
    QString title;
    QString text;
    QSize size;
    answerNextModal([&](QWidget* modal) {
        size = modal->size();
        if (auto* label = modal->findChild<QLabel*>(QStringLiteral("export_template_title")))
            title = label->text();
        if (auto* view = modal->findChild<QTextEdit*>(QStringLiteral("textedit_bk_black")))
            text = view->toPlainText();
        saveScreenshot(modal, QStringLiteral("help"));
        modal->close();
    });
    clickAsUser(part<QPushButton>("btn_info"));
    EXPECT_EQ(size, QSize(380, 340));
    EXPECT_EQ(title, QStringLiteral("About template export"));
    EXPECT_TRUE(text.contains(QStringLiteral("default one is always included"))) << text.toStdString();
    EXPECT_TRUE(dialog->isVisible());
}

// Only clips above the background track, on a track that starts with a media clip, and not marked
// as fixed count: the mark must be empty or exactly "true".
TEST_F(CTNTemplateExportDialogTest, CountsOnlyTheFootageTheUserMayReplace)
{
    CTNTrack* track = draft(6, {});
    const char* marks[] = { nullptr, "true", "True", "yes", "false", "" };
    for (int index = 0; index < 6; ++index)
        if (marks[index])
            track->getClipByIndex(index)->setAttachment(
                QStringLiteral("ZVTemplate-FootageCanReplace"), QLatin1String(marks[index]));
    CTNTimeline* main = bridge()->getMainTimeline().data();
    main->getVideoTrackByIndex(0)->getClipByIndex(0)->setAttachment(
        QStringLiteral("ZVTemplate-FootageCanReplace"), QStringLiteral("true"));
    // A track that starts with a caption's holder carries no footage.
    CTNTrack* captions = main->appendVideoTrack();
    auto* holder = qobject_cast<CTNVideoClip*>(captions->appendClip(folder.filePath(QStringLiteral("clip.mp4"))));
    ASSERT_NE(holder, nullptr);
    holder->setClipType(2);
    openDialog();
    EXPECT_EQ(part<QLabel>("label_clipCount")->text(), QStringLiteral("3"));
}

// The user types the name and description, drops a ratio by its cross and keeps the rest in order.
TEST_F(CTNTemplateExportDialogTest, TheUserFillsTheFieldsAndDropsARatio)
{
    draft(1, { QStringLiteral("9v16"), QStringLiteral("1v1") });
    CTNTemplateExportDialog* dialog = openDialog();
    QLineEdit* name = part<QLineEdit>("lineEdit_templateName");
    clickAsUser(name);
    typeTextAsUser(name, QStringLiteral("Beach day"));
    EXPECT_EQ(name->text(), QStringLiteral("Beach day"));
    QTextEdit* description = part<QTextEdit>("textEdit_templateDesc");
    clickAsUser(description);
    typeTextAsUser(description, QStringLiteral("Two shots of the sea"));
    EXPECT_EQ(description->toPlainText(), QStringLiteral("Two shots of the sea"));

    CTNLabelTag* square = nullptr;
    CTNLabelTag* portrait = nullptr;
    for (CTNLabelTag* tag : part<QWidget>("widget_ratios")->findChildren<CTNLabelTag*>()) {
        if (tag->text() == QLatin1String("1v1"))
            square = tag;
        else if (tag->text() == QLatin1String("9v16"))
            portrait = tag;
    }
    ASSERT_NE(square, nullptr);
    ASSERT_NE(portrait, nullptr);
    const int squareLeft = square->x();
    QPointer<CTNLabelTag> gone = square;
    clickAsUser(square->findChild<QPushButton*>());
    EXPECT_EQ(dialog->selectedRatios(), QStringList({ "16v9", "9v16" }));
    EXPECT_TRUE(VxPumpUntil([&] { return gone.isNull(); }));
    EXPECT_EQ(tagTexts(), QStringList({ "16v9(default)", "9v16" }));
    EXPECT_TRUE(VxPumpUntil([&] { return portrait->x() == squareLeft; })) << "the gap closes";
    // A ratio no longer listed changes nothing; nor does the default one's text.
    dialog->on_ratioDeleteClicked(QStringLiteral("1v1"));
    dialog->on_ratioDeleteClicked(QStringLiteral("16v9(default)"));
    EXPECT_EQ(dialog->selectedRatios(), QStringList({ "16v9", "9v16" }));
    saveScreenshot(dialog, QStringLiteral("filled"));
}

// The cover comes from a picture file or from the preview at the player's position; the last one
// taken stays, and a file that cannot be read leaves no cover at all.
TEST_F(CTNTemplateExportDialogTest, TheCoverIsImportedOrTakenFromThePreview)
{
    draft(2, {});
    CTNTemplateExportDialog* dialog = openDialog();
    const QString picture = folder.filePath(QStringLiteral("cover.png"));
    QImage orange(400, 300, QImage::Format_RGB32);
    orange.fill(QColor(240, 120, 20));
    ASSERT_TRUE(orange.save(picture));
    {
        CPictureAnswer answer(picture);
        clickAsUser(part<QPushButton>("btn_importTCover"));
        EXPECT_EQ(answer.lastFilter, QStringLiteral("Pictures (*.jpg *.jpeg *.png *.bmp)"));
    }
    EXPECT_EQ(dialog->coverImage().size(), QSize(400, 300));
    EXPECT_EQ(dialog->coverImage().pixelColor(10, 10), QColor(240, 120, 20));
    saveScreenshot(dialog, QStringLiteral("imported-cover"));

    // Half way through the preview the grab is the timeline's frame there.
    dialog->on_prograssValueChanged(1000000);
    clickAsUser(part<QPushButton>("btn_getTCover"));
    EXPECT_FALSE(dialog->coverImage().isNull());
    EXPECT_NE(dialog->coverImage().size(), QSize(400, 300)) << "the grabbed frame replaced the picture";
    EXPECT_TRUE(showsQuarters(dialog->coverImage()));

    const QString broken = folder.filePath(QStringLiteral("broken.png"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x89PNG not really");
    file.close();
    {
        CPictureAnswer answer(broken);
        clickAsUser(part<QPushButton>("btn_importTCover"));
    }
    EXPECT_TRUE(dialog->coverImage().isNull());
    const QPixmap shown = part<QLabel>("label_cover")->pixmap(Qt::ReturnByValue);
    EXPECT_TRUE(shown.isNull()) << "the old cover is not shown for a picture that failed";
}

// A picture is read within the SDK's pixel limit: above it, a photo is decoded at the largest size
// of its shape within the limit, and a picture whose decoder cannot decode smaller is refused with
// why, before any of it is decoded, the cover staying as it was.
TEST_F(CTNTemplateExportDialogTest, AnImportedCoverKeepsToThePixelLimit)
{
    draft(1, {});
    CTNTemplateExportDialog* dialog = openDialog();
    QImage green(400, 300, QImage::Format_RGB32);
    green.fill(QColor(20, 200, 40));
    const QString photo = folder.filePath(QStringLiteral("photo.jpg"));
    const QString bitmap = folder.filePath(QStringLiteral("bitmap.bmp"));
    ASSERT_TRUE(green.save(photo));
    ASSERT_TRUE(green.save(bitmap));
    VxSetLargestImagePixels(200 * 150);
    {
        CPictureAnswer answer(photo);
        clickAsUser(part<QPushButton>("btn_importTCover"));
    }
    EXPECT_EQ(dialog->coverImage().size(), QSize(200, 150));
    QString told;
    answerNextModal([&](QWidget* box) {
        told = box->findChild<QLabel*>(QStringLiteral("label_12px"))->text();
        saveScreenshot(screenWith({ dialog, box }), QStringLiteral("cover-refused"));
        clickAsUser(box->findChild<QPushButton*>(QStringLiteral("btn_msg_ok")));
    });
    {
        CPictureAnswer answer(bitmap);
        clickAsUser(part<QPushButton>("btn_importTCover"));
    }
    EXPECT_TRUE(told.startsWith(QStringLiteral("\"bitmap.bmp\" is not used: it declares a picture of 400 x 300")))
        << told.toStdString();
    EXPECT_EQ(dialog->coverImage().size(), QSize(200, 150)) << "the cover stays as it was";
    VxSetLargestImagePixels(kVxDefaultLargestImagePixels);
}

// Without the default ratio's saved timeline there is nothing to preview: play and grab do nothing.
TEST_F(CTNTemplateExportDialogTest, WithoutAPreviewPlayAndGrabDoNothing)
{
    draft(1, {});
    bridge()->clearRatioTimelineData();
    CTNTemplateExportDialog* dialog = openDialog();
    EXPECT_TRUE(dialog->coverImage().isNull());
    clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_transparent")));
    clickAsUser(part<QPushButton>("btn_getTCover"));
    QTest::qWait(100);
    EXPECT_TRUE(dialog->coverImage().isNull());
    EXPECT_EQ(dialog->selectedRatios(), QStringList({ "16v9" }));
}

// The player follows the engine while it plays; once the slider was pressed, notices no longer
// move it until play is pressed again. At the end the labels show the length.
TEST_F(CTNTemplateExportDialogTest, ThePlayerFollowsTheEngineUntilTheSliderIsPressed)
{
    draft(1, {});
    CTNTemplateExportDialog* dialog = openDialog();
    dialog->onPlaybackTimelinePosition(400000);
    EXPECT_EQ(slider()->value(), 400);
    clickAsUser(slider(), QPoint(slider()->width() / 2, slider()->height() / 2));
    const int pressedAt = slider()->value();
    const QString shown = currentTime();
    dialog->onPlaybackTimelinePosition(900000);
    EXPECT_EQ(slider()->value(), pressedAt) << "ignored after the press";
    EXPECT_EQ(currentTime(), shown);

    // Play, then stop again: the press no longer holds the notices back.
    QPushButton* play = dialog->findChild<QPushButton*>(QStringLiteral("btn_transparent"));
    clickAsUser(play);
    clickAsUser(play);
    dialog->onPlaybackTimelinePosition(700000);
    EXPECT_EQ(slider()->value(), 700);
    dialog->onPlaybackEOF();
    EXPECT_EQ(slider()->value(), 1000);
    EXPECT_EQ(currentTime(), QStringLiteral("00:00:01"));
    // A notice at the end itself ends as the end does.
    dialog->onPlaybackTimelinePosition(300000);
    dialog->onPlaybackTimelinePosition(1000000);
    EXPECT_EQ(slider()->value(), 1000);
    EXPECT_EQ(currentTime(), QStringLiteral("00:00:01"));
    saveScreenshot(dialog, QStringLiteral("played"));
}

// The frameless dialog moves with a drag on its ground; a press on its very edge does not drag.
TEST_F(CTNTemplateExportDialogTest, DraggingTheGroundMovesTheWindowButNotFromItsEdge)
{
    draft(1, {});
    CTNTemplateExportDialog* dialog = openDialog();
    const QPoint start = dialog->pos();
    dragAsUser(dialog, QPoint(0, 30), QPoint(40, 25));
    EXPECT_EQ(dialog->pos(), start);
    dragAsUser(dialog, QPoint(30, 30), QPoint(40, 25));
    EXPECT_TRUE(VxPumpUntil([&] { return dialog->pos() == start + QPoint(40, 25); })) << dialog->pos().x();
}

TEST_F(CTNTemplateExportDialogTest, TheResetGivesTheExportItsIdAndFolderName)
{
    CTNTemplateExportDialog dialog(nullptr, QString());
    EXPECT_FALSE(QUuid(dialog.projectUuid()).isNull());
    EXPECT_EQ(dialog.folderName().size(), int(QStringLiteral("yyyy-MM-dd-hh-mm-ss").size()));
    dialog.resetForExport(QStringLiteral("1b4e28ba-2fa1-11d2-883f-0016d3cca427"));
    EXPECT_EQ(dialog.projectUuid(), QStringLiteral("1b4e28ba-2fa1-11d2-883f-0016d3cca427"));
}

// What the opener hands over stays for the export; a refused export closes the waiting dialog it
// was given, which then goes, so that nothing waits for an export that never ran. An export with
// nothing to upload closes the waiting dialog it made itself.
TEST_F(CTNTemplateExportDialogTest, ARefusedExportClosesTheWaitingDialogItWasGiven)
{
    CTNTemplateExportDialog dialog(&window, QString());
    QPointer<CTNExportTemplateWaitingDlg> waiting = new CTNExportTemplateWaitingDlg(&window);
    QSignalSpy rejected(waiting.data(), &QDialog::rejected);
    dialog.setWaitingDialog(waiting);
    dialog.setUploadTime(1766195100123);
    dialog.setProjectName(QStringLiteral("Holiday"));
    dialog.setExportInfo(SExportInfo { QStringLiteral("Holiday"), 1080, QStringLiteral("mov") });
    EXPECT_EQ(dialog.waitingDialog(), waiting.data());
    EXPECT_EQ(dialog.uploadTime(), 1766195100123);
    EXPECT_EQ(dialog.projectName(), QStringLiteral("Holiday"));
    EXPECT_EQ(dialog.exportInfo().resolution, 1080);

    dialog.setExportMode(CTNTemplateExportDialog::ServerRender);
    EXPECT_FALSE(dialog.compileTimelineForPublic());
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return waiting.isNull(); }, 2000));
    EXPECT_EQ(dialog.waitingDialog(), nullptr);
    EXPECT_TRUE(dialog.exportDraftForPublic()) << "a draft without footage has nothing to upload";
    ASSERT_TRUE(dialog.waitingDialog());
    EXPECT_FALSE(dialog.waitingDialog()->isVisible());
}

// The upload task reaches the export through its listener: the finish and the request for the
// project package come back as the dialog's own signals.
TEST_F(CTNTemplateExportDialogTest, TheUploadTasksNoticesBecomeTheDialogsSignals)
{
    CTNTemplateExportDialog dialog(&window, QString());
    ITNUploadTaskListener* listener = &dialog;
    EXPECT_EQ(listener->listenerObject(), &dialog);
    QSignalSpy finished(&dialog, qOverload<QString, bool>(&CTNTemplateExportDialog::finishTask));
    QSignalSpy requested(&dialog, &CTNTemplateExportDialog::beginExportAndGenerateProject);
    listener->uploadTaskFinished(QStringLiteral("upload failed"), true);
    listener->projectPackageRequested();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toString(), QStringLiteral("upload failed"));
    EXPECT_TRUE(finished.at(0).at(1).toBool());
    EXPECT_EQ(requested.count(), 1);
}

} // namespace
