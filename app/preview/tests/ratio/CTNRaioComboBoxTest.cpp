#include "CTNRaioComboBox.h"
#include "CTNItemAction.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>

namespace {

using CTNRaioComboBoxTest = TNWindowTest;

// Choosing an entry in the menu selects it and says so once; choosing the current entry again,
// whose row stays disabled, says nothing.
TEST_F(CTNRaioComboBoxTest, TheMenuChoosesARatioOnce)
{
    CTNRaioComboBox box(&m_window);
    box.show();
    QSignalSpy chosen(&box, &CTNRaioComboBox::currentIndexChanged);
    ASSERT_EQ(box.count(), 10);
    EXPECT_EQ(box.currentIndex(), -1) << "no entry before the first choice";

    const auto choose = [&](int index) {
        box.menu()->popup(box.mapToGlobal(QPoint(0, box.height())));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(box.menu()));
        clickAsUser(box.row(index));
        QTest::qWait(20);
    };
    choose(5);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toInt(), 5);
    EXPECT_EQ(box.text(), QStringLiteral("9:16"));
    EXPECT_EQ(box.currentCode(), 5);
    EXPECT_FALSE(box.row(5)->isEnabled());

    box.menu()->popup(box.mapToGlobal(QPoint(0, box.height())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.menu()));
    saveScreenshot(box.menu(), QStringLiteral("menu"));
    clickAsUser(box.row(5));
    QTest::qWait(20);
    EXPECT_EQ(chosen.count(), 0) << "the current entry again";
    box.menu()->hide();

    choose(1);
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_TRUE(box.row(5)->isEnabled()) << "the previous row comes back";
    box.setCurrentIndex(10);
    EXPECT_EQ(box.currentIndex(), 1) << "past the last entry";
    EXPECT_EQ(box.ratioAt(-3), 0);
}

// The master mark goes with the master; a master always shows the saved mark, and entry 0 carries
// neither.
TEST_F(CTNRaioComboBoxTest, MarksFollowTheMasterAndTheSavedRatios)
{
    CTNRaioComboBox box(&m_window);
    box.setMasterIndex(3);
    EXPECT_TRUE(box.row(3)->isMaster());
    EXPECT_TRUE(box.row(3)->exists());
    box.setRatioExists(4, true);
    box.setMasterIndex(0);
    EXPECT_FALSE(box.row(3)->isMaster());
    EXPECT_FALSE(box.row(0)->isMaster());
    EXPECT_TRUE(box.row(4)->exists());
    box.setRatioExists(0, true);
    EXPECT_FALSE(box.row(0)->exists());
}

} // namespace
