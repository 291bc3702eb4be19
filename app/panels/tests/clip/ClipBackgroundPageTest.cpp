// The clip panel's Background sub-page: a pressed colour, blur or picture is one step on the clip,
// "null" clears it, the lists show what the clip holds, and Apply gives it to every other clip.
#include "ClipEditPanelTesting.h"

#include "CTNSDKCommonInterface.h"
#include "CTNVideoTrack.h"

#include <QDir>
#include <QListWidget>

namespace {

// Chooses a background type with the keyboard, presses a tile in that type's list, and compares
// the clip's four background values and the highlighted rows with what is expected. The clip under
// edit is on the overlay row, so every clip mainClips returns is one of the "other" clips Apply
// must change. Tests that write to the model directly call select afterwards, since the panel
// reads the clip on selection. The fixture's SetUp opens the sub-page and selects again before any
// step is counted.
class ClipBackgroundPageTest : public CTNClipEditPanelTest {
protected:
    void SetUp() override
    {
        CTNClipEditPanelTest::SetUp();
        control<QPushButton>("btn_FrameBackgound")->click();
        // Every showing after the first switches the clip's ambiguous crop off, outside any step.
        select();
        ASSERT_TRUE(clip()->isDisableAmbiguousCrop());
    }
    QString background(CTNVideoClip* video) const
    {
        CTNVideoClipFilter* fx = video->getPropertyVideoFx();
        const CTNFilter::Rgba colour = fx->getColorVal("Background Color");
        // All four values go into one string, so a single comparison covers them and a failure
        // prints the whole background.
        return QStringLiteral("mode=%1 colour=%2,%3,%4,%5 blur=%6 image=%7")
            .arg(fx->getIntVal("Background Mode"))
            .arg(colour[0])
            .arg(colour[1])
            .arg(colour[2])
            .arg(colour[3])
            .arg(fx->getFloatVal("Background Blur Radius"))
            .arg(fx->getStringVal("Background Image"));
    }
    void chooseType(int index)
    {
        auto* box = control<CTNComboBox>("comboBox_backgroundType");
        box->setFocus();
        // The sign gives the key and the size the number of presses: from 3 to 1 is -2, so Up
        // twice. The box passes through the types in between, and a difference of 0 sends nothing.
        const int steps = index - box->currentIndex();
        for (int step = 0; step < std::abs(steps); ++step)
            QTest::keyClick(box, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(box->currentIndex(), index);
    }
    void press(const char* listName, int row)
    {
        auto* list = control<QListWidget>(listName);
        ASSERT_GT(list->count(), row);
        const QRect rect = list->visualItemRect(list->item(row));
        // An item view takes its mouse events on the viewport, and visualItemRect is in the
        // viewport's coordinates too.
        QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }
    // The rows whose widgets wear the highlight on their border, as the user sees them.
    QList<int> highlightedRows(const char* listName) const
    {
        auto* list = control<QListWidget>(listName);
        QList<int> rows;
        for (int row = 0; row < list->count(); ++row) {
            const QImage shown = list->itemWidget(list->item(row))->grab().toImage();
            // One pixel in from the left edge at half height lies on the border, clear of what the
            // tile shows in its middle.
            if (shown.pixelColor(1, shown.height() / 2) == QColor(0x48, 0x48, 0xD8))
                rows << row;
        }
        return rows;
    }
    QList<CTNVideoClip*> mainClips() const
    {
        QList<CTNVideoClip*> clips;
        CTNTrackWidget* rowWidget = list->trackWidgetAt(mainRow());
        for (int index = 0; index < rowWidget->getClipCount(); ++index)
            clips << qobject_cast<CTNVideoClip*>(rowWidget->getClipDataByIndex(index)->getModelClip());
        return clips;
    }
};

TEST_F(ClipBackgroundPageTest, EachChoiceIsOneStepThatUndoesExactly)
{
    // Each gesture here must come to exactly one step, though the first two both choose a type and
    // press a tile. Going to the colour or blur type therefore adds no step until a tile is
    // pressed, while going to "null" is a step by itself.
    const SGesture gestures[] = {
        { "colour",
            [&] {
                chooseType(1);
                press("listWidget_bkColor", 1);
            },
            [&] {
                // 0.803922 is 205 / 255, the second tile's grey.
                EXPECT_EQ(background(clip()), "mode=0 colour=0.803922,0.803922,0.803922,1 blur=0 image=");
                EXPECT_EQ(highlightedRows("listWidget_bkColor"), QList<int> { 1 });
                EXPECT_FALSE(saveScreenshot(host.get(), "colour").isEmpty());
            } },
        { "second blur",
            [&] {
                chooseType(2);
                press("listWidget_bkBlur", 1);
            },
            [&] {
                EXPECT_EQ(background(clip()).left(6), "mode=1");
                EXPECT_DOUBLE_EQ(transform()->getFloatVal("Background Blur Radius"), 25);
                // Choosing a blur also drops the colour list's current row, so the two lists never
                // both claim the background.
                EXPECT_EQ(control<QListWidget>("listWidget_bkColor")->currentRow(), -1);
                EXPECT_EQ(highlightedRows("listWidget_bkColor"), QList<int> {});
                EXPECT_EQ(highlightedRows("listWidget_bkBlur"), QList<int> { 1 });
                EXPECT_FALSE(saveScreenshot(host.get(), "blur").isEmpty());
            } },
        { "null clears all four", [&] { chooseType(0); },
            [&] { EXPECT_EQ(background(clip()), "mode=0 colour=0,0,0,0 blur=0 image="); } },
    };
    runThrough(gestures, std::size(gestures));
    // Nothing to clear: no step.
    chooseType(1);
    chooseType(0);
    // runThrough has undone everything by now, so the count starts from an empty history.
    EXPECT_EQ(undoSteps(), 0);
}

TEST_F(ClipBackgroundPageTest, TheListsShowWhatTheClipHolds)
{
    const struct {
        CTNFilter::Rgba colour;
        int row;
    } cases[] = { { { 0.8f, 0.8f, 0.8f, 1 }, 1 }, { { 1, 1, 1, 1 }, 0 }, { { 0.1f, 0.9f, 0.3f, 1 }, -1 } };
    for (const auto& row : cases) {
        transform()->setColorVal("Background Color", row.colour);
        select();
        EXPECT_EQ(control<CTNComboBox>("comboBox_backgroundType")->currentIndex(), 1);
        EXPECT_EQ(control<QListWidget>("listWidget_bkColor")->currentRow(), row.row) << row.colour[1];
        EXPECT_EQ(highlightedRows("listWidget_bkColor"), row.row < 0 ? QList<int> {} : QList<int> { row.row });
    }
    EXPECT_EQ(control<QListWidget>("listWidget_bkColor")->count(), 65);
    EXPECT_EQ(control<QListWidget>("listWidget_bkColor")->item(3)->data(Qt::UserRole), "#989898");
    transform()->setMenuVal("Background Mode", 1);
    transform()->setFloatVal("Background Blur Radius", 37.5);
    select();
    // The radii used here go up by 12.5 a row: 25 is row 1, 37.5 row 2 and 50 row 3.
    EXPECT_EQ(control<QListWidget>("listWidget_bkBlur")->currentRow(), 2);
    EXPECT_EQ(highlightedRows("listWidget_bkBlur"), QList<int> { 2 });
}

TEST_F(ClipBackgroundPageTest, PicturesComeFromTheDownloadFolderWhateverTheirSuffixCase)
{
    const QString folder = CTNSDKCommonInterface::getAppDataDir() + "/clipbackground/";
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* name : { "a.PNG", "b.jpg", "c.Jpeg" }) {
        QImage picture(320, 180, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // The third character picks the format: 'P' only in "a.PNG", 'J' or 'j' in the other two.
        // It is passed outright so the odd suffix case plays no part in the saving.
        ASSERT_TRUE(picture.save(folder + name, name[2] == 'P' ? "PNG" : "JPG"));
    }
    // Opening creates the file, which the list must leave out: the count below stays at 3.
    QFile(folder + "notes.txt").open(QIODevice::WriteOnly);
    // Only b.jpg is given a key, so a.PNG in row 0 is listed with empty data.
    CTNEngineManager::instance()->setBackgroundImagePath(folder + "bk1.jpg", folder + "b.jpg");
    chooseType(3);
    auto* pictures = control<QListWidget>("listWidget_bkStyle");
    ASSERT_EQ(pictures->count(), 3);
    EXPECT_EQ(pictures->item(0)->data(Qt::UserRole).toString(), "") << "a key the bridge does not know";
    press("listWidget_bkStyle", 1);
    EXPECT_EQ(transform()->getStringVal("Background Image"), folder + "b.jpg");
    EXPECT_EQ(transform()->getIntVal("Background Mode"), 2);
    select();
    EXPECT_EQ(pictures->currentRow(), 1);
    EXPECT_EQ(highlightedRows("listWidget_bkStyle"), QList<int> { 1 });
    EXPECT_FALSE(saveScreenshot(host.get(), "pictures").isEmpty());
}

TEST_F(ClipBackgroundPageTest, ApplyGivesEveryOtherMediaClipTheBackgroundInOneStep)
{
    // Gives one clip a background of its own, so undo has to restore each clip's earlier values
    // and can't pass by clearing them all.
    mainClips().at(1)->getPropertyVideoFx()->setColorVal("Background Color", { 0, 0, 1, 1 });
    QStringList before;
    for (CTNVideoClip* other : mainClips())
        before << background(other);
    chooseType(2);
    press("listWidget_bkBlur", 3);
    // Taken after the blur is pressed, so the difference below is Apply alone.
    const int steps = undoSteps();
    clickAsUser(control<QPushButton>("btn_apply"));
    for (CTNVideoClip* other : mainClips()) {
        EXPECT_EQ(other->getPropertyVideoFx()->getIntVal("Background Mode"), 1);
        EXPECT_DOUBLE_EQ(other->getPropertyVideoFx()->getFloatVal("Background Blur Radius"), 50);
    }
    EXPECT_EQ(undoSteps(), steps + 1);
    CTNCommandManager::instance()->undo();
    QStringList after;
    for (CTNVideoClip* other : mainClips())
        after << background(other);
    EXPECT_EQ(after, before);

    // A picture type with no picture chosen gives every other clip mode 2 and no file.
    CTNCommandManager::instance()->redo();
    chooseType(3);
    clickAsUser(control<QPushButton>("btn_apply"));
    for (CTNVideoClip* other : mainClips()) {
        EXPECT_EQ(other->getPropertyVideoFx()->getIntVal("Background Mode"), 2);
        EXPECT_EQ(other->getPropertyVideoFx()->getStringVal("Background Image"), "");
    }
    // Apply must leave the clips of video track 0 at mode 0. From here on this local hides the
    // fixture's background() method, and with no such track the loop checks nothing.
    CTNVideoTrack* background = timeline->getVideoTrackByIndex(0);
    for (int index = 0; background && index < background->getClipCount(); ++index)
        EXPECT_EQ(qobject_cast<CTNVideoClip*>(background->getClipByIndex(index))
                      ->getPropertyVideoFx()
                      ->getIntVal("Background Mode"),
            0);
}

} // namespace
