#include "CTNReminderWidget.h"
#include "TNAppRegistries.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

constexpr int kDeadlineMs = 60000;

class CTNReminderWidgetTest : public TNProgramLookTest {
protected:
    void SetUp() override
    {
        TNProgramLookTest::SetUp();
        openWindow();
    }
    void TearDown() override
    {
        m_window.reset();
        TNProgramLookTest::TearDown();
    }

    // A window with a panel in its left half, over which the toasts are shown.
    void openWindow()
    {
        m_window = std::make_unique<QWidget>();
        m_window->setGeometry(120, 90, 500, 320);
        QPalette dark = m_window->palette();
        dark.setColor(QPalette::Window, QColor(0x1b, 0x1b, 0x1c));
        m_window->setPalette(dark);
        m_window->setAutoFillBackground(true);
        m_panel = new QWidget(m_window.get());
        m_panel->setGeometry(0, 0, 250, 320);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }

    static CTNReminderWidget* lastToast() { return openReminders().isEmpty() ? nullptr : openReminders().last(); }
    static QLabel* label(CTNReminderWidget* toast) { return toast->findChild<QLabel*>(QStringLiteral("ptextlabel")); }

    std::unique_ptr<QWidget> m_window;
    QWidget* m_panel = nullptr;
};

// A toast sits centred on its parent's window (or its screen), as wide as its text plus 40 and 33
// high, stays two seconds and goes by itself. A text wider than the screen wraps within it.
TEST_F(CTNReminderWidgetTest, AToastStaysTwoSecondsOverItsWindowThenGoes)
{
    const struct {
        const char* name;
        QString text;
        bool parented;
    } cases[] = {
        { "notice", QStringLiteral("The video is too short to add!"), true },
        { "chinese", QStringLiteral("视频太短，无法添加！"), true },
        { "long",
            QStringLiteral("A notice much longer than any window it is shown over, which grows the toast instead of "
                           "being cut: Please have a video/audio clip firstly"),
            true },
        { "wider-than-the-screen",
            QStringLiteral("A notice so long that even the whole screen cannot hold it on one line, so that the "
                           "toast wraps it within the screen's width instead of letting it run off both edges of "
                           "the screen: Please have a video/audio clip firstly, then try once more"),
            true },
        { "no-parent", QStringLiteral("reset timeline data failed!"), false },
    };
    for (const auto& c : cases) {
        const QFontMetrics metrics(QApplication::font());
        // Started before the toast's own timer, so that it measures no less than the toast's time.
        QElapsedTimer shown;
        shown.start();
        if (c.parented) {
            showReminder(c.text, m_panel);
        } else {
            (new CTNReminderWidget(c.text, nullptr))->showAndAutoClose();
        }
        const QPointer<CTNReminderWidget> toast = lastToast();
        ASSERT_TRUE(toast) << c.name;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(toast)) << c.name;
        EXPECT_TRUE(toast->windowFlags() & Qt::WindowStaysOnTopHint);
        const QRect screen = toast->screen()->availableGeometry();
        const int oneLine = metrics.horizontalAdvance(c.text) + 40;
        EXPECT_TRUE(screen.contains(toast->geometry())) << c.name;
        if (oneLine <= screen.width()) {
            EXPECT_EQ(label(toast)->size(), QSize(oneLine, 33)) << c.name;
        } else {
            EXPECT_EQ(label(toast)->width(), screen.width()) << c.name;
            EXPECT_GT(label(toast)->height(), 33) << c.name << ": the wrapped lines need more room";
            EXPECT_TRUE(label(toast)->wordWrap()) << c.name;
        }
        EXPECT_EQ(toast->size(), label(toast)->size()) << c.name;
        const QRect over = c.parented ? m_window->geometry() : QGuiApplication::primaryScreen()->availableGeometry();
        if (over.width() >= toast->width())
            EXPECT_LE((toast->geometry().center() - over.center()).manhattanLength(), 1) << c.name;
        const QImage picture = toast->grab().toImage();
        EXPECT_EQ(picture.pixelColor(picture.width() / 2, 2), QColor(Qt::white)) << c.name;
        EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0) << c.name << ": rounded corners on nothing";
        saveScreenshot(screenWith({ m_window.get(), toast }), QString::fromLatin1(c.name));

        EXPECT_TRUE(QTest::qWaitFor([&] { return toast.isNull(); }, kDeadlineMs)) << c.name;
        // Qt's coarse timers may fire up to 5 % early.
        EXPECT_GE(shown.elapsed(), 1900) << c.name;
        EXPECT_TRUE(openReminders().isEmpty()) << c.name;
    }
}

TEST_F(CTNReminderWidgetTest, ShowReminderNeedsATextAndAParent)
{
    showReminder(QString(), m_panel);
    showReminder(QStringLiteral("no parent"), nullptr);
    EXPECT_TRUE(openReminders().isEmpty());
    EXPECT_TRUE(m_window->findChildren<CTNReminderWidget*>().isEmpty());
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<CTNReminderWidget*>(window));
}

// Whatever hides a visible toast ends it at once, and its pending timer goes with it.
TEST_F(CTNReminderWidgetTest, HidingTheToastOrWhatItStandsOverEndsItAtOnce)
{
    const struct {
        const char* how;
        std::function<void(CTNReminderWidget*)> hide;
    } cases[] = {
        { "window minimised", [&](CTNReminderWidget*) { m_window->showMinimized(); } },
        { "window hidden", [&](CTNReminderWidget*) { m_window->hide(); } },
        { "parent hidden", [&](CTNReminderWidget*) { m_panel->hide(); } },
        { "toast hidden", [](CTNReminderWidget* toast) { toast->hide(); } },
        { "parent deleted", [&](CTNReminderWidget*) { delete m_panel; } },
    };
    for (const auto& c : cases) {
        openWindow();
        showReminder(QStringLiteral("Saved"), m_panel);
        const QPointer<CTNReminderWidget> toast = lastToast();
        ASSERT_TRUE(toast && QTest::qWaitForWindowExposed(toast)) << c.how;
        const QPointer<QTimer> timer = toast->findChild<QTimer*>();
        ASSERT_TRUE(timer && timer->isActive()) << c.how;
        c.hide(toast);
        EXPECT_TRUE(!toast || !toast->isVisible()) << c.how;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(toast) << c.how;
        EXPECT_FALSE(timer) << c.how;
        EXPECT_TRUE(openReminders().isEmpty()) << c.how;
    }
}

} // namespace
