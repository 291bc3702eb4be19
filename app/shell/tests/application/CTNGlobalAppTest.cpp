#include "CTNGlobalApp.h"
#include "TNScreenshots.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A label that notes each press and key it gets in the shared log, after what was announced.
class CRecordingLabel : public QLabel {
public:
    explicit CRecordingLabel(QStringList* log)
        : m_log(log)
    {
        setFocusPolicy(Qt::StrongFocus);
        setAlignment(Qt::AlignCenter);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        m_log->append(QStringLiteral("widget press"));
        QLabel::mousePressEvent(event);
    }
    void keyPressEvent(QKeyEvent*) override { m_log->append(QStringLiteral("widget key")); }

private:
    QStringList* m_log;
};

// A shown top-level window named like one of the program's, whose child takes the input; what is
// announced goes to the same log.
struct STestWindow {
    explicit STestWindow(const QString& name)
    {
        window.setObjectName(name);
        window.setWindowTitle(name);
        child = new CRecordingLabel(&log);
        (new QVBoxLayout(&window))->addWidget(child);
        window.resize(320, 200);
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
        child->setFocus();
        QObject::connect(qobject_cast<CTNGlobalApp*>(qApp), &CTNGlobalApp::globalMousePressed, &window,
            [this](QEvent* event) { log.append(QStringLiteral("announced %1").arg(int(event->type()))); });
    }
    QWindow* native() { return window.windowHandle(); }
    QPoint inChild() { return child->mapTo(&window, child->rect().center()); }

    QStringList log;
    QWidget window;
    CRecordingLabel* child = nullptr;
    bool exposed = false;
};

// Input reaches the native window object first, as real input does, and then the widget.
TEST(CTNGlobalAppTest, EditWindowsHearEveryPressAndKeyFirst)
{
    ASSERT_TRUE(qobject_cast<CTNGlobalApp*>(qApp));
    for (const char* name : { "CTNMainEditWindow", "CTNTemplateEditWindow" }) {
        SCOPED_TRACE(name);
        STestWindow test(QString::fromLatin1(name));
        ASSERT_TRUE(test.exposed);
        ASSERT_EQ(test.native()->objectName(), QString::fromLatin1(name) + QStringLiteral("Window"));

        QTest::mouseClick(test.native(), Qt::LeftButton, Qt::NoModifier, test.inChild());
        EXPECT_EQ(test.log, QStringList({ "announced 2", "widget press" }));

        test.log.clear();
        QTest::keyClick(test.native(), Qt::Key_A);
        EXPECT_EQ(test.log, QStringList({ "announced 6", "widget key", "announced 7" }));

        test.log.clear();
        QTest::mouseMove(test.native(), test.inChild() + QPoint(5, 5));
        QTest::mouseDClick(test.native(), Qt::LeftButton, Qt::NoModifier, test.inChild());
        EXPECT_EQ(test.log.filter(QStringLiteral("announced")), QStringList({ "announced 2", "announced 2" }))
            << "a double click is two presses; releases, moves and the double click itself are not announced";

        test.child->setText(QStringLiteral("%1\npresses and keys announced first").arg(QString::fromLatin1(name)));
        saveScreenshot(&test.window, QString::fromLatin1(name));
    }
}

// A key press the listener takes as the window's own goes to no widget; its release, other keys
// and presses of the mouse, taken or not, reach the widget as before.
TEST(CTNGlobalAppTest, AKeyPressTheListenerTakesGoesNoFurther)
{
    STestWindow test(QStringLiteral("CTNMainEditWindow"));
    ASSERT_TRUE(test.exposed);
    QObject::connect(
        qobject_cast<CTNGlobalApp*>(qApp), &CTNGlobalApp::globalMousePressed, &test.window, [](QEvent* event) {
            const auto* key = event->type() == QEvent::MouseButtonPress ? nullptr : static_cast<QKeyEvent*>(event);
            if (!key || key->key() == Qt::Key_Space)
                event->accept();
        });
    QTest::keyClick(test.native(), Qt::Key_Space);
    EXPECT_EQ(test.log, QStringList({ "announced 6", "announced 7" }));

    test.log.clear();
    QTest::keyClick(test.native(), Qt::Key_A);
    QTest::mouseClick(test.native(), Qt::LeftButton, Qt::NoModifier, test.inChild());
    EXPECT_EQ(test.log, QStringList({ "announced 6", "widget key", "announced 7", "announced 2", "widget press" }));
}

TEST(CTNGlobalAppTest, OtherWindowsAreNotAnnounced)
{
    STestWindow test(QStringLiteral("CTNStartWindow"));
    ASSERT_TRUE(test.exposed);
    QTest::mouseClick(test.native(), Qt::LeftButton, Qt::NoModifier, test.inChild());
    QTest::keyClick(test.native(), Qt::Key_Space);
    EXPECT_EQ(test.log, QStringList({ "widget press", "widget key" }));
}

} // namespace
