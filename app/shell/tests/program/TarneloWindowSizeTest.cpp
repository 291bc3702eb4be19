// The main edit window as a user finds it on a 1920x1080 desktop, maximised, and made 1280x720:
// the panels' proportions at the full size, every browser tab reached and opened by clicks and the
// wheel in the short window, every tab of the clip panel clicked and its sliders wide and inside
// the visible area, and the timeline showing the same stretch of time across each new width.
#include "CTNBrowserPanel.h"
#include "CTNClipEditPanel.h"
#include "CTNEditPanel.h"
#include "CTNIconToolBtn.h"
#include "CTNMainEditWindow.h"
#include "CTNPlayerPanel.h"
#include "CTNStartWindow.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "TNEditorSteps.h"
#include "TNProgramSession.h"
#include "TNSavedDrafts.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kWaitMs = 20000;

// The widget's rectangle in the coordinates of another it lies in.
QRect rectIn(const QWidget* widget, const QWidget* ancestor)
{
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

// The draft's tile on the start window clicked: the editor it opens, maximised, with the draft's
// clips in its rows.
QPointer<CTNMainEditWindow> openDraftOfTwoClips()
{
    CTNStartWindow* start = topLevel<CTNStartWindow>();
    if (!start || !QTest::qWaitForWindowExposed(start)) {
        ADD_FAILURE() << "no start window";
        return nullptr;
    }
    if (saveDraftWithClips(QStringLiteral("Sizes"), 2).id.isEmpty()) {
        ADD_FAILURE() << "the draft was not saved";
        return nullptr;
    }
    start->readDraftInfo();
    start->refreshDraftList();
    auto* drafts = start->findChild<QListWidget*>(QStringLiteral("listWidget_draft"));
    if (!drafts || drafts->count() != 1) {
        ADD_FAILURE() << "the draft is not listed";
        return nullptr;
    }
    // The tile takes clicks once its appearance has played.
    QTest::qWait(1100);
    clickAsUser(drafts->itemWidget(drafts->item(0))->findChild<QWidget*>(QStringLiteral("widgetPreview")));
    QPointer<CTNMainEditWindow> editor = start->mainEditWindow();
    const auto ready = [&] {
        CTNTrackListWidget* rows = editor ? editor->timelineWidget()->trackListWidget() : nullptr;
        return rows && editor->isMaximized() && rows->mainTrackWidget()
            && rows->getClipCount(rows->mainTrackWidget()) == 2;
    };
    if (!QTest::qWaitFor(ready, kWaitMs) || !QTest::qWaitForWindowExposed(editor.data())) {
        ADD_FAILURE() << "the draft did not open";
        return nullptr;
    }
    // The first zoom comes once the window has shown.
    QTest::qWait(1000);
    return editor;
}

// How far the splitter's panes are from the proportions given, in pixels.
void expectProportions(const QSplitter* splitter, const QList<int>& proportions)
{
    const QList<int> sizes = splitter->sizes();
    ASSERT_EQ(sizes.size(), proportions.size());
    double totalSize = 0;
    double totalShare = 0;
    for (int index = 0; index < sizes.size(); ++index) {
        totalSize += sizes[index];
        totalShare += proportions[index];
    }
    for (int index = 0; index < sizes.size(); ++index)
        EXPECT_NEAR(sizes[index], totalSize * proportions[index] / totalShare, 2) << "pane " << index;
}

QScrollArea* tabColumn(CTNBrowserPanel* browser)
{
    return browser->findChild<QScrollArea*>(QStringLiteral("title_scrollArea"));
}

bool fullyShown(const QWidget* widget, const QScrollArea* area)
{
    return area->viewport()->rect().contains(rectIn(widget, area->viewport()));
}

// At the full size every pane has the share the window's splitters give it and the browser's
// column shows every tab as it is drawn: 120 by 44 pixels, 10 apart, no arrows.
void expectTheFullSizeLayout(CTNMainEditWindow* editor)
{
    SCOPED_TRACE("at the full size");
    EXPECT_EQ(editor->size(), QSize(1920, 1080));
    auto* top = qobject_cast<QSplitter*>(editor->browserPanel()->parentWidget());
    ASSERT_TRUE(top);
    expectProportions(top, { 800000, 815000, 490000 });
    auto* outer = qobject_cast<QSplitter*>(editor->timelineWidget()->parentWidget());
    ASSERT_TRUE(outer);
    expectProportions(outer, { 520000, 500000 });

    CTNBrowserPanel* browser = editor->browserPanel();
    QScrollArea* column = tabColumn(browser);
    ASSERT_TRUE(column);
    EXPECT_EQ(column->width(), 120);
    int previousTop = -1;
    for (const char* label :
        { "Asset", "Audio", "Caption", "CaptionTemplate", "Sticker", "Filter", "Effect", "Transition", "Adjust" }) {
        CTNIconToolBtn* tab = browser->tabButton(QString::fromLatin1(label));
        ASSERT_TRUE(tab) << label;
        EXPECT_EQ(tab->size(), QSize(120, 44)) << label;
        EXPECT_TRUE(fullyShown(tab, column)) << label;
        const int top = rectIn(tab, column->viewport()).top();
        if (previousTop >= 0)
            EXPECT_EQ(top - previousTop, 54) << label;
        previousTop = top;
    }
    for (const char* name : { "scrollArrowUp", "scrollArrowDown" }) {
        auto* arrow = column->findChild<QToolButton*>(QLatin1String(name));
        ASSERT_TRUE(arrow) << name;
        EXPECT_FALSE(arrow->isVisible()) << name;
    }
    EXPECT_FALSE(saveScreenshot(editor, QStringLiteral("full-size")).isEmpty());
}

// The Effect tab's first click shows its page a moment later; a tab clicked meanwhile keeps its own.
void clickEffectThenTransitionAtOnce(CTNMainEditWindow* editor)
{
    CTNBrowserPanel* browser = editor->browserPanel();
    auto* stack = browser->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    ASSERT_TRUE(stack);
    clickAsUser(browser->tabButton(QStringLiteral("Effect")));
    CTNIconToolBtn* transition = browser->tabButton(QStringLiteral("Transition"));
    clickAsUser(transition);
    QWidget* shown = stack->currentWidget();
    QTest::qWait(400);
    EXPECT_TRUE(transition->isChecked());
    EXPECT_EQ(stack->currentWidget(), shown) << "the Effect page came over the Transition tab's";
    clickAsUser(browser->tabButton(QStringLiteral("Asset")));
}

// The window as a window system resizes it for the user, once it is no longer maximised.
void resizeWindow(CTNMainEditWindow* editor, QSize size)
{
    editor->setGeometry(QRect(QPoint(0, 0), size));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->size() == size; }, 5000));
    // The rows lay themselves out again as the event loop lets them.
    QTest::qWait(300);
}

