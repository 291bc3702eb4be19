// The keyframe toggle asks for the opposite of what it shows and waits for its panel's answer;
// its picture follows the state and the mouse.
#include "CTNKeyFrameButton.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The click only emits a request with the wanted state and the parameter id. The button keeps its
// old state until setState is called, so a panel that refuses the change has nothing to undo.
TEST(CTNKeyFrameButtonTest, ALeftClickAsksForTheOtherStateAndChangesNothing)
{
    CTNKeyFrameButton button;
    button.setParamId("Rotation");
    button.resize(15, 18);
    QSignalSpy asked(&button, &CTNKeyFrameButton::signalAddKeyFrame);

    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.at(0).at(0).toBool(), true);
    EXPECT_EQ(asked.at(0).at(1).toString(), "Rotation");
    EXPECT_FALSE(button.state());

    // This plays the panel's answer. The next click then asks for false, and the count of 2 after
    // it shows that setState emits no request of its own.
    button.setState(true);
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(asked.count(), 2);
    EXPECT_EQ(asked.at(1).at(0).toBool(), false);

    QTest::mouseClick(&button, Qt::RightButton);
    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(asked.count(), 2) << "only a left click on an enabled button asks";
}

TEST(CTNKeyFrameButtonTest, ThePictureFollowsTheStateAndTheMouse)
{
    CTNKeyFrameButton button;
    // Every pairing of hover and state has its own picture: hovering shows the action a click
    // would ask for, not the state held.
    const struct {
        bool hovered;
        bool on;
        const char* path;
    } cases[] = {
        { false, false, ":/res/images/clipEdit/keyframe_no.png" },
        { false, true, ":/res/images/clipEdit/keyframe.png" },
        { true, false, ":/res/images/clipEdit/keyframe_add.png" },
        { true, true, ":/res/images/clipEdit/keyframe_sub.png" },
    };
    for (const auto& row : cases) {
        QEvent crossing(row.hovered ? QEvent::Enter : QEvent::Leave);
        // sendEvent delivers at once, so the widget needs neither to be shown nor a real pointer.
        QApplication::sendEvent(&button, &crossing);
        button.setState(row.on);
        EXPECT_EQ(button.iconPath(), row.path);
        // A path missing from the compiled resources gives a null pixmap, so this catches a
        // picture that was renamed or left out.
        EXPECT_FALSE(QIcon(row.path).pixmap(12, 12).isNull()) << row.path;
    }
    // Disabled under the mouse, it shows what it holds and lights no more.
    button.setEnabled(false);
    // The last row left the button hovered and on, showing keyframe_sub.png, so disabling alone
    // must switch the picture.
    EXPECT_EQ(button.iconPath(), ":/res/images/clipEdit/keyframe.png");
    QEvent entering(QEvent::Enter);
    QApplication::sendEvent(&button, &entering);
    EXPECT_EQ(button.iconPath(), ":/res/images/clipEdit/keyframe.png");
}

} // namespace
