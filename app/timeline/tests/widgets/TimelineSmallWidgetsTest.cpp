// The cursor button and its menu, the zoom slider's painting, the drop marker, the drag images and
// the dashed frame, as a user sees and uses them.
#include "CTNClipData.h"
#include "CTNCursorComboBox.h"
#include "CTNDashedBorderWidget.h"
#include "CTNRubberBand.h"
#include "CTNRubberWidget.h"
#include "CTNRulerSlider.h"
#include "CTNTimelineWidgetManager.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "TimelineEditorTesting.h"

#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Each test parents its widgets to the one dark window, drives them by mouse or by direct calls,
// and judges them by signal spies, sizes and the exact colour of grabbed pixels. The window owns
// the widgets made with new, and they are deleted with the fixture, after TearDown has already
// destroyed the shared timeline state.
class TimelineSmallWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The scale lives in a singleton that outlasts a test, so it is dropped before and after
        // each one; a scale left by an earlier test would change the widths expected here.
        CTNTimelineWidgetManager::destroyInstance();
        window.setGeometry(50, 50, 420, 200);
        QPalette dark = window.palette();
        dark.setColor(QPalette::Window, QColor(0x27, 0x27, 0x2a));
        window.setPalette(dark);
        window.setAutoFillBackground(true);
    }
    void TearDown() override { CTNTimelineWidgetManager::destroyInstance(); }
    void showWindow()
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Counts exact matches only, so pixels blended at an antialiased edge are left out. The colour
    // read from a pixel is taken as opaque, whatever its alpha.
    static int countPixels(const QImage& picture, QColor colour)
    {
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                count += QColor(picture.pixel(x, y)) == colour;
        return count;
    }

    QWidget window;
};

TEST_F(TimelineSmallWidgetsTest, TheCursorButtonOffersTheOtherModeAndGreysItsText)
{
    auto* button = new CTNCursorComboBox(&window);
    button->setGeometry(20, 20, 110, 28);
    showWindow();
    QSignalSpy chosen(button, &CTNCursorComboBox::currentIndexChanged);
    auto* menu = button->findChild<QMenu*>(QStringLiteral("BCMenu"));
    ASSERT_NE(menu, nullptr);
    QWidget* top = menu->findChild<QWidget*>(QStringLiteral("item_action_top"));
    QWidget* bottom = menu->findChild<QWidget*>(QStringLiteral("item_action_bottom"));
    ASSERT_TRUE(top && bottom);
    EXPECT_EQ(button->currentIndex(), 0);
    EXPECT_FALSE(top->isEnabled());
    EXPECT_TRUE(bottom->isEnabled());

    // The menu opens on the press; the user picks the trim entry in it.
    QImage opened;
    // Armed before the click, so the pick happens while the menu is open whether or not the click
    // returns first. The picture is taken before the pick, because the pick closes the menu.
    QTimer::singleShot(200, menu, [&] {
        opened = menu->grab().toImage();
        QTest::mouseClick(bottom, Qt::LeftButton, Qt::NoModifier, bottom->rect().center());
    });
    clickAsUser(button);
    QTRY_VERIFY(!menu->isVisible());
    EXPECT_FALSE(opened.isNull());
    saveScreenshot(opened, QStringLiteral("menu"));
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 1);
    EXPECT_EQ(button->currentIndex(), 1);
    EXPECT_TRUE(top->isEnabled());
    EXPECT_FALSE(bottom->isEnabled());

    // The greyed entry cannot be picked; a trigger that names the current mode says nothing.
    QTest::mouseClick(bottom, Qt::LeftButton);
    menu->actions().at(1)->trigger();
    // Still the one signal of the first pick, after two more attempts at the mode already chosen.
    EXPECT_EQ(chosen.size(), 1);

    // The text is found as the second label under the button, so a label added ahead of it would
    // change what is checked here.
    auto* text = button->findChildren<QLabel*>().at(1);
    button->setEnabled(false);
    EXPECT_TRUE(text->styleSheet().contains("rgb(109, 109, 109)"));
    button->setEnabled(true);
    EXPECT_TRUE(text->styleSheet().contains("#D4D4D4"));
    EXPECT_FALSE(saveScreenshot(&window, QStringLiteral("button")).isEmpty());
}