// The stretch of time, milliseconds, that the rows show across their width.
double shownTime(CTNMainEditWindow* editor)
{
    return (editor->timelineWidget()->trackListWidget()->width() - 104)
        / CTNTimelineWidgetManager::getInstance()->getScale();
}

// Each browser tab reached in the short column, by its arrows going down and by the wheel going up,
// and opened by a click: the stack shows a page of the tab's kind that no tab showed before.
void openEveryBrowserTab(CTNMainEditWindow* editor)
{
    CTNBrowserPanel* browser = editor->browserPanel();
    QScrollArea* column = tabColumn(browser);
    auto* down = column->findChild<QToolButton*>(QStringLiteral("scrollArrowDown"));
    auto* up = column->findChild<QToolButton*>(QStringLiteral("scrollArrowUp"));
    ASSERT_TRUE(down && up);
    EXPECT_TRUE(down->isVisible()) << "the short column says that it goes on";
    EXPECT_FALSE(up->isVisible()) << "nothing lies above the first tab";
    auto* stack = browser->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    ASSERT_TRUE(stack);

    const struct {
        const char* label;
        const char* page;
    } tabs[] = {
        { "Asset", "CTNPageAsset" },
        { "Audio", "CTNPageAudio" },
        { "Caption", "CTNPageCaption" },
        { "CaptionTemplate", "CTNPageCaptionCompound" },
        { "Sticker", "CTNPageEffect" },
        { "Filter", "CTNPageEffect" },
        { "Effect", "CTNPageEffect" },
        { "Transition", "CTNPageEffect" },
        { "Adjust", "CTNPageAdjust" },
    };
    QList<QWidget*> shownPages;
    const auto open = [&](const char* label, const char* page) {
        SCOPED_TRACE(label);
        CTNIconToolBtn* tab = browser->tabButton(QString::fromLatin1(label));
        ASSERT_TRUE(tab);
        clickAsUser(tab);
        // The Asset tab opens the page it showed first; each other tab a page of its own, which
        // the Effect tab shows a moment after its first click.
        const bool again = QLatin1String(label) == QLatin1String("Asset") && !shownPages.isEmpty();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QWidget* shown = stack->currentWidget();
                return tab->isChecked() && shown->inherits(page) && (again || !shownPages.contains(shown));
            },
            5000))
            << "shows " << stack->currentWidget()->metaObject()->className();
        if (!again)
            shownPages << stack->currentWidget();
    };
    for (const auto& entry : tabs) {
        CTNIconToolBtn* tab = browser->tabButton(QString::fromLatin1(entry.label));
        for (int click = 0; click < 10 && !fullyShown(tab, column); ++click)
            clickAsUser(down);
        EXPECT_TRUE(fullyShown(tab, column)) << entry.label << " is not reached by the arrow";
        open(entry.label, entry.page);
    }
    EXPECT_EQ(shownPages.size(), 9) << "a page of its own for each tab";
    EXPECT_FALSE(down->isVisible()) << "the last tab shows";
    EXPECT_TRUE(up->isVisible());
    EXPECT_FALSE(saveScreenshot(editor, QStringLiteral("browser-column-at-its-end")).isEmpty());

    CTNIconToolBtn* first = browser->tabButton(QStringLiteral("Asset"));
    for (int turn = 0; turn < 10 && !fullyShown(first, column); ++turn)
        turnWheelAsUser(column->viewport(), QPoint(60, column->viewport()->height() / 2), true);
    EXPECT_TRUE(fullyShown(first, column)) << "the wheel does not scroll the column back";
    open("Asset", "CTNPageAsset");
    EXPECT_FALSE(up->isVisible());
}

