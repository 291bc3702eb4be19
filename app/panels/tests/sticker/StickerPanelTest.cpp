// The sticker panel over a sticker of a real timeline: rotation, zoom, position and the mirror
// driven as a user drives them, an in animation applied and taken off again, each one undo step
// that gives the sticker back exactly; a package that does not install changes nothing.
#include "BridgeTesting.h"
#include "CTNBaseItem.h"
#include "CTNClipData.h"
#include "CTNCommandManager.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNIntSlider.h"
#include "CTNSpinBox.h"
#include "CTNStickerEditPanel.h"
#include "CTNTimeline.h"
#include "CTNTimelineSticker.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CVxStreamingContext.h"
#include "ITNBrowserLists.h"
#include "ModelTesting.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "TimelineEditorTesting.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <optional>

namespace {

class StickerPanelTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        look.emplace();
        ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
        ASSERT_TRUE(installStickerAndCompoundCaption(*CVxStreamingContext::getInstance(), soundPath()));
        ASSERT_TRUE(installStickerInAnimation(*CVxStreamingContext::getInstance()));
        sticker = timeline->addAnimatedSticker(500000, 3500000, kTestStickerId, false, false, QString());
        ASSERT_NE(sticker, nullptr);
        putItemInNewRow(CTNTrackWidget::kStickerRow, STNClipViewFields::kSticker, *sticker);
        list->renumberRows();
        CTNCommandManager::instance()->clear();
        CTNTimelineWidgetManager::getInstance()->clearSelection();
        CTNTimelineWidgetManager::getInstance()->addSelectedClipData(view());
        CTNEditPanelWidgetManager::getInstance()->setObjectStart(sticker->getInPoint());
        panel.resize(400, 420);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        panel.setSticker(sticker);
    }
    void TearDown() override
    {
        CTNTimelineWidgetManager::getInstance()->clearSelection();
        CTNEditPanelWidgetManager::getInstance()->setObjectStart(-1);
        look.reset();
        TimelineEditorTest::TearDown();
    }
    CTNClipData* view() const
    {
        for (int row = 0; row < list->rowCount(); ++row) {
            CTNTrackWidget* widget = list->trackWidgetAt(row);
            for (int index = 0; widget && index < widget->getClipCount(); ++index) {
                CTNClipData* shown = widget->getClipDataByIndex(index);
                if (!shown->modelObjects.isEmpty() && shown->modelObjects.first() == sticker)
                    return shown;
            }
        }
        return nullptr;
    }
    template <typename Widget> Widget* child(const char* name) const
    {
        auto* widget = panel.findChild<Widget*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString stickerState() const
    {
        STNCopyData snapshot;
        EXPECT_TRUE(list->copy(view()->ownerTrack.data(), *view(), &snapshot));
        return QStringLiteral("rot=%1 scale=%2 pos=%3,%4 flip=%5 in=%6/%7 loop=%8\n")
                   .arg(sticker->getRotationZ())
                   .arg(sticker->getScale())
                   .arg(sticker->getTranslation().x)
                   .arg(sticker->getTranslation().y)
                   .arg(sticker->isHorizontalFlip())
                   .arg(sticker->getInAnimationId())
                   .arg(sticker->getInAnimationDuration())
                   .arg(sticker->getPeriodAnimationId())
            + QString::fromUtf8(snapshot.xml);
    }
    void dragSlider(const char* name, double from, double to)
    {
        auto* slider = child<CTNIntSlider>(name)->findChild<QSlider*>();
        ASSERT_NE(slider, nullptr);
        const int y = slider->height() / 2;
        const QPoint start(int(slider->width() * from), y);
        dragAsUser(slider, start, QPoint(int(slider->width() * to), y) - start);
    }
    // A tile of the in animations: the package of the id, "none" without one.
    CTNBaseItem* inTile(const QString& id)
    {
        auto* list = child<QWidget>("pageAnimation_In")->findChild<QListWidget*>();
        EXPECT_NE(list, nullptr);
        STNAssetItemInfo info;
        info.type = id.isEmpty() ? ITEM_OPTION : ITEM_ANIMATION;
        info.fileName = id.isEmpty() ? QStringLiteral("none") : id.left(4);
        info.filePath = id.isEmpty() ? QString() : writeMaterialPackage(folder.path(), id, 17);
        CTNBaseItem* tile = browserLists()->addIconItem(list, QSize(65, 85), info, true, false);
        QListWidgetItem* item = list->item(list->count() - 1);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return tile->isVisible() && tile->geometry() == list->visualItemRect(item); }));
        return tile;
    }
    void showAnimations()
    {
        for (QToolButton* tab : panel.findChildren<QToolButton*>())
            if (tab->text() == "Animation")
                clickAsUser(tab);
    }

    std::optional<TNProgramLook> look;
    QTemporaryDir folder;
    CTNTimelineSticker* sticker = nullptr;
    CTNStickerEditPanel panel;
};

