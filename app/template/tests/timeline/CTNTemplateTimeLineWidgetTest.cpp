// The footage row of an installed template as the user fills them: a picture goes into every
// slot of its footage, a video asked for backwards is reversed first, a trim from the clip monitor
// trims the slot's clip, and the needle follows clicks and the caption being edited.
#include "CTNTemplateTimeLineWidget.h"
#include "BridgeTesting.h"
#include "CEnvironmentGuard.h"
#include "CTNReminderWidget.h"
#include "CTNTemplateCaptionEdit.h"
#include "CTNTemplateClipHolderItem.h"
#include "CTNTemplateClipInfo.h"
#include "CTNTemplateRuler.h"
#include "CTNTemplateWidgetManager.h"
#include "CTNTimeline.h"
#include "STNAssetItemInfo.h"
#include "STNClipPlayerInfo.h"
#include "TNModalAnswer.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNTemplateRulerScale.h"
#include "TNUserInput.h"
#include "VxAssetPackageType.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

const QString kSlotsTemplateId = QStringLiteral("5A1B2C3D-0000-4E5F-8A9B-000000000127");

// Four slots: "main" twice around a locked picture, and "back", which plays backwards; one caption
// that starts 1.5 ms in.
QString writeSlotsTemplate(const QString& folder)
{
    const std::string xml
        = "<template><timeline width='640' height='360' fps='25/1'><videoTracks><videoTrack><videos>"
          "<video source='main' inPoint='0' outPoint='500000' trimIn='0' trimOut='500000'/>"
          "<video source='back' inPoint='500000' outPoint='1000000' trimIn='0' trimOut='500000' needReverse='true'/>"
          "<video source='logo' inPoint='1000000' outPoint='1500000' trimIn='0' trimOut='500000'/>"
          "<video source='main' inPoint='1500000' outPoint='2000000' trimIn='0' trimOut='500000'/>"
          "</videos></videoTrack></videoTracks><captions>"
          "<caption defType='style' text='Title' inPoint='1500' duration='1000000' zValue='1'/>"
          "</captions></timeline><footages><footage id='main' name='main.mp4'/>"
          "<footage id='back' name='back.mp4'/>"
          "<footage id='logo' name='logo.png' type='image' canReplace='false'/></footages></template>";
    return writePackage(folder, kSlotsTemplateId, VxAssetTypeTemplate, "",
        { { "template.xml", xml }, { "logo.png", solidPng(Qt::red) } });
}

// Ten footages of half a second each, one slot apiece: wider than the view.
const QString kRowTemplateId = QStringLiteral("5A1B2C3D-0000-4E5F-8A9B-000000001127");

QString writeRowTemplate(const QString& folder)
{
    std::string videos;
    std::string footages;
    for (int i = 0; i < 10; ++i) {
        const std::string id = "f" + std::to_string(i);
        const std::string in = std::to_string(i * 500000);
        const std::string out = std::to_string((i + 1) * 500000);
        videos
            += "<video source='" + id + "' inPoint='" + in + "' outPoint='" + out + "' trimIn='0' trimOut='500000'/>";
        footages += "<footage id='" + id + "' name='" + id + ".mp4'/>";
    }
    const std::string xml = "<template><timeline width='640' height='360' fps='25/1'><videoTracks><videoTrack><videos>"
        + videos + "</videos></videoTrack></videoTracks></timeline><footages>" + footages + "</footages></template>";
    return writePackage(folder, kRowTemplateId, VxAssetTypeTemplate, "", { { "template.xml", xml } });
}

STNAssetItemInfo asset(TNItemType type, const QString& path, std::int64_t durationUs)
{
    STNAssetItemInfo info;
    info.type = type;
    info.filePath = path;
    info.duration = durationUs;
    return info;
}

class TemplateTimeLineWidgetTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        qRegisterMetaType<int64_t>("int64_t");
        look.emplace();
        ASSERT_EQ(installTemplateAndWait(*bridge(), writeSlotsTemplate(downloads.path())), kSlotsTemplateId);
        ASSERT_TRUE(bridge()->createTemplateTimeline(kSlotsTemplateId, 0));
        // What the edit panel does with an accepted asset: its preview timeline, whose first frame
        // becomes the slot's cover.
        QObject::connect(CTNTemplateWidgetManager::instance(), &CTNTemplateWidgetManager::signal_loadClipPreview,
            [this](STNAssetItemInfo* info) { bridge()->createPreviewTimeline(*info); });
        widget.emplace();
        widget->resize(760, 300);
        // From the build on: the first slot is chosen a moment after it, whatever runs meanwhile.
        chosen.emplace(CTNTemplateWidgetManager::instance(), &CTNTemplateWidgetManager::signal_curClipHolderDuration);
        widget->buildSlots(kSlotsTemplateId);
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&*widget));
    }

    void TearDown() override
    {
        chosen.reset();
        widget.reset();
        CTNTemplateWidgetManager::destroyInstance();
        bridge()->releasePreviewTimeline();
        bridge()->releaseTemplateTimeline();
        look.reset();
        BridgeTest::TearDown();
    }

    QList<CTNTemplateClipHolderItem*> tiles() const
    {
        QList<CTNTemplateClipHolderItem*> found = widget->findChildren<CTNTemplateClipHolderItem*>();
        std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->slotIndex() < b->slotIndex(); });
        return found;
    }

    // The first slot is clicked once the row is shown.
    void waitForFirstSlot()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return widget->currentItem() == tiles().value(0); }));
    }

    QString picture() const
    {
        const QString path = downloads.filePath(QStringLiteral("green.png"));
        QFile file(path);
        const std::string png = solidPng(Qt::darkGreen);
        if (file.open(QIODevice::WriteOnly))
            file.write(png.data(), qint64(png.size()));
        return path;
    }

    QString video(const char* name, int frames) const
    {
        const QString path = downloads.filePath(QLatin1String(name));
        return writeQuarterClip(path, frames) ? path : QString();
    }

    std::optional<TNProgramLook> look;
    QTemporaryDir downloads;
    std::optional<CTNTemplateTimeLineWidget> widget;
    std::optional<QSignalSpy> chosen;
};

TEST_F(TemplateTimeLineWidgetTest, SlotsAreNumberedWithTheLockedOneAndTheFirstFreeOneIsChosen)
{
    QSignalSpy& chosen = *this->chosen;
    const QList<CTNTemplateClipHolderItem*> row = tiles();
    ASSERT_EQ(row.size(), 4);
    EXPECT_TRUE(row[2]->isLocked());
    EXPECT_EQ(row[1]->footageId(), QStringLiteral("back"));
    EXPECT_EQ(row[3]->slotIndex(), 4);
    EXPECT_EQ(row[0]->holderDuration(), 500);
    EXPECT_FALSE(widget->allFootagesFilled());
    waitForFirstSlot();
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0].at(0).toLongLong(), 500);
    EXPECT_EQ(widget->currentSlotDuration(), 500);

    // A locked slot is not chosen by a click.
    clickAsUser(row[2]);
    EXPECT_EQ(widget->currentItem(), row[0]);
    clickAsUser(row[3]);
    EXPECT_EQ(widget->currentItem(), row[3]);
    EXPECT_EQ(widget->currentTime(), 1500);
    EXPECT_EQ(chosen.count(), 2);

    const QList<CTNTemplateCaptionEdit*> editors = widget->findChildren<CTNTemplateCaptionEdit*>();
    ASSERT_EQ(editors.size(), 1);
    saveScreenshot(&*widget, "built");
}