// A tab of a strip is shown whole, and the strip has nothing hidden to scroll to.
void expectWholeInItsStrip(QWidget* tab)
{
    QScrollArea* strip = nullptr;
    for (QWidget* above = tab->parentWidget(); above && !strip; above = above->parentWidget())
        strip = qobject_cast<QScrollArea*>(above);
    ASSERT_TRUE(strip);
    EXPECT_TRUE(fullyShown(tab, strip)) << rectIn(tab, strip->viewport()).right() << " of "
                                        << strip->viewport()->width();
    EXPECT_EQ(strip->horizontalScrollBar()->maximum(), 0) << "tabs scroll under the strip's bar";
}

// Every slider of the shown page at least 120 pixels wide and, scrolled to by the wheel in each
// area it lies in (innermost first), fully inside the panel's visible part.
void expectUsableSliders(CTNClipEditPanel* panel, const QString& page)
{
    auto* pageArea = panel->findChild<QScrollArea*>(QStringLiteral("editScrollArea"));
    ASSERT_TRUE(pageArea);
    int sliders = 0;
    for (QSlider* slider : pageArea->widget()->findChildren<QSlider*>()) {
        if (!slider->isVisibleTo(pageArea->widget()))
            continue;
        ++sliders;
        SCOPED_TRACE(slider->objectName().isEmpty() ? slider->parentWidget()->objectName().toStdString()
                                                    : slider->objectName().toStdString());
        EXPECT_GE(slider->width(), 120);
        for (QWidget* above = slider->parentWidget(); above != panel; above = above->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(above))
                EXPECT_TRUE(wheelIntoView(slider, area))
                    << "at " << rectIn(slider, area->viewport()).x() << "," << rectIn(slider, area->viewport()).y()
                    << " in " << area->viewport()->width() << "x" << area->viewport()->height() << " of "
                    << area->objectName().toStdString();
    }
    EXPECT_FALSE(saveScreenshot(panel, QStringLiteral("clip-panel-%1").arg(page)).isEmpty()) << sliders << " sliders";
}

