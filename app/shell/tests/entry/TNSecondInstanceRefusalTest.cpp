#include "TNSecondInstanceRefusal.h"
#include "CTNMsgDialog.h"
#include "TNModalAnswer.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "TNWriteFailure.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The box a second copy shows before it ends: the program's look, 360 by 160, the two lines, one
// button.
class TNSecondInstanceRefusalTest : public TNProgramLookTest { };

TEST_F(TNSecondInstanceRefusalTest, TheMessageBoxTellsWhyAndWaitsForTheUser)
{
    bool answered = false;
    answerNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<CTNMsgDialog*>(modal);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->size(), QSize(360, 160));
        EXPECT_FALSE(box->parentWidget());
        const QLabel* text = box->findChild<QLabel*>(QStringLiteral("label_12px"));
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(),
            QStringLiteral(
                "The application is already running.\r\nAllowed to run only one instance of the application."));
        EXPECT_FALSE(box->findChild<QLabel*>(QStringLiteral("label_14px"))->isVisible());
        EXPECT_EQ(box->findChildren<QPushButton*>().size(), 1);
        saveScreenshot(box, QStringLiteral("refusal"));
        clickAsUser(box->findChild<QPushButton*>(QStringLiteral("btn_msg_ok")));
        answered = true;
    });
    showSecondInstanceRefusal();
    EXPECT_TRUE(answered);
    for (const QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<const CTNMsgDialog*>(window)) << "the box deletes itself";
}

// A lock that cannot be made is no second copy: the box names the folder, says what keeps the file
// from being made and what the user can do, in lines that fit it.
TEST_F(TNSecondInstanceRefusalTest, ALockThatCannotBeMadeIsToldWithItsReason)
{
    STNWriteFailure full;
    full.kind = ETNWriteFailure::NoSpace;
    full.folder = QStringLiteral("/run/user/1000/tmp");
    bool answered = false;
    answerNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<CTNMsgDialog*>(modal);
        ASSERT_TRUE(box);
        EXPECT_EQ(
            box->findChild<QLabel*>(QStringLiteral("label_14px"))->text(), QStringLiteral("Tarnelo cannot start"));
        const QLabel* text = box->findChild<QLabel*>(QStringLiteral("label_12px"));
        ASSERT_TRUE(text);
        EXPECT_FALSE(text->text().contains(QStringLiteral("already running")));
        for (const char* part : { "lock file in the temporary folder /run/user/1000/tmp",
                 "There is no space left on the disk of /run/user/1000/tmp.", "set TMPDIR to a folder" })
            EXPECT_TRUE(text->text().contains(QString::fromLatin1(part))) << text->text().toStdString();
        EXPECT_GE(box->height(), box->heightForWidth(box->width())) << "every line shows";
        saveScreenshot(box, QStringLiteral("lock-not-made"));
        clickAsUser(box->findChild<QPushButton*>(QStringLiteral("btn_msg_ok")));
        answered = true;
    });
    showLockNotMadeRefusal(full);
    EXPECT_TRUE(answered);
}

} // namespace
