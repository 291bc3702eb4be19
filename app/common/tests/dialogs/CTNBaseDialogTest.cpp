#include "CTNBaseDialog.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// A titled dialog as the derived dialogs build it: a title, a text label as content, the button bar
// hidden.
class CTNBaseDialogTest : public TNProgramLookTest {
protected:
    void SetUp() override
    {
        TNProgramLookTest::SetUp();
        m_dialog = new CTNBaseDialog(nullptr);
        m_dialog->initTitleBar();
        m_dialog->setTitle(QStringLiteral("Draft settings"));
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        m_text = new QLabel(QStringLiteral("Name, size and frame rate of the draft."), content);
        m_text->setObjectName(QStringLiteral("label_12px"));
        column->addWidget(m_text);
        m_dialog->setContentWidget(content, 10);
        m_dialog->setFixedSize(360, 200);
    }
    void TearDown() override
    {
        delete m_dialog;
        TNProgramLookTest::TearDown();
    }

    void show()
    {
        m_dialog->move(100, 80);
        m_dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog));
    }
    template <typename T> T* child(const char* name) { return m_dialog->findChild<T*>(QLatin1String(name)); }
    QLabel* title() { return child<QLabel>("label_14px"); }

    QPointer<CTNBaseDialog> m_dialog;
    QLabel* m_text = nullptr;
};

TEST_F(CTNBaseDialogTest, ThePanelSitsInsideAShadowBandWithTheTitleBarOnTop)
{
    show();
    const QWidget* panel = child<QWidget>("widget_shadow");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->geometry(), QRect(20, 20, 320, 160));
    const QWidget* bar = child<QWidget>("dialog_title");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->geometry(), QRect(1, 1, 318, 36));
    EXPECT_EQ(child<QPushButton>("btn_close")->geometry().right(), bar->width() - 1);
    EXPECT_FALSE(child<QPushButton>("btn_close")->icon().isNull()) << ":/res/images/common/btn_close.png";
    saveScreenshot(m_dialog, QStringLiteral("titled"));
    m_dialog->setButtonBarVisible(false);
    saveScreenshot(m_dialog, QStringLiteral("without-button-bar"));
}

// Escape and the buttons answer as QDialog's do.
TEST_F(CTNBaseDialogTest, TheTitleBarsButtonsAndEscapeAnswer)
{
    const struct {
        const char* button; // null: Escape
        int result;
    } cases[] = { { "btn_close", QDialog::Rejected }, { "btn_cancel", QDialog::Rejected },
        { "btn_ok", QDialog::Accepted }, { nullptr, QDialog::Rejected } };
    for (const auto& c : cases) {
        auto* dialog = new CTNBaseDialog(nullptr);
        dialog->initTitleBar();
        dialog->setFixedSize(310, 160);
        const QPointer<CTNBaseDialog> guard(dialog);
        QSignalSpy finished(dialog, &QDialog::finished);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        if (c.button)
            clickAsUser(dialog->findChild<QPushButton*>(QLatin1String(c.button)));
        else
            typeKeyAsUser(dialog, Qt::Key_Escape);
        ASSERT_EQ(finished.count(), 1) << (c.button ? c.button : "Escape");
        EXPECT_EQ(finished.at(0).at(0).toInt(), c.result) << (c.button ? c.button : "Escape");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(guard) << "deleted on close";
    }
}

// Presses on the background, the panel, the title bar and labels move the dialog; presses that a
// button takes, or with another button than the left one, do not.
TEST_F(CTNBaseDialogTest, ItIsDraggedByItsBackgroundWithTheLeftButtonOnly)
{
    show();
    const QPoint by(37, 23);
    const struct {
        const char* where;
        std::function<QWidget*()> widget;
        QPoint at;
        Qt::MouseButton button;
        bool moves;
    } cases[] = {
        { "transparent band", [&] { return (QWidget*)m_dialog; }, QPoint(8, 100), Qt::LeftButton, true },
        { "panel", [&] { return child<QWidget>("widget_shadow"); }, QPoint(30, 150), Qt::LeftButton, true },
        { "title bar", [&] { return child<QWidget>("dialog_title"); }, QPoint(20, 18), Qt::LeftButton, true },
        { "title", [&] { return (QWidget*)title(); }, QPoint(10, 10), Qt::LeftButton, true },
        { "content label", [&] { return (QWidget*)m_text; }, QPoint(5, 5), Qt::LeftButton, true },
        { "panel, right button", [&] { return child<QWidget>("widget_shadow"); }, QPoint(30, 150), Qt::RightButton,
            false },
        { "close button", [&] { return (QWidget*)child<QPushButton>("btn_close"); }, QPoint(13, 13), Qt::LeftButton,
            false },
        { "ok button", [&] { return (QWidget*)child<QPushButton>("btn_ok"); }, QPoint(48, 12), Qt::LeftButton, false },
    };
    for (const auto& c : cases) {
        const QPoint before = m_dialog->pos();
        QSignalSpy finished(m_dialog.data(), &QDialog::finished);
        dragAsUser(c.widget(), c.at, by, c.button);
        EXPECT_EQ(m_dialog->pos(), c.moves ? before + by : before) << c.where;
        EXPECT_EQ(finished.count(), 0) << c.where << ": a press moved off a button does not click it";
        // The window system's position catches up before the next press is placed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_dialog->windowHandle()->position() == m_dialog->pos(); }));
    }
}

TEST_F(CTNBaseDialogTest, TheTitleStaysCentredOverTheDialog)
{
    show();
    const struct {
        const char* title;
        QSize size;
    } cases[] = {
        { "Draft settings", QSize(360, 200) },
        { "Draft settings", QSize(520, 240) },
        // Wider than the dialog: cut off equally at both sides.
        { "A title far wider than the small dialog that has to show it", QSize(300, 200) },
    };
    for (const auto& c : cases) {
        m_dialog->setTitle(QString::fromUtf8(c.title));
        m_dialog->setFixedSize(c.size);
        QLabel* label = title();
        EXPECT_EQ(label->width(), label->fontMetrics().boundingRect(label->text()).width() + 20) << c.title;
        EXPECT_EQ(label->font().pixelSize(), 14) << "the style sheet's font measures the title";
        EXPECT_LE(std::abs(label->x() + label->width() / 2 - c.size.width() / 2), 1) << c.title;
        const QWidget* bar = child<QWidget>("dialog_title");
        EXPECT_EQ(label->y(), bar->y() + (bar->height() - label->height()) / 2 + 18) << c.title;
        saveScreenshot(m_dialog, QStringLiteral("%1x%2").arg(c.size.width()).arg(c.size.height()));
    }
}

// Until initTitleBar the title bar's setters have nothing to act on.
TEST(CTNBaseDialogWithoutTitleBarTest, TheSettersDoNothing)
{
    const std::unique_ptr<CTNBaseDialog> dialog(new CTNBaseDialog(nullptr));
    dialog->setTitle(QStringLiteral("title"));
    dialog->setTitleObjectName(QStringLiteral("export_template_title"));
    dialog->setButtonBarVisible(true);
    dialog->setCloseButtonVisible(true);
    EXPECT_TRUE(dialog->findChildren<QLabel*>().isEmpty());
    EXPECT_TRUE(dialog->findChildren<QPushButton*>().isEmpty());
    EXPECT_EQ(dialog->windowFlags() & (Qt::Dialog | Qt::FramelessWindowHint), Qt::Dialog | Qt::FramelessWindowHint);
    EXPECT_TRUE(dialog->isModal());
}

} // namespace
