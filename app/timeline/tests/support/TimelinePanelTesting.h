#pragma once

// Test-only: the timeline panel shown over the starting timeline, with the track list it holds
// standing in for the fixture's own, so that the fixture's edits and checks work on its rows.

#include "CTNClipData.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "TNApplicationLook.h"
#include "CTNTimelineWidgetManager.h"
#include "TimelineEditorTesting.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <memory>

class TimelinePanelTest : public TimelineEditorTest {
protected:
    // What the panel shows for a translation key: menu rows are found and tips read by it.
    static QString shownText(const char* key) { return QCoreApplication::translate("CTNTimeLineWidget", key); }
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        // The panel's signals carry these; the spies keep them.
        qRegisterMetaType<std::int64_t>("std::int64_t");
        qRegisterMetaType<int64_t>("int64_t");
        qRegisterMetaType<CTNTimeline*>();
        qRegisterMetaType<CTNClipData*>();
        // The panel looks as in the program.
        font = QApplication::font();
        styleSheet = qApp->styleSheet();
        setApplicationFont();
        loadApplicationStyleSheet();
        list.reset();
        panel = std::make_unique<CTNTimeLineWidget>(nullptr, nullptr);
        // The panel owns its list; the fixture only borrows it (released before the panel goes).
        list.reset(panel->trackListWidget());
        panel->resize(1316, 335);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }
    void TearDown() override
    {
        list.release();
        panel.reset();
        state()->m_snapEnabled = true;
        qApp->setStyleSheet(styleSheet);
        QApplication::setFont(font);
        TimelineEditorTest::TearDown();
    }

    // The starting timeline as a draft brings it: its six seconds with their scroll length, fully
    // zoomed out as the main edit window shows it.
    void showStartingTimeline()
    {
        loadStartingTimeline();
        panel->setTimeline(timeline.data());
        panel->setScrollLengthFromDuration(6000000);
        panel->resetZoom();
        QTest::qWait(20);
    }

    template <typename T> T* find(const char* name) const
    {
        T* widget = panel->findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // A wheel turn over the widget with the keys really held, as X11 delivers it.
    void turnWheel(QWidget* widget, QPoint at, QPoint delta, Qt::KeyboardModifiers held)
    {
        const QList<Qt::Key> keys = heldKeys(held);
        for (Qt::Key key : keys)
            QTest::keyPress(panel->windowHandle(), key, held);
        // Qt passes a turn a widget ignores on to its parents only when it comes from the window
        // system, which a test cannot send: the walk up is done here as Qt does it.
        const QPoint global = widget->mapToGlobal(at);
        for (QWidget* receiver = widget; receiver; receiver = receiver->parentWidget()) {
            const QPoint local = receiver->mapFromGlobal(global);
            QWheelEvent event(QPointF(local), QPointF(global), QPoint(), delta, Qt::NoButton, held,
                Qt::NoScrollPhase, false);
            QApplication::sendEvent(receiver, &event);
            if (event.isAccepted() || receiver->isWindow())
                break;
        }
        for (Qt::Key key : keys)
            QTest::keyRelease(panel->windowHandle(), key, Qt::NoModifier);
        QTest::qWait(5);
    }

    static QList<Qt::Key> heldKeys(Qt::KeyboardModifiers held)
    {
        QList<Qt::Key> keys;
        if (held & Qt::ControlModifier)
            keys << Qt::Key_Control;
        if (held & Qt::ShiftModifier)
            keys << Qt::Key_Shift;
        return keys;
    }

    static CTNTimelineWidgetManager* state() { return CTNTimelineWidgetManager::getInstance(); }

    std::unique_ptr<CTNTimeLineWidget> panel;
    QFont font;
    QString styleSheet;
};