TEST_F(StickerPanelTest, EachGestureIsOneStepThatGivesTheStickerBackExactly)
{
    QList<int> operations;
    QObject::connect(&panel, &CTNStickerEditPanel::signalStickerChange, &panel,
        [&operations](CTNTimelineSticker*, int op) { operations << op; });
    QSignalSpy animations(&panel, &CTNStickerEditPanel::signalStickterAnimationChange);
    EXPECT_FALSE(saveScreenshot(&panel, "transform").isEmpty());
    const struct {
        const char* what;
        std::function<void()> act;
        std::function<void()> check;
    } gestures[] = {
        { "rotated", [&] { dragSlider("slider_StickerRotate", 0.0, 0.25); },
            [&] {
                EXPECT_NEAR(sticker->getRotationZ(), 90, 2);
                EXPECT_EQ(operations.last(), 14);
            } },
        { "zoomed", [&] { dragSlider("slider_StickerZoom", 0.2, 0.5); },
            [&] {
                EXPECT_GT(sticker->getScale(), 2.0f);
                EXPECT_EQ(operations.last(), 16);
            } },
        { "flipped", [&] { clickAsUser(child<QPushButton>("btn_stickerreverse")); },
            [&] {
                EXPECT_TRUE(sticker->isHorizontalFlip());
                EXPECT_EQ(operations.last(), 0);
            } },
        { "typed position",
            [&] {
                auto* box = child<CTNSpinBox>("spinbox_Y");
                QTest::mouseClick(box->findChild<QLineEdit*>(), Qt::LeftButton);
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, "-40");
                QTest::keyClick(box, Qt::Key_Return);
            },
            [&] {
                EXPECT_FLOAT_EQ(sticker->getTranslation().y, -40);
                EXPECT_EQ(operations.last(), 15);
            } },
        { "in animation",
            [&] {
                showAnimations();
                clickAsUser(inTile(QLatin1String(kTestStickerInAnimationId)));
            },
            [&] {
                EXPECT_EQ(sticker->getInAnimationId().toUpper(), QLatin1String(kTestStickerInAnimationId));
                EXPECT_TRUE(child<QWidget>("widget_animationTime")->isVisible());
                ASSERT_FALSE(animations.isEmpty());
                EXPECT_EQ(animations.last().at(1).toInt(), 8);
                EXPECT_FALSE(saveScreenshot(&panel, "in-animation").isEmpty());
            } },
        { "none", [&] { clickAsUser(inTile(QString())); },
            [&] {
                EXPECT_TRUE(sticker->getInAnimationId().isEmpty());
                EXPECT_FALSE(child<QWidget>("widget_animationTime")->isVisible());
            } },
    };
    for (const auto& gesture : gestures) {
        SCOPED_TRACE(gesture.what);
        const QString before = stickerState();
        gesture.act();
        gesture.check();
        const QString after = stickerState();
        ASSERT_NE(after.toStdString(), before.toStdString());
        CTNCommandManager::instance()->undo();
        EXPECT_EQ(stickerState().toStdString(), before.toStdString());
        CTNCommandManager::instance()->redo();
        EXPECT_EQ(stickerState().toStdString(), after.toStdString());
        panel.setSticker(sticker);
    }
    int steps = 0;
    while (CTNCommandManager::instance()->canUndo()) {
        CTNCommandManager::instance()->undo();
        ++steps;
    }
    EXPECT_EQ(steps, int(std::size(gestures)));
}

TEST_F(StickerPanelTest, APackageThatDoesNotInstallChangesNothing)
{
    showAnimations();
    const QString before = stickerState();
    auto* list = child<QWidget>("pageAnimation_In")->findChild<QListWidget*>();
    STNAssetItemInfo info;
    info.type = ITEM_ANIMATION;
    info.fileName = QStringLiteral("gone");
    info.filePath = folder.filePath(QStringLiteral("missing.pkg"));
    CTNBaseItem* tile = browserLists()->addIconItem(list, QSize(65, 85), info, true, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tile->isVisible(); }));
    clickAsUser(tile);
    EXPECT_EQ(stickerState(), before);
    EXPECT_FALSE(CTNCommandManager::instance()->canUndo());
}

TEST_F(StickerPanelTest, AShownRotationIsTheStickersOwnAngleAndTheSoundToggleRecordsNothing)
{
    sticker->setRotationZ(-30);
    panel.setSticker(sticker);
    EXPECT_EQ(child<CTNIntSlider>("slider_StickerRotate")->value(), 330);
    sticker->setRotationZ(30);
    panel.updateTransformFromKeyframes();
    EXPECT_EQ(child<CTNIntSlider>("slider_StickerRotate")->value(), 30);
    EXPECT_EQ(child<QWidget>("btn_stickervoice")->isVisible(), sticker->hasAudio());
    if (sticker->hasAudio()) {
        clickAsUser(child<QWidget>("btn_stickervoice"));
        EXPECT_FALSE(CTNCommandManager::instance()->canUndo());
    }
}

} // namespace