TEST_F(TemplateTimeLineWidgetTest, APictureFillsEverySlotOfItsFootageAndAShortVideoIsRefused)
{
    waitForFirstSlot();
    const QList<CTNTemplateClipHolderItem*> row = tiles();
    // 0.2 s of video for a 0.5-s slot.
    const STNAssetItemInfo tooShort = asset(ITEM_VIDEO, video("short.mp4", 5), 200000);
    QStringList said;
    answerNextModal([this, &said](QWidget* modal) {
        for (const QLabel* label : modal->findChildren<QLabel*>())
            said.append(label->text());
        saveScreenshot(screenWith({ &*widget, modal }), "too-short");
        auto* ok = modal->findChild<QPushButton*>(QStringLiteral("btn_msg_ok"));
        ASSERT_NE(ok, nullptr);
        clickAsUser(ok);
    });
    widget->fillCurrentSlot(&tooShort);
    EXPECT_TRUE(said.contains(QStringLiteral("asset duration less than footage duration")))
        << said.join('|').toStdString();
    EXPECT_FALSE(row[0]->isFilled());
    EXPECT_TRUE(row[0]->filePath().isEmpty());
    EXPECT_EQ(widget->currentItem(), row[0]);

    QSignalSpy used(&*widget, &CTNTemplateTimeLineWidget::signalAssetRefCountChanged);
    const STNAssetItemInfo green = asset(ITEM_IMAGE, picture(), 0);
    widget->fillCurrentSlot(&green);
    EXPECT_TRUE(row[0]->isFilled());
    EXPECT_TRUE(row[3]->isFilled());
    EXPECT_EQ(row[3]->filePath(), green.filePath);
    EXPECT_FALSE(row[1]->isFilled());
    // The next empty slot is chosen.
    EXPECT_EQ(widget->currentItem(), row[1]);
    EXPECT_FALSE(widget->allFootagesFilled());
    ASSERT_EQ(used.count(), 1);
    EXPECT_EQ(used[0].at(0).toStringList(), QStringList { green.filePath });
    saveScreenshot(&*widget, "picture-filled");
}

// The slot of "back" gets the reversed copy of the video; once every free slot is filled the
// template can be exported.
TEST_F(TemplateTimeLineWidgetTest, AVideoAskedForBackwardsFillsItsSlotReversed)
{
    waitForFirstSlot();
    const STNAssetItemInfo second = asset(ITEM_VIDEO, video("second.mp4", 25), 1000000);
    const STNAssetItemInfo green = asset(ITEM_IMAGE, picture(), 0);
    widget->fillCurrentSlot(&green);
    const QList<CTNTemplateClipHolderItem*> row = tiles();
    ASSERT_EQ(widget->currentItem(), row[1]);
    QSignalSpy used(&*widget, &CTNTemplateTimeLineWidget::signalAssetRefCountChanged);
    widget->fillCurrentSlot(&second);
    ASSERT_TRUE(row[1]->isFilled());
    const QString reversed = row[1]->filePath();
    EXPECT_NE(reversed, second.filePath);
    EXPECT_TRUE(reversed.startsWith(CTNEngineManager::getTemplateExportDir() + QStringLiteral("/reverseFile/")));
    EXPECT_TRUE(QFile::exists(reversed));
    // The asset page marks the file the user picked as added, as for a fill that goes forwards.
    ASSERT_FALSE(used.isEmpty());
    EXPECT_EQ(used.last().at(0).toStringList(), (QStringList { green.filePath, second.filePath }));
    EXPECT_TRUE(used.last().at(1).toBool());
    EXPECT_TRUE(widget->allFootagesFilled());
    // The video's sound can be set; the picture's cannot.
    EXPECT_TRUE(widget->findChild<QSpinBox*>(QStringLiteral("spinBox_volum"))->isEnabled());
    saveScreenshot(&*widget, "reversed");
}