TEST_F(TimelineSmallWidgetsTest, TheZoomSliderFillsFromZeroToItsHandle)
{
    auto* slider = new CTNRulerSlider(&window);
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(-100, 100);
    slider->setGeometry(20, 20, 300, 20);
    showWindow();
    const QColor light(QStringLiteral("#D4D4D4"));
    const auto lightPixels = [&](int value) {
        slider->setValue(value);
        return countPixels(slider->grab().toImage(), light);
    };
    const int atZero = lightPixels(0);
    const int right = lightPixels(60);
    const int left = lightPixels(-60);
    // The range of 200 steps over 300 pixels gives about 1.5 pixels a step, so a value of 60 fills
    // roughly 90 pixels from the middle. Asking for 60 more than at zero leaves room for the
    // handle and margins.
    EXPECT_GT(right, atZero + 60);
    EXPECT_GT(left, atZero + 60);
    // The last measurement left the slider at -60.
    slider->setValue(60);
    EXPECT_FALSE(saveScreenshot(&window, QStringLiteral("enabled")).isEmpty());

    QSignalSpy released(slider, &CTNRulerSlider::mouseReleased);
    dragAsUser(slider, QPoint(150, 10), QPoint(30, 0));
    EXPECT_EQ(released.size(), 1);

    slider->setEnabled(false);
    // The value is now whatever the drag left, so the fill is checked against a lower bound and
    // not a width.
    const QImage disabled = slider->grab().toImage();
    EXPECT_GT(countPixels(disabled, QColor(QStringLiteral("#6D6D6D"))), 10) << "the disabled handle";
    EXPECT_GT(countPixels(disabled, light), 60) << "the filled part stays";
    EXPECT_FALSE(saveScreenshot(&window, QStringLiteral("disabled")).isEmpty());
}

TEST_F(TimelineSmallWidgetsTest, DragImagesTakeTheMaterialsColourNameAndLength)
{
    CTNTimelineWidgetManager::getInstance()->setScale(0.1);
    auto* image = new CTNRubberWidget(&window);
    const auto material
        = [](int kind, const QString& name, std::int64_t length) { return newView(kind, QString(), name, length); };
    const int screen = CTNTimelineWidgetManager::getDesktopWidth();
    // The clip data is a temporary that dies with this statement, so the raw pointer is good only
    // during the call. At 0.1 pixel per millisecond a length of 30 would be 3 pixels wide; the
    // image is held to at least 10.
    image->setDragPreview(material(1, "narrow", 30).data(), QPoint(0, 0));
    EXPECT_EQ(image->size(), QSize(10, 50));
    // This length would give 10,000,000 pixels, and the width is cut to that of the desktop.
    image->setDragPreview(material(0, "long", 100000000).data(), QPoint(0, 0));
    EXPECT_EQ(image->size(), QSize(screen, 70));

    CTNTimelineWidgetManager::getInstance()->setScale(0.004);
    // 65000 at a scale of 0.004 is 260 pixels, between the two limits.
    image->setDragPreview(material(1, "song.mp3", 65000).data(), QPoint(20, 20));
    EXPECT_EQ(image->size(), QSize(260, 50));
    EXPECT_EQ(QColor(image->dragImage().toImage().pixel(200, 40)), QColor(13, 68, 88));

    const QList<QSharedPointer<CTNClipData>> list
        = { material(0, "clip.mp4", 10000), material(1, "a.mp3", 8000), material(1, "b.mp3", 8000) };
    auto* listImage = new CTNRubberWidget(&window);
    // The size comes from the rectangle passed in, not from the length: a.mp3 alone would be 8000
    // times 0.004, or 32 pixels. Index 1 picks that sound, hence the same colour as the single
    // sound above.
    listImage->setDragPreviewList(list, QPoint(20, 90), QRect(0, 0, 260, 50), 1);
    EXPECT_EQ(listImage->size(), QSize(260, 50));
    EXPECT_EQ(QColor(listImage->dragImage().toImage().pixel(200, 40)), QColor(13, 68, 88));
    listImage->setDragPreviewList(list, QPoint(20, 90), QRect(0, 0, 100, 20), 3);
    EXPECT_EQ(listImage->size(), QSize(260, 50)) << "an index outside the list changes nothing";

    auto* marker = new CTNRubberBand(&window);
    EXPECT_EQ(marker->size(), QSize(40, 70));
    // The marker lies over other widgets, and this attribute lets mouse events through to what is
    // beneath it.
    EXPECT_TRUE(marker->testAttribute(Qt::WA_TransparentForMouseEvents));
    marker->move(340, 20);
    auto* frame = new CTNDashedBorderWidget(&window);
    frame->setGeometry(300, 110, 100, 70);
    frame->setBackgroundColor(QColor(27, 27, 28, 255));
    // The frame is not in this list because showing the window also shows children that were not
    // explicitly hidden.
    for (QWidget* widget : QList<QWidget*> { image, listImage, marker })
        widget->show();
    showWindow();
    // The centre of the 100 by 70 frame, clear of the dashes along its border.
    EXPECT_EQ(QColor(frame->grab().toImage().pixel(50, 35)), QColor(27, 27, 28));
    EXPECT_FALSE(saveScreenshot(&window, QStringLiteral("drag-images")).isEmpty());
}

} // namespace
