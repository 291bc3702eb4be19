#include "CTNMsgDialog.h"
#include "TNModalAnswer.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

using CTNMsgDialogTest = TNWindowTest;

QRect inBox(const QWidget* widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// Runs the box as the callers do and answers it as a user would: the named button, or Escape.
// Answers exec()'s result; the box is still there for isThirdClicked.
TEST_F(CTNMsgDialogTest, EachButtonGivesItsAnswer)
{
    const struct {
        bool showCancel;
        bool showThird;
        const char* press; // a button's object name, or null for Escape
        int result;
        bool third;
    } cases[] = {
        { false, false, "btn_msg_ok", QDialog::Accepted, false },
        { false, false, nullptr, QDialog::Rejected, false },
        { true, false, "btn_msg_ok", QDialog::Accepted, false },
        { true, false, "btn_msg_cancel", QDialog::Rejected, false },
        { true, true, "btn_msg_third", QDialog::Accepted, true },
        { true, true, "btn_msg_ok", QDialog::Accepted, false },
        { true, true, "btn_msg_cancel", QDialog::Rejected, false },
        { true, true, nullptr, QDialog::Rejected, false },
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.showCancel ? "cancel+" : "") + (c.showThird ? "third+" : "") + "ok, "
            + (c.press ? c.press : "Escape");
        auto* box = new CTNMsgDialog(QStringLiteral("Do you overwrite cloud drafts?"),
            QStringLiteral("This draft already exists cloud draft. Are you sure you want to overwrite it?"), &m_window,
            c.showCancel, c.showThird);
        box->setAttribute(Qt::WA_DeleteOnClose, false);
        box->setFixedSize(420, 180);
        answerNextModal([&](QWidget* modal) {
            EXPECT_EQ(modal, box) << name;
            const QList<QPushButton*> buttons = box->findChildren<QPushButton*>();
            EXPECT_EQ(buttons.size(), 1 + int(c.showCancel) + int(c.showThird)) << name;
            for (const QPushButton* button : buttons)
                EXPECT_EQ(button->size(), c.showThird ? QSize(80, 24) : QSize(96, 24)) << name;
            saveScreenshot(box, QString::fromStdString(name).replace(QStringLiteral(", "), QStringLiteral("-")));
            if (!c.press) {
                typeKeyAsUser(box, Qt::Key_Escape);
                return;
            }
            QPushButton* button = box->findChild<QPushButton*>(QLatin1String(c.press));
            ASSERT_TRUE(button) << name;
            clickAsUser(button);
        });
        EXPECT_EQ(box->exec(), c.result) << name;
        EXPECT_EQ(box->isThirdClicked(), c.third) << name;
        delete box;
    }
}

// One or two buttons sit centred as a group; with three, Cancel holds the left edge and the third
// button and Ok the right.
TEST_F(CTNMsgDialogTest, ButtonsAreCentredOrSpreadToTheEdges)
{
    const struct {
        bool showCancel;
        bool showThird;
    } cases[] = { { false, false }, { true, false }, { true, true } };
    for (const auto& c : cases) {
        CTNMsgDialog box(QString(), QStringLiteral("delete draft?"), &m_window, c.showCancel, c.showThird);
        box.setFixedSize(c.showThird ? 420 : 310, c.showThird ? 180 : 140);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        // The content's edges: the panel's inner edge plus the margin of 10.
        const QRect panel = inBox(box.findChild<QWidget*>(QStringLiteral("widget_shadow")));
        const int left = panel.left() + 1 + 10;
        const int right = panel.right() - 1 - 10;
        const QRect ok = inBox(box.findChild<QPushButton*>(QStringLiteral("btn_msg_ok")));
        if (c.showThird) {
            const QRect cancel = inBox(box.findChild<QPushButton*>(QStringLiteral("btn_msg_cancel")));
            const QRect third = inBox(box.findChild<QPushButton*>(QStringLiteral("btn_msg_third")));
            EXPECT_EQ(cancel.left(), left);
            EXPECT_EQ(ok.right(), right);
            EXPECT_EQ(ok.left() - third.right() - 1, 10);
            continue;
        }
        const QRect group
            = c.showCancel ? inBox(box.findChild<QPushButton*>(QStringLiteral("btn_msg_cancel"))) | ok : ok;
        EXPECT_LE(std::abs(group.center().x() - (left + right) / 2), 1) << c.showCancel;
        EXPECT_EQ(group.width(), c.showCancel ? 96 + 20 + 96 : 96);
    }
}