// A conversion that fails closes its dialog and says so; the slot stays empty for another try.
TEST_F(TemplateTimeLineWidgetTest, AFailedReversalLeavesTheSlotAsItWas)
{
    waitForFirstSlot();
    // The backward pass keeps its segments in the cache, which cannot be made under a file.
    const QString blocked = downloads.filePath(QStringLiteral("cache-is-a-file"));
    QFile(blocked).open(QIODevice::WriteOnly);
    CEnvironmentGuard environment;
    environment.set("XDG_CACHE_HOME", QFile::encodeName(blocked).toStdString());
    clickAsUser(tiles()[1]);
    const STNAssetItemInfo second = asset(ITEM_VIDEO, video("second.mp4", 25), 1000000);
    widget->fillCurrentSlot(&second);
    CTNTemplateClipHolderItem* slot = tiles()[1];
    EXPECT_FALSE(slot->isFilled());
    EXPECT_TRUE(slot->filePath().isEmpty());
    EXPECT_EQ(widget->currentItem(), slot);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(widget->findChildren<CTNReminderWidget*>().size(), 1);
    saveScreenshot(&*widget, "reverse-failed");
}

// The panel may close while the conversion's reports come from the convertor's threads: nothing
// reaches the widget after it has gone.
TEST_F(TemplateTimeLineWidgetTest, AWidgetClosedWhileItsReversalRunsGetsNothing)
{
    waitForFirstSlot();
    clickAsUser(tiles()[1]);
    const STNAssetItemInfo second = asset(ITEM_VIDEO, video("second.mp4", 25), 1000000);
    answerNextModal([this](QWidget*) { widget.reset(); });
    widget->fillCurrentSlot(&second);
    EXPECT_FALSE(widget.has_value());
    // Whatever the convertor still reports finds no one.
    QTest::qWait(300);
}

TEST_F(TemplateTimeLineWidgetTest, ATrimFromTheClipMonitorTrimsTheSlotsClip)
{
    waitForFirstSlot();
    const STNAssetItemInfo second = asset(ITEM_VIDEO, video("second.mp4", 25), 1000000);
    widget->fillCurrentSlot(&second);
    CTNTemplateClipHolderItem* slot = tiles()[0];
    ASSERT_TRUE(slot->isFilled());
    clickAsUser(slot);
    emit CTNTemplateWidgetManager::instance()->signal_clipTrimFinished(400, 12);
    EXPECT_EQ(slot->trimIn(), 400);
    EXPECT_EQ(slot->scrollValue(), 12);
    ASSERT_NE(slot->clipInfo(), nullptr);
    EXPECT_EQ(slot->clipInfo()->getClipDuration(), 500000);

    // The slot's volume goes to its clip.
    auto* volume = widget->findChild<QSpinBox*>(QStringLiteral("spinBox_volum"));
    ASSERT_TRUE(volume->isEnabled());
    volume->setValue(150);
    EXPECT_FLOAT_EQ(slot->clipInfo()->getVolumeGain(), 1.5f);
}

TEST_F(TemplateTimeLineWidgetTest, TheNeedleFollowsClicksAboveTheRulerAndTheCaptionBeingEdited)
{
    waitForFirstSlot();
    QSignalSpy shown(CTNTemplateWidgetManager::instance(), &CTNTemplateWidgetManager::signal_updatePlayerCurTime);
    auto* ruler = widget->findChild<CTNTemplateRuler*>(QStringLiteral("ruler"));
    QWidget* strip = widget->findChild<QWidget*>(QStringLiteral("widget_3"));
    clickAsUser(strip, QPoint(300, 10));
    const std::int64_t clicked = ruler->positionToTime(strip->mapToGlobal(QPoint(300, 0)).x());
    EXPECT_EQ(widget->currentTime(), clicked);
    EXPECT_GT(clicked, 0);
    ASSERT_GE(shown.count(), 1);
    EXPECT_EQ(shown.last().at(1).toLongLong(), clicked * 1000);

    // The caption starts 1.5 ms in: the needle goes to the next whole millisecond.
    clickAsUser(widget->findChild<CTNTemplateCaptionEdit*>()->findChild<QWidget*>(QStringLiteral("textEdit_template")));
    EXPECT_EQ(widget->currentTime(), 2);

    // Dragged, the needle takes the time under its line; placed again at that whole millisecond, it
    // may land a pixel short of the cursor.
    QWidget* needle = widget->findChild<QWidget*>(QStringLiteral("CTNTemplateNeedle"));
    ASSERT_NE(needle, nullptr);
    QSignalSpy stops(needle, SIGNAL(needleMoveStop()));
    const int before = needle->x();
    dragAsUser(needle, QPoint(5, 20), QPoint(120, 0));
    EXPECT_NEAR(needle->x(), before + 120, 1);
    EXPECT_EQ(widget->currentTime(), ruler->positionToTime(needle->mapToGlobal(QPoint(5, 0)).x()));
    EXPECT_EQ(stops.count(), 1);

    // Playback moves the needle without a seek of its own.
    shown.clear();
    emit CTNTemplateWidgetManager::instance()->signal_updateNeedlePosByTime(1000);
    EXPECT_EQ(widget->currentTime(), 1000);
    EXPECT_EQ(shown.count(), 0);
}