// A clip clicked on the main row; each tab and sub-tab of its panel shown whole and clicked.
void useEveryClipPanelTab(CTNMainEditWindow* editor)
{
    CTNTrackWidget* row = editor->timelineWidget()->trackListWidget()->mainTrackWidget();
    clickAsUser(row, CTNTrackWidget::clipRect(row->getClipDataByIndex(0)).center());
    CTNClipEditPanel* panel = editor->editPanel()->clipEditPanel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->isVisible(); }, 5000)) << "the clip's panel shows";
    auto* pages = panel->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    ASSERT_TRUE(pages);
    EXPECT_TRUE(editor->rect().contains(rectIn(panel, editor)));

    const struct {
        const char* tab;
        const char* page;
    } tabs[] = { { "Frame", "pageFrame" }, { "Audio", "pageAudio" }, { "Speed", "pageSpeed" },
        { "Animation", "pageAnimation" }, { "Adjust", "pageAdjust" }, { "Face", "pageFace" } };
    for (const auto& entry : tabs) {
        SCOPED_TRACE(entry.tab);
        QToolButton* tab = clipPanelTab(panel, entry.tab);
        ASSERT_TRUE(tab);
        expectWholeInItsStrip(tab);
        clickAsUser(tab);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return pages->currentWidget()->objectName() == QLatin1String(entry.page); }, 5000));
        if (QLatin1String(entry.page) != QLatin1String("pageFrame")) {
            expectUsableSliders(panel, QString::fromLatin1(entry.page));
            continue;
        }
        auto* framePages = panel->findChild<QStackedWidget*>(QStringLiteral("stackedWidget_frame"));
        ASSERT_TRUE(framePages);
        const struct {
            const char* tab;
            const char* page;
        } subTabs[] = { { "btn_FrameBase", "pageFrame_Base" }, { "btn_FrameMatting", "pageFrame_Matting" },
            { "btn_FrameMask", "pageFrame_Mask" }, { "btn_FrameBackgound", "pageFrame_Background" } };
        for (const auto& sub : subTabs) {
            SCOPED_TRACE(sub.tab);
            auto* subTab = panel->findChild<QPushButton*>(QLatin1String(sub.tab));
            ASSERT_TRUE(subTab);
            expectWholeInItsStrip(subTab);
            clickAsUser(subTab);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return framePages->currentWidget()->objectName() == QLatin1String(sub.page); }, 5000));
            expectUsableSliders(panel, QString::fromLatin1(sub.page));
        }
    }
}

void useTheWindowAtBothSizes()
{
    QPointer<CTNMainEditWindow> editor = openDraftOfTwoClips();
    ASSERT_TRUE(editor);
    expectTheFullSizeLayout(editor);
    clickEffectThenTransitionAtOnce(editor);
    CTNTimeLineWidget* timeline = editor->timelineWidget();
    auto* zoomIn = timeline->findChild<QWidget*>(QStringLiteral("smallSlider"));
    auto* bar = timeline->findChild<QScrollBar*>(QStringLiteral("scrollBar"));
    ASSERT_TRUE(zoomIn && bar);

    // ---- Restored by its title button and made 1280x720: the rows show the same stretch ----
    const double fullSizeTime = shownTime(editor);
    clickAsUser(editor->findChild<QWidget*>(QStringLiteral("btn_max")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isMaximized(); }, 5000));
    resizeWindow(editor, QSize(1280, 720));
    EXPECT_NEAR(shownTime(editor), fullSizeTime, fullSizeTime * 0.02) << "the rows keep the scale of the old width";
    EXPECT_EQ(bar->maximum(), 0) << "all of the timeline still fits";
    EXPECT_FALSE(saveScreenshot(editor, QStringLiteral("1280x720")).isEmpty());

    {
        SCOPED_TRACE("at 1280x720");
        openEveryBrowserTab(editor);
        useEveryClipPanelTab(editor);
    }

    // ---- Zoomed in, then made full size again: still the same stretch, from the same time on ----
    // Three times the scale: room to grow with the window.
    for (int step = 0; step < 6; ++step)
        clickAsUser(zoomIn);
    // A click on the bar's track to the right of its handle: a page on.
    clickAsUser(bar, QPoint(bar->width() - 10, bar->height() / 2));
    ASSERT_GT(bar->value(), 0);
    const double zoomedTime = shownTime(editor);
    const double leftTime = bar->value() / CTNTimelineWidgetManager::getInstance()->getScale();
    ASSERT_LT(zoomedTime, fullSizeTime / 2) << "the zoom buttons zoom in";
    EXPECT_FALSE(saveScreenshot(editor, QStringLiteral("1280x720-zoomed-in")).isEmpty());
    resizeWindow(editor, QSize(1920, 1080));
    EXPECT_NEAR(shownTime(editor), zoomedTime, zoomedTime * 0.05);
    EXPECT_NEAR(bar->value() / CTNTimelineWidgetManager::getInstance()->getScale(), leftTime, zoomedTime * 0.05)
        << "the rows start at the same time";
    EXPECT_FALSE(saveScreenshot(editor, QStringLiteral("full-size-zoomed-in")).isEmpty());
}

TEST(TarneloWindowSizeTest, EveryControlIsReachedAtTheFullSizeAndAt1280x720)
{
    EXPECT_EQ(runProgramSession(useTheWindowAtBothSizes), 0);
}

} // namespace