TEST_F(CTNMsgDialogTest, EmptyLinesAreHiddenAndTakeNoRoom)
{
    const struct {
        const char* title;
        const char* text;
    } cases[] = { { "", "" }, { "", "delete draft?" }, { "Timeline is null", "" } };
    for (const auto& c : cases) {
        CTNMsgDialog box(QString::fromUtf8(c.title), QString::fromUtf8(c.text), &m_window, true, false);
        box.setFixedSize(310, 140);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        const QLabel* title = box.findChild<QLabel*>(QStringLiteral("label_14px"));
        const QLabel* text = box.findChild<QLabel*>(QStringLiteral("label_12px"));
        EXPECT_EQ(title->isVisible(), *c.title != 0) << c.title << "/" << c.text;
        EXPECT_EQ(text->isVisible(), *c.text != 0) << c.title << "/" << c.text;
        // The first shown line starts at the column's top margin: a hidden one above takes no room.
        if (text->isVisible() || title->isVisible()) {
            EXPECT_EQ((title->isVisible() ? title : text)->y(), 20);
        }
        saveScreenshot(
            &box, QStringLiteral("%1-%2").arg(*c.title ? "title" : "no-title", *c.text ? "text" : "no-text"));
    }
}

// Longer messages wrap inside the box the caller sized for them instead of running off its sides.
TEST_F(CTNMsgDialogTest, TextsStayInsideTheirBox)
{
    const struct {
        const char* title;
        const char* text;
        QSize size;
    } cases[] = {
        { "", "The application is already running.\r\nAllowed to run only one instance of the application.",
            QSize(360, 160) },
        { "Timeline is null", "please import some asset before export", QSize(380, 190) },
        { "Are you sure to clear the cache file?",
            "Does not affect the use of historical drafts, if you need to use stickers, special effects and other "
            "materials will be downloaded again ?",
            QSize(400, 185) },
        { "", "A project is being uploaded. If you exit, the upload may fail", QSize(350, 140) },
        { "", "Export template successed, check the template in TemplateEditWindow", QSize(310, 140) },
    };
    for (const auto& c : cases) {
        CTNMsgDialog box(QString::fromUtf8(c.title), QString::fromUtf8(c.text), &m_window, true, false);
        box.setFixedSize(c.size);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        const QRect panel = inBox(box.findChild<QWidget*>(QStringLiteral("widget_shadow")));
        for (const QLabel* label : box.findChildren<QLabel*>()) {
            if (!label->isVisible())
                continue;
            EXPECT_TRUE(panel.contains(inBox(label))) << c.text;
            EXPECT_LE(label->heightForWidth(label->width()), label->height()) << c.text << ": cut off";
        }
        const QRect ok = inBox(box.findChild<QPushButton*>(QStringLiteral("btn_msg_ok")));
        for (const QLabel* label : box.findChildren<QLabel*>())
            EXPECT_FALSE(label->isVisible() && inBox(label).intersects(ok)) << c.text;
        saveScreenshot(&box, QStringLiteral("%1x%2").arg(c.size.width()).arg(c.size.height()));
    }
}

TEST_F(CTNMsgDialogTest, TheDetailStyleRestylesBothLines)
{
    CTNMsgDialog box(QStringLiteral("Go to Local Edit?"),
        QStringLiteral("The draft has been downloaded to the local PC?"), &m_window, true, false);
    box.setFixedSize(400, 185);
    box.setTitleDetailStyle(QStringLiteral("QLabel#labelTitleInfo{font-size: 16px;color: #FFFFFF;} "
                                           "QLabel#labelDetailInfo{font-size: 12px;color: #707070;}"));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const QLabel* title = box.findChild<QLabel*>(QStringLiteral("labelTitleInfo"));
    const QLabel* text = box.findChild<QLabel*>(QStringLiteral("labelDetailInfo"));
    ASSERT_TRUE(title && text);
    EXPECT_EQ(title->font().pixelSize(), 16);
    EXPECT_EQ(text->palette().color(QPalette::WindowText), QColor(QStringLiteral("#707070")));
    saveScreenshot(&box, QStringLiteral("styled"));
}

TEST_F(CTNMsgDialogTest, ABoxLeftToDeleteItselfIsGoneWhenExecReturns)
{
    QPointer<CTNMsgDialog> box = new CTNMsgDialog(QString(), QStringLiteral("delete draft?"), &m_window, true, false);
    box->setFixedSize(310, 140);
    answerNextModal([](QWidget* modal) { clickAsUser(modal->findChild<QPushButton*>(QStringLiteral("btn_msg_ok"))); });
    EXPECT_EQ(box->exec(), QDialog::Accepted);
    EXPECT_FALSE(box);
}

} // namespace
