#pragma once

// The clip panel in its host over the rows of a real timeline, with the gestures the tests make
// and the state undo must give back.
#include "CTNAdjustEditPanel.h"
#include "CTNAudioEditPanel.h"
#include "CTNBaseItem.h"
#include "CTNBlankPanel.h"
#include "CTNClipData.h"
#include "CTNClipEditPanel.h"
#include "CTNComboBox.h"
#include "CTNCommandManager.h"
#include "CTNDoubleSlider.h"
#include "CTNEditPanel.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNEngineManager.h"
#include "CTNFaceEditPanel.h"
#include "CTNKeyFrameButton.h"
#include "CTNSpeedEditPanel.h"
#include "CTNSpinBox.h"
#include "CTNTimeline.h"
#include "CTNTimelineFilter.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "PanelTesting.h"
#include "TNModalAnswer.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "TimelineEditorTesting.h"

#include <QApplication>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <iterator>
#include <optional>
#include <vector>

class CTNClipEditPanelTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        look.emplace();
        installTranslators();
        ASSERT_NO_FATAL_FAILURE(loadTimeline());
        CTNCommandManager::instance()->clear();
        host = std::make_unique<CTNEditPanel>();
        host->resize(400, 640);
        host->show();
        select();
        ASSERT_EQ(host->currentPanel(), host->clipEditPanel());
    }
    // Over the program's English texts, before the panel is made.
    virtual void installTranslators() { }
    // The rows and the model the panel edits.
    virtual void loadTimeline() { loadStartingTimeline(); }
    void TearDown() override
    {
        host.reset();
        CTNTimelineWidgetManager::getInstance()->clearSelection();
        CTNEditPanelWidgetManager::getInstance()->setObjectStart(-1);
        CTNEditPanelWidgetManager::getInstance()->setSelectedKeyframeTime(-1);
        look.reset();
        TimelineEditorTest::TearDown();
    }

    // The clip under edit: on the overlay row unless a test picks the main row.
    int row() const { return onMainRow ? mainRow() : firstRowOfKind(CTNTrackWidget::kVideoRow); }
    CTNClipData* view() const { return list->trackWidgetAt(row())->getClipDataByIndex(0); }
    CTNVideoClip* clip() const { return qobject_cast<CTNVideoClip*>(view()->getModelClip()); }
    CTNVideoClipFilter* transform() const { return clip()->getPropertyVideoFx(); }
    CTNClipEditPanel* panel() const { return host->clipEditPanel(); }
    // The one a user sees where pages share a name (the bottom bar's Reset and the speed curve's).
    template <typename Widget> Widget* control(const char* name) const
    {
        const QList<Widget*> found = panel()->findChildren<Widget*>(QLatin1String(name));
        EXPECT_FALSE(found.isEmpty()) << name;
        for (Widget* widget : found)
            if (widget->isVisible())
                return widget;
        return found.value(0);
    }
    void select()
    {
        CTNTimelineWidgetManager::getInstance()->clearSelection();
        CTNTimelineWidgetManager::getInstance()->addSelectedClipData(view());
        host->onClipClicked(view());
    }

    // What the user sees of the clip and what undo must give back: the transform values, the
    // keyframes, the modes, and the clip's whole snapshot.
    QString clipState() const
    {
        CTNVideoClipFilter* fx = transform();
        QString text;
        for (const char* name : { "Opacity", "Rotation", "Scale X", "Scale Y", "Trans X", "Trans Y", "Scan Value" }) {
            VxFxKeyframeMap keyframes;
            fx->getParamKeyframes(name, &keyframes);
            text += QStringLiteral("%1=%2/%3 ").arg(name).arg(fx->getFloatVal(name)).arg(keyframes.size());
        }
        text += QStringLiteral("fill=%1 mode=%2 blend=%3\n")
                    .arg(fx->getIntVal("Fill Mode"))
                    .arg(clip()->getAttachment("transfromMode"))
                    .arg(clip()->getBlendingMode());
        STNCopyData snapshot;
        EXPECT_TRUE(list->copy(list->trackWidgetAt(row()), *view(), &snapshot));
        return text + QString::fromUtf8(snapshot.xml);
    }

    // A press, moves and a release on the slider's groove, as a hand drags it.
    void drag(const char* sliderName, double fromFraction, double toFraction)
    {
        dragGroove(control<CTNDoubleSlider>(sliderName)->findChild<QSlider*>(), fromFraction, toFraction);
    }
    static void dragGroove(QSlider* slider, double fromFraction, double toFraction)
    {
        ASSERT_NE(slider, nullptr);
        const int y = slider->height() / 2;
        const auto at = [&](double fraction) { return QPoint(int(slider->width() * fraction), y); };
        sendMouse(slider, QEvent::MouseButtonPress, at(fromFraction));
        for (int step = 1; step <= 5; ++step)
            sendMouse(slider, QEvent::MouseMove, at(fromFraction + (toFraction - fromFraction) * step / 5));
        sendMouse(slider, QEvent::MouseButtonRelease, at(toFraction));
    }
    static void sendMouse(QWidget* widget, QEvent::Type type, QPoint point)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, point, widget->mapToGlobal(point), button, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    struct SGesture {
        const char* what;
        std::function<void()> act;
        std::function<void()> check;
    };
    // Each gesture in turn, undone and redone at once; then all undone: one step each, every
    // step giving back the clip exactly.
    void runThrough(const SGesture* gestures, std::size_t count)
    {
        QStringList states { clipState() };
        for (const SGesture& gesture : std::vector<SGesture>(gestures, gestures + count)) {
            SCOPED_TRACE(gesture.what);
            gesture.act();
            gesture.check();
            states << clipState();
            ASSERT_NE(states.last(), states.at(states.size() - 2));
            CTNCommandManager::instance()->undo();
            EXPECT_EQ(clipState(), states.at(states.size() - 2));
            CTNCommandManager::instance()->redo();
            EXPECT_EQ(clipState(), states.last());
            // The panel reads the clip again: the next gesture starts from what it shows.
            select();
        }
        for (int step = int(states.size()) - 2; step >= 0; --step) {
            ASSERT_TRUE(CTNCommandManager::instance()->canUndo());
            CTNCommandManager::instance()->undo();
            EXPECT_EQ(clipState(), states.at(step)) << step;
        }
        EXPECT_FALSE(CTNCommandManager::instance()->canUndo());
        select();
    }

    // The tile of the name in the animation list of the page (0 in, 1 out, 2 combined; "none" for
    // the list's none tile), once the list has made it and the grid has placed it.
    CTNBaseItem* animationTile(int page, const QString& name) const
    {
        return placedTile(
            panel()->findChild<QStackedWidget*>("stackedWidget_Animation")->widget(page)->findChild<QListWidget*>(),
            name);
    }
    // The tile chosen as a user does, and its package (downloaded first when it is not yet)
    // applied.
    void chooseAnimation(int page, const QString& name)
    {
        CTNBaseItem* tile = animationTile(page, name);
        ASSERT_NE(tile, nullptr);
        int applied = 0;
        const QMetaObject::Connection counting = QObject::connect(
            panel(), &CTNClipEditPanel::signalClipAnimatioChange, panel(), [&applied] { ++applied; });
        clickAsUser(tile, QPoint(30, 30));
        const bool done = QTest::qWaitFor([&] { return applied > 0; }, 20000);
        QObject::disconnect(counting);
        ASSERT_TRUE(done) << qPrintable(name);
    }

    // How many steps the clip has to undo; they are all redone again.
    int undoSteps() const
    {
        int steps = 0;
        while (CTNCommandManager::instance()->canUndo()) {
            CTNCommandManager::instance()->undo();
            ++steps;
        }
        for (int step = 0; step < steps; ++step)
            CTNCommandManager::instance()->redo();
        return steps;
    }

    std::optional<TNProgramLook> look;
    std::unique_ptr<CTNEditPanel> host;
    bool onMainRow = false;
};