// The slot chosen after a fill is brought into view: from the right it ends at the view's edge.
TEST_F(TemplateTimeLineWidgetTest, TheNextSlotToFillScrollsIntoView)
{
    widget.reset();
    bridge()->releaseTemplateTimeline();
    ASSERT_EQ(installTemplateAndWait(*bridge(), writeRowTemplate(downloads.path())), kRowTemplateId);
    ASSERT_TRUE(bridge()->createTemplateTimeline(kRowTemplateId, 0));
    widget.emplace();
    widget->resize(760, 300);
    widget->buildSlots(kRowTemplateId);
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*widget));
    waitForFirstSlot();
    QWidget* view = widget->findChild<QScrollArea*>(QStringLiteral("scrollArea_timeline"))->viewport();
    const STNAssetItemInfo green = asset(ITEM_IMAGE, picture(), 0);
    for (int filled = 0; filled < 5; ++filled)
        widget->fillCurrentSlot(&green);
    CTNTemplateClipHolderItem* next = tiles()[5];
    ASSERT_EQ(widget->currentItem(), next);
    const QRect inView(next->mapTo(view, QPoint(0, 0)), next->size());
    EXPECT_EQ(inView.right() + 1, view->width());
    saveScreenshot(&*widget, "scrolled");

    // Scrolled to the end, the last slot shows whole.
    QScrollBar* bar = widget->findChild<QScrollArea*>(QStringLiteral("scrollArea_timeline"))->horizontalScrollBar();
    bar->setValue(bar->maximum());
    CTNTemplateClipHolderItem* last = tiles()[9];
    EXPECT_LE(last->mapTo(view, QPoint(last->width(), 0)).x(), view->width());
}

TEST(TemplateRulerScaleTest, TheLargestStepWithTicksEightyToTwoHundredThirtyNinePixelsApartWins)
{
    const struct {
        int width;
        std::int64_t durationMs;
        int frames;
        int pixels;
    } cases[] = {
        { 1000, 60000, 300, 167 },
        { 1000, 2000, 10, 167 },
        { 1000, 10000, 60, 200 },
        { 800, 3600000, 18000, 133 },
        // Nothing fits: the smallest step's spacing stays, and the scale as it was.
        { 1000, 100, 10, 3333 },
    };
    for (const auto& c : cases) {
        const STNTemplateRulerScale scale = TNTemplateRulerScale(c.width, c.durationMs);
        EXPECT_EQ(scale.framesPerTick, c.frames) << c.width << " over " << c.durationMs;
        EXPECT_EQ(scale.pixelsPerTick, c.pixels) << c.width << " over " << c.durationMs;
    }
    EXPECT_NEAR(TNTemplateRulerScale(1000, 60000).pixelsPerMs, 167.0 / 300 / 33.333333333333336, 1e-12);
    EXPECT_EQ(TNTemplateRulerScale(1000, 100).pixelsPerMs, 10.0);
    EXPECT_EQ(TNTemplateRulerScale(1000, 0).pixelsPerMs, 0.0);
}

} // namespace
