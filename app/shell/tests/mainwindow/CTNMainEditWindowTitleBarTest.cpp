#include "BridgeTesting.h"
#include "CTNAboutDialog.h"
#include "CTNBrowserPanel.h"
#include "CTNClipData.h"
#include "CTNCommand.h"
#include "CTNCommandManager.h"
#include "CTNEditPanel.h"
#include "CTNEngineManager.h"
#include "CTNIconItem.h"
#include "CTNListWidget.h"
#include "CTNMainEditWindow.h"
#include "CTNMsgDialog.h"
#include "CTNPageAsset.h"
#include "CTNPlayerPanel.h"
#include "CTNPolicyDialog.h"
#include "CTNProjectTaskManager.h"
#include "CTNShorCutDialog.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelinePreviewLine.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVersionUpdateDialog.h"
#include "CTNVideoTrack.h"
#include "TNModalAnswer.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "TNWindowSystemAnswer.h"
#include "VxTestMedia.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <functional>
#include <string>

namespace {

// An edit that only counts how often it was made and taken back.
class CCountingCommand : public CTNCommand {
public:
    bool redo() override
    {
        ++redos;
        return true;
    }
    void undo() override { ++undos; }

    int redos = 0;
    int undos = 0;
};

// The main edit window as the start window opens it, then shown normal and wide enough for its
// whole title bar.
class CTNMainEditWindowTitleBarTest : public TNProgramLookTest {
protected:
    void SetUp() override
    {
        TNProgramLookTest::SetUp();
        m_window = new CTNMainEditWindow;
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
        // It maximises itself a moment after it is made.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->isMaximized(); }));
        ASSERT_TRUE(answeredWithGeometry(
            m_window, [&] { showNormalAt(QRect(20, 20, 1400, 860)); }, QRect(20, 20, 1400, 860)));
        // The window system's focus, which an X server without a window manager gives only when
        // the program asks for it.
        m_window->activateWindow();
        QApplication::setActiveWindow(m_window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
        // The zoom range a loaded draft gives the timeline, fully zoomed out.
        m_window->timelineWidget()->resetZoom();
        m_window->timelineWidget()->resetRulerSliderRange();
    }
    void TearDown() override
    {
        templateMode(false);
        if (m_window) {
            m_window->setAttribute(Qt::WA_DeleteOnClose, false);
            delete m_window;
        }
        CTNProjectTaskManager::destroyInstance();
        TNProgramLookTest::TearDown();
    }

    void showNormalAt(QRect geometry)
    {
        m_window->showNormalWindow();
        m_window->setGeometry(geometry);
    }
    // Offscreen the platform fills the screen with a maximised window, as a window manager does;
    // the test's X server has no window manager.
    static bool windowSystemPlacesMaximisedWindows()
    {
        return QGuiApplication::platformName() == QLatin1String("offscreen");
    }
    // Clicks the title bar button and, where the window system places maximised windows, waits
    // until it has put the window at that geometry.
    bool clickWindowButton(QPushButton* button, QRect placed)
    {
        if (!windowSystemPlacesMaximisedWindows()) {
            clickAsUser(button);
            return true;
        }
        return answeredWithGeometry(m_window, [&] { clickAsUser(button); }, placed);
    }
    template <typename T> T* child(const char* name) const
    {
        T* widget = m_window->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    QMenu* titleMenu() const { return child<QMenu>("title_menu"); }
    // The title menu's row of that text, or a row of one of its submenus.
    QAction* row(const QString& text) const
    {
        for (QAction* entry : titleMenu()->actions()) {
            if (entry->text() == text)
                return entry;
            if (entry->menu()) {
                for (QAction* sub : entry->menu()->actions()) {
                    if (sub->text() == text)
                        return sub;
                }
            }
        }
        ADD_FAILURE() << "no row " << text.toStdString();
        return nullptr;
    }
    static void templateMode(bool on)
    {
        if (CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance())
            state->m_templateEditMode = on;
    }
    void pressKeys(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_window->windowHandle(), key, modifiers);
    }
    int zoom() const { return m_window->timelineWidget()->rulerSliderValue(); }

    QPointer<CTNMainEditWindow> m_window;
};

QStringList texts(const QList<QAction*>& actions)
{
    QStringList list;
    for (const QAction* action : actions)
        list << action->text();
    return list;
}

// Left to right as the bar lays them out, with the sizes it gives them.
TEST_F(CTNMainEditWindowTitleBarTest, TheTitleBarShowsItsWidgetsInOrder)
{
    QWidget* bar = child<QWidget>("mainWidgettitle");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->height(), 40);
    const struct {
        const char* name;
        const char* text;
        QSize size; // empty: not fixed
    } order[] = {
        { "label_16px_FFFFFF", "Tarnelo-PC", {} },
        { "btn_menu", "Menu", {} },
        { "label_10px_707070", "", {} },
        { "label_12px_707070", nullptr, {} },
        { "btn_task", "Task", QSize(50, 24) },
        { "btn_shortcut", "Shortcut", QSize(50, 24) },
        { "btn_min", nullptr, QSize(26, 26) },
        { "btn_max", nullptr, QSize(26, 26) },
        { "btn_close", nullptr, QSize(26, 26) },
    };
    int right = 0;
    for (const auto& c : order) {
        QWidget* widget = bar->findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_TRUE(widget) << c.name;
        EXPECT_TRUE(widget->isVisible()) << c.name;
        const QRect place(widget->mapTo(bar, QPoint(0, 0)), widget->size());
        EXPECT_GE(place.left(), right) << c.name;
        right = place.right();
        if (!c.size.isEmpty())
            EXPECT_EQ(widget->size(), c.size) << c.name;
        if (auto* label = qobject_cast<QLabel*>(widget); label && c.text)
            EXPECT_EQ(label->text(), QLatin1String(c.text)) << c.name;
        if (auto* button = qobject_cast<QToolButton*>(widget); button && c.text)
            EXPECT_EQ(button->text(), QLatin1String(c.text)) << c.name;
    }
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{12}$"))
                    .match(child<QLabel>("label_12px_707070")->text())
                    .hasMatch());
    EXPECT_EQ(child<QWidget>("btn_menu")->height(), 26);
    EXPECT_EQ(child<QWidget>("label_10px_707070")->width(), 100);
    // Export and the template button, both purple.
    const QList<QPushButton*> purple = bar->findChildren<QPushButton*>(QStringLiteral("btn_purple"));
    ASSERT_EQ(purple.size(), 2);
    EXPECT_EQ(purple[0]->size(), QSize(50, 24));
    EXPECT_EQ(purple[1]->size(), QSize(70, 24));
    EXPECT_LT(child<QWidget>("btn_shortcut")->x(), purple[0]->x());
    EXPECT_LT(purple[1]->x(), child<QWidget>("btn_min")->mapTo(bar, QPoint(0, 0)).x());
    EXPECT_FALSE(child<QWidget>("btn_upload")->isVisible());
    EXPECT_FALSE(child<QWidget>("btn_exitTEdit")->isVisible());
    EXPECT_FALSE(child<QWidget>("btn_task")->isEnabled()) << "logged out";
    saveScreenshot(bar, QStringLiteral("bar"));
    saveScreenshot(m_window, QStringLiteral("window"));
}

// The name sits under the window's middle while there is room, and gives way to its neighbours
// (the save notice on its left, the Task button on its right) on an 800 px window.
TEST_F(CTNMainEditWindowTitleBarTest, TheProjectNameNeverCoversItsNeighbours)
{
    QWidget* bar = child<QWidget>("mainWidgettitle");
    QLabel* name = child<QLabel>("label_12px_707070");
    QLabel* notice = child<QLabel>("label_10px_707070");
    const QWidget* task = child<QWidget>("btn_task");
    ASSERT_TRUE(bar && name && notice && task);
    const QString saved = QStringLiteral("02:15:00 auto saved");
    const struct {
        const char* what;
        int windowWidth;
        QString text;
        QString notice;
        bool centred;
        bool whole;
    } cases[] = {
        { "wide window", 1400, QStringLiteral("202612200215"), QString(), true, true },
        { "800 px window", 800, QStringLiteral("202612200215"), QString(), false, true },
        { "800 px window, saved", 800, QStringLiteral("202612200215"), saved, false, false },
        { "800 px window, long name", 800, QStringLiteral("A holiday by the sea, second cut with music"), QString(),
            false, false },
        { "wide window, long name, saved", 1400, QStringLiteral("A holiday by the sea, second cut with music"), saved,
            true, true },
    };
    // As a maximised window on an 800 px screen, below the panels' own narrowest.
    m_window->setMinimumSize(800, 600);
    for (const auto& c : cases) {
        m_window->resize(c.windowWidth, 700);
        notice->setText(c.notice);
        emit m_window->editPanel()->signalDraftSettingChanged({ { QStringLiteral("ProjectName"), c.text } });
        QApplication::processEvents();
        ASSERT_EQ(m_window->width(), c.windowWidth) << c.what;
        const QRect place = name->geometry();
        EXPECT_GT(place.width(), 0) << c.what;
        EXPECT_GE(place.left(), notice->x() + notice->fontMetrics().horizontalAdvance(c.notice) + 10) << c.what;
        EXPECT_LE(place.right(), task->geometry().left() - 10) << c.what;
        EXPECT_LE(place.width(), name->sizeHint().width()) << c.what;
        const int middle = bar->mapFrom(m_window, QPoint(m_window->width() / 2, 0)).x();
        if (c.centred)
            EXPECT_LE(std::abs(place.center().x() - middle), 1) << c.what;
        if (c.whole)
            EXPECT_EQ(place.width(), name->sizeHint().width()) << c.what << ": not cut";
        EXPECT_EQ(name->text(), c.text) << c.what << ": saves and exports read the whole name";
        saveScreenshot(bar, QString::fromLatin1(c.what).replace(QLatin1Char(' '), QLatin1Char('_')));
    }
}

TEST_F(CTNMainEditWindowTitleBarTest, TheMenuButtonOpensTheTitleMenu)
{
    QMenu* menu = titleMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(texts(menu->actions()), QStringList({ "File", "Edit", "Settings", "Help", "Back", "Exit" }));
    const struct {
        const char* entry;
        QStringList rows;
    } submenus[] = {
        { "File", { "New draft", "Import", "Export" } },
        { "Edit", { "Undo", "Redo", "Copy", "Cut", "Paste", "Delete" } },
        { "Settings", { "Agreement", "Policy", "Version: 1.4.1" } },
        { "Help", { "Shortcut", "About" } },
    };
    for (const auto& s : submenus) {
        QMenu* submenu = row(QLatin1String(s.entry))->menu();
        ASSERT_TRUE(submenu) << s.entry;
        EXPECT_EQ(submenu->objectName(), QStringLiteral("sub_title_menu"));
        EXPECT_EQ(texts(submenu->actions()), s.rows) << s.entry;
    }
    EXPECT_EQ(row(QStringLiteral("Version: 1.4.1"))->data().toString(), QStringLiteral("Version"));
    EXPECT_EQ(row(QStringLiteral("Back"))->data().toString(), QStringLiteral("backAction"));
    EXPECT_EQ(row(QStringLiteral("Exit"))->data().toString(), QStringLiteral("exitAction"));
    for (const char* edit : { "Undo", "Redo", "Copy", "Cut", "Paste", "Delete" })
        EXPECT_FALSE(row(QLatin1String(edit))->isEnabled()) << edit << ": nothing to edit yet";
    EXPECT_EQ(row(QStringLiteral("Undo"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));

    answerNextPopup([&](QWidget* popup) {
        EXPECT_EQ(popup, menu);
        saveScreenshot(screenWith({ m_window, popup }), QStringLiteral("open"));
        typeKeyAsUser(popup, Qt::Key_Escape);
    });
    clickAsUser(child<QToolButton>("btn_menu"));
    EXPECT_FALSE(menu->isVisible());
}

// Each row that shows something opens its dialog as a modal window over the editor.
TEST_F(CTNMainEditWindowTitleBarTest, MenuRowsOpenTheirDialogs)
{
    const struct {
        const char* row;
        std::function<bool(QWidget*)> isExpected;
        const char* title;
    } cases[] = {
        { "About", [](QWidget* w) { return qobject_cast<CTNAboutDialog*>(w) != nullptr; }, "About" },
        { "Version: 1.4.1", [](QWidget* w) { return qobject_cast<CTNVersionUpdateDialog*>(w) != nullptr; },
            "Version" },
        { "Agreement", [](QWidget* w) { return qobject_cast<CTNPolicyDialog*>(w) != nullptr; }, "Agreement" },
        { "Policy", [](QWidget* w) { return qobject_cast<CTNPolicyDialog*>(w) != nullptr; }, "Policy" },
        { "Shortcut", [](QWidget* w) { return qobject_cast<CTNShorCutDialog*>(w) != nullptr; }, "Shortcut" },
    };
    for (const auto& c : cases) {
        bool answered = false;
        answerNextModal([&](QWidget* modal) {
            answered = true;
            EXPECT_TRUE(c.isExpected(modal)) << c.row << ": " << modal->metaObject()->className();
            EXPECT_EQ(modal->parentWidget(), m_window.data()) << c.row;
            EXPECT_EQ(modal->findChild<QLabel*>(QStringLiteral("label_14px"))->text(), QLatin1String(c.title));
            typeKeyAsUser(modal, Qt::Key_Escape);
        });
        row(QLatin1String(c.row))->trigger();
        EXPECT_TRUE(answered) << c.row;
    }
}

// Through the title bar's own button: every key the window serves, the shortcut menu's rows.
TEST_F(CTNMainEditWindowTitleBarTest, TheShortcutButtonListsTheEditorsKeys)
{
    answerNextModal([&](QWidget* modal) {
        const QList<QWidget*> rows = modal->findChildren<QWidget*>(QStringLiteral("action_container"));
        QStringList shown;
        for (const QWidget* r : rows) {
            QStringList caps;
            for (const QLabel* label : r->findChildren<QLabel*>())
                caps << label->text();
            shown << caps.join(QLatin1Char(' '));
        }
        EXPECT_EQ(shown,
            QStringList({ "Undo Ctrl Z", "Redo Ctrl Y", "Enlarge + / =", "Reduce -", "Play/Pause Space", "Split B",
                "Forward Right", "Backward Left", "Previous in/out Up", "Next in/out Down", "Copy Ctrl C",
                "Cut Ctrl X", "Paste Ctrl V", "Delete Del / Backspace", "Select all Ctrl A", "Clear selection Esc",
                "Trim in [", "Trim out ]", "Group (template mode) Ctrl Shift G", "Leave full screen Esc" }));
        saveScreenshot(screenWith({ m_window, modal }), QStringLiteral("dialog"));
        clickAsUser(modal->findChild<QPushButton*>(QStringLiteral("btn_close")));
    });
    clickAsUser(child<QPushButton>("btn_shortcut"));
}

// In template edit mode the rows do nothing.
TEST_F(CTNMainEditWindowTitleBarTest, TemplateModeSilencesTheMenu)
{
    templateMode(true);
    QPointer<QWidget> opened;
    // Closes whatever would have opened, so that a fault fails rather than hangs.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = modal;
            modal->close();
        }
    });
    closer.start(20);
    QSignalSpy newDraft(m_window.data(), &CTNMainEditWindow::createNewProject);
    for (const char* text : { "About", "Shortcut", "New draft", "Back" })
        row(QLatin1String(text))->trigger();
    EXPECT_FALSE(opened);
    EXPECT_EQ(newDraft.count(), 0);
    EXPECT_TRUE(m_window->isVisible());
}

// After a click on a title bar button the keys still reach the editor: "=" and "-" zoom the
// timeline, Ctrl+Z and Ctrl+Y undo and redo exactly once whether the menu row or the key hook
// takes them, and a Ctrl+Shift+Z undoes nothing.
TEST_F(CTNMainEditWindowTitleBarTest, KeysAfterAButtonClickReachTheEditor)
{
    clickAsUser(child<QPushButton>("btn_max"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->isMaximized(); }));
    const int before = zoom();
    pressKeys(Qt::Key_Equal);
    const int zoomedIn = zoom();
    EXPECT_GT(zoomedIn, before);
    pressKeys(Qt::Key_Minus);
    EXPECT_LT(zoom(), zoomedIn);

    auto command = QSharedPointer<CCountingCommand>::create();
    CTNCommandManager::instance()->execute(command);
    // A press anywhere updates the edit rows.
    clickAsUser(child<QWidget>("label_12px_707070"));
    EXPECT_TRUE(row(QStringLiteral("Undo"))->isEnabled());
    pressKeys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(command->undos, 0);
    pressKeys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(command->undos, 1);
    clickAsUser(child<QWidget>("label_12px_707070"));
    EXPECT_TRUE(row(QStringLiteral("Redo"))->isEnabled());
    EXPECT_FALSE(row(QStringLiteral("Undo"))->isEnabled());
    pressKeys(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(command->redos, 2);
    saveScreenshot(m_window, QStringLiteral("after-keys"));
}

// In template edit mode only zoom, play/pause and grouping keys work; in a text field no key is
// the editor's.
TEST_F(CTNMainEditWindowTitleBarTest, KeysInTemplateModeAndInTextFields)
{
    auto command = QSharedPointer<CCountingCommand>::create();
    CTNCommandManager::instance()->execute(command);
    templateMode(true);
    pressKeys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(command->undos, 0);
    const int before = zoom();
    pressKeys(Qt::Key_Equal);
    EXPECT_GT(zoom(), before);
    templateMode(false);

    for (QWidget* field : std::initializer_list<QWidget*> { new QTextEdit(m_window), new QLineEdit(m_window) }) {
        field->setGeometry(600, 4, 200, 30);
        field->show();
        field->raise();
        clickAsUser(field);
        ASSERT_TRUE(field->hasFocus());
        const int zoomBefore = zoom();
        pressKeys(Qt::Key_Equal);
        pressKeys(Qt::Key_Minus);
        EXPECT_EQ(zoom(), zoomBefore) << field->metaObject()->className();
        delete field;
    }
}

TEST_F(CTNMainEditWindowTitleBarTest, TheWindowButtonsChangeTheWindowsState)
{
    QPushButton* max = child<QPushButton>("btn_max");
    const QImage normalPicture = max->icon().pixmap(26, 26).toImage();
    const QRect normal = m_window->geometry();
    // On one screen the button asks the window system for a maximised window, which fills the
    // screen's work area, and back for the normal one.
    ASSERT_TRUE(clickWindowButton(max, m_window->screen()->availableGeometry()));
    EXPECT_TRUE(m_window->isMaximized());
    EXPECT_TRUE(m_window->windowHandle()->windowStates() & Qt::WindowMaximized);
    EXPECT_NE(max->icon().pixmap(26, 26).toImage(), normalPicture) << "the restore picture";
    ASSERT_TRUE(clickWindowButton(max, normal));
    EXPECT_FALSE(m_window->isMaximized());
    EXPECT_EQ(m_window->windowHandle()->windowStates(), Qt::WindowNoState);
    EXPECT_EQ(max->icon().pixmap(26, 26).toImage(), normalPicture);

    // Busy: the window takes no input and is dimmed; the cover darkens it on request.
    m_window->setWindowEnabled(false);
    EXPECT_FALSE(m_window->isEnabled());
    saveScreenshot(m_window, QStringLiteral("busy"));
    m_window->setWindowEnabled(true);
    EXPECT_TRUE(m_window->isEnabled());
    m_window->on_ShowMainWindowCover(true);
    saveScreenshot(m_window, QStringLiteral("cover"));
    m_window->on_ShowMainWindowCover(false);

    clickAsUser(child<QPushButton>("btn_min"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_window->isMinimized(); }));
}

// Near the border of a normal window the pointer shows the resize arrow of that edge or corner.
TEST_F(CTNMainEditWindowTitleBarTest, TheBorderShowsResizeArrows)
{
    // Whole on the X server's screen, which the pointer cannot leave.
    const QRect onScreen(20, 20, 1100, 800);
    ASSERT_TRUE(answeredWithGeometry(m_window, [&] { m_window->setGeometry(onScreen); }, onScreen));
    const QSize size = m_window->size();
    const struct {
        QPoint at;
        Qt::CursorShape shape;
    } cases[] = {
        { { 1, 400 }, Qt::SizeHorCursor },
        { { size.width() - 2, 400 }, Qt::SizeHorCursor },
        { { 700, size.height() - 2 }, Qt::SizeVerCursor },
        { { size.width() - 2, size.height() - 2 }, Qt::SizeFDiagCursor },
        { { 1, size.height() - 2 }, Qt::SizeBDiagCursor },
        { { 700, 400 }, Qt::ArrowCursor },
    };
    for (const auto& c : cases) {
        moveMouseAsUser(m_window, c.at);
        EXPECT_EQ(m_window->cursor().shape(), c.shape) << c.at.x() << "," << c.at.y();
    }
}

// The first maximisation fills the screen the start window chose, once.
TEST_F(CTNMainEditWindowTitleBarTest, MaximisingFillsTheRememberedScreenOnce)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    m_window->setRememberedScreen(screen);
    m_window->showMaximizedWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->isMaximized(); }));
    // Where the test screen is smaller than the window's least size, only its corner is the screen's.
    EXPECT_EQ(m_window->geometry().topLeft(), screen->availableGeometry().topLeft());
    EXPECT_EQ(m_window->windowHandle()->screen(), screen);
    EXPECT_EQ(m_window->rememberedScreen(), nullptr);
}

// Logged in, the task button pops up the upload list just under the bar.
TEST_F(CTNMainEditWindowTitleBarTest, TheTaskButtonShowsTheUploads)
{
    auto* task = child<QToolButton>("btn_task");
    m_window->setTaskButtonEnabled(true);
    ASSERT_TRUE(task->isEnabled());
    bool shown = false;
    answerNextPopup([&](QWidget* popup) {
        shown = true;
        EXPECT_EQ(popup->objectName(), QStringLiteral("taskMenu"));
        EXPECT_TRUE(popup->findChild<QWidget*>(QStringLiteral("UploadProgress")));
        const QPoint below = task->parentWidget()->mapToGlobal(task->geometry().topLeft() + QPoint(0, 50));
        // Across, the menu keeps on the screen.
        EXPECT_EQ(popup->y(), below.y());
        saveScreenshot(screenWith({ m_window, popup }), QStringLiteral("uploads"));
        typeKeyAsUser(popup, Qt::Key_Escape);
    });
    clickAsUser(task);
    // The pop-up does not hold up the click.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown; }, 10000));
    m_window->setTaskButtonEnabled(false);
    EXPECT_FALSE(task->isEnabled());
}

// Back closes the editor and goes home; without an upload nothing is asked.
TEST_F(CTNMainEditWindowTitleBarTest, BackGoesHome)
{
    QSignalSpy home(m_window.data(), &CTNMainEditWindow::backHomeWindow);
    row(QStringLiteral("Back"))->trigger();
    EXPECT_EQ(home.count(), 1);
    ASSERT_TRUE(m_window);
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_FALSE(m_window->isExiting());
}

// A request to activate the window still waiting when the window goes never leaves the application
// with the gone window as its active one: the next window activated would be handed it.
TEST_F(CTNMainEditWindowTitleBarTest, AWindowDeletedWithItsActivationPendingIsNotLeftActive)
{
    // The fault needs GL textures in the window's backing store, which the first window of a run
    // may paint without: a second one has them.
    delete m_window.data();
    m_window = new CTNMainEditWindow;
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
    QWidget other;
    other.setGeometry(100, 100, 200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    m_window->update();
    QTest::qWait(300);
    // Asked for, not yet delivered when the window goes.
    m_window->activateWindow();
    const QWidget* gone = m_window.data();
    delete m_window.data();
    EXPECT_NE(QApplication::activeWindow(), gone);
    QApplication::setActiveWindow(&other);
    EXPECT_EQ(QApplication::activeWindow(), &other);
}

// Close and Exit ask first while an upload runs; Cancel keeps the window and the upload.
TEST_F(CTNMainEditWindowTitleBarTest, ClosingDuringAnUploadAsksFirst)
{
    ASSERT_TRUE(CTNProjectTaskManager::getInstance()->addUploadTask(1));
    QSignalSpy closing(m_window.data(), &CTNMainEditWindow::closeWindow);
    for (const bool byMenu : { false, true }) {
        answerNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<CTNMsgDialog*>(modal);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->size(), QSize(350, 140));
            EXPECT_TRUE(box->findChild<QLabel*>(QString(), Qt::FindChildrenRecursively));
            clickAsUser(box->findChild<QPushButton*>(QStringLiteral("btn_msg_cancel")));
        });
        if (byMenu)
            row(QStringLiteral("Exit"))->trigger();
        else
            clickAsUser(child<QPushButton>("btn_close"));
        EXPECT_TRUE(m_window->isVisible());
        EXPECT_TRUE(CTNProjectTaskManager::getInstance()->hasUploadTask());
        EXPECT_FALSE(m_window->isExiting());
    }
    EXPECT_EQ(closing.count(), 0);

    answerNextModal([&](QWidget* modal) {
        clickAsUser(modal->findChild<QPushButton*>(QStringLiteral("btn_msg_ok")));
    });
    row(QStringLiteral("Exit"))->trigger();
    EXPECT_EQ(closing.count(), 1);
    EXPECT_FALSE(CTNProjectTaskManager::getInstance()->hasUploadTask());
    ASSERT_TRUE(m_window);
    EXPECT_TRUE(m_window->isExiting());
    EXPECT_FALSE(m_window->isVisible());
}

// With a clip from the browser on the timeline, the keys edit the timeline, and Delete takes the
// browser's selected tiles, not the clip, once the user agrees.
TEST_F(CTNMainEditWindowTitleBarTest, KeysEditTheTimelineAndDeleteTheBrowsersSelection)
{
    QTemporaryDir folder;
    const QString video = folder.filePath(QStringLiteral("walk.mp4"));
    STestVideoSpec media;
    media.frameCount = 50;
    ASSERT_TRUE(VxWriteTestVideo(video.toStdString(), media));
    CTNPageAsset* page = m_window->browserPanel()->assetPage();
    page->addAssetItem(video, true);
    auto* list = qobject_cast<CTNListWidget*>(page->getCurrentListWidget());
    ASSERT_TRUE(list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->hasPendingProbes() && list->count() == 2; }, 20000));
    const STNAssetItemInfo record = list->iconItemAt(1)->itemInfo();
    CTNTimeLineWidget* timeline = m_window->timelineWidget();
    // As opening a new video hands the views its timeline.
    if (!timeline->currentTimeline())
        timeline->setTimeline(CTNEngineManager::instance()->getMainTimeline().data());
    timeline->addAssetItem(&record, false);
    const CTNTrackWidget* mainRow = timeline->trackListWidget()->mainTrackWidget();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainRow->getClipCount() == 1; }, 20000));

    clickAsUser(child<QPushButton>("btn_max"));
    const std::int64_t start = timeline->needleTime();
    pressKeys(Qt::Key_Right);
    EXPECT_EQ(timeline->needleTime(), start + 33000) << "a frame on";
    pressKeys(Qt::Key_Left);
    EXPECT_EQ(timeline->needleTime(), start);
    // Far enough in that a split leaves two pieces long enough.
    for (int frame = 0; frame < 15; ++frame)
        pressKeys(Qt::Key_Right);
    pressKeys(Qt::Key_B, Qt::ShiftModifier);
    EXPECT_EQ(mainRow->getClipCount(), 2) << "split at the needle";
    clickAsUser(child<QWidget>("label_12px_707070"));
    pressKeys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(mainRow->getClipCount(), 1) << "the split undone";
    saveScreenshot(m_window, QStringLiteral("clip"));

    // Ctrl+A selects what the focused list shows: the timeline's clips, or the browser's tiles.
    CTNTrackListWidget* tracks = timeline->trackListWidget();
    clickAsUser(tracks, QPoint(tracks->width() - 30, tracks->height() - 10));
    ASSERT_EQ(QApplication::focusWidget(), tracks);
    pressKeys(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(CTNTimelineWidgetManager::getInstance()->selection().size(), 1);
    list->setFocus();
    pressKeys(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(list->multiSelectedTiles().size(), 1) << "the tile, not the import tile";
    EXPECT_TRUE(CTNTimelineWidgetManager::getInstance()->selection().isEmpty());
    list->clearMultiSelection(false);

    // "=" over the tracks zooms around the pointer: the time under it stays there.
    // Zoomed in part way, where one step changes the scale by some per cent.
    auto* slider = timeline->findChild<QSlider*>(QStringLiteral("rulerSlider"));
    ASSERT_TRUE(slider);
    slider->setValue(slider->minimum() + (slider->maximum() - slider->minimum()) * 7 / 10);
    CTNTrackListWidget* rows = timeline->trackListWidget();
    const QPoint over(rows->width() * 3 / 4, rows->height() / 2);
    moveMouseAsUser(rows, over);
    ASSERT_TRUE(QTest::qWaitFor([&] { return timeline->previewLine()->isVisible(); }, 5000));
    const int anchorX = rows->mapTo(timeline, over).x();
    CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    const qint64 underPointer = state->xToTime(anchorX);
    const int zoomBefore = zoom();
    pressKeys(Qt::Key_Equal);
    ASSERT_GT(zoom(), zoomBefore);
    EXPECT_NEAR(state->timeToX(underPointer), anchorX, 2) << "pixels";
    moveMouseAsUser(m_window, QPoint(700, 20));

    // Space plays and pauses the monitor; a held Space does not toggle it again.
    CTNPlayerPanel* player = m_window->playerPanel();
    pressKeys(Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->isPlaying(); }, 5000));
    // What the window system hands the native window while the key is held down.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QCoreApplication::sendEvent(m_window->windowHandle(), &repeated);
    QTest::qWait(100);
    EXPECT_TRUE(player->isPlaying()) << "an auto-repeated Space";
    pressKeys(Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player->isPlaying(); }, 5000));

    // Held Ctrl is the timeline's multiple selection and adds clicked tiles to the browser's.
    QTest::keyPress(m_window->windowHandle(), Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(CTNTimelineWidgetManager::getInstance()->m_ctrlPressed);
    EXPECT_TRUE(list->isMultiSelectMode());
    QTest::keyRelease(m_window->windowHandle(), Qt::Key_Control, Qt::NoModifier);
    EXPECT_FALSE(CTNTimelineWidgetManager::getInstance()->m_ctrlPressed);
    EXPECT_FALSE(list->isMultiSelectMode());

    // Escape leaves no clip selected, so the Delete row is off and the key is the browser's.
    pressKeys(Qt::Key_Escape);
    EXPECT_TRUE(CTNTimelineWidgetManager::getInstance()->selection().isEmpty());
    for (const bool agree : { false, true }) {
        clickAsUser(list->itemWidget(list->item(1)));
        ASSERT_TRUE(list->selectedItemWidget());
        EXPECT_FALSE(row(QStringLiteral("Delete"))->isEnabled());
        bool asked = false;
        answerNextModal([&](QWidget* modal) {
            asked = true;
            saveScreenshot(screenWith({ m_window, modal }), agree ? QStringLiteral("delete") : QStringLiteral("keep"));
            clickAsUser(modal->findChild<QPushButton*>(agree ? QStringLiteral("btn_msg_ok") : QStringLiteral("btn_msg_cancel")));
        });
        pressKeys(Qt::Key_Delete);
        EXPECT_TRUE(asked);
        EXPECT_EQ(list->count(), agree ? 0 : 2) << "the tile, and the import tile with the last one";
        EXPECT_EQ(mainRow->getClipCount(), 1) << "the timeline keeps its clip";
    }
}

// What the timeline holds, row by row as the editor shows it and track by track in the model.
std::string clipsOnTimeline(const CTNTrackListWidget& rows)
{
    QStringList clips;
    for (int row = 0; row < rows.rowCount(); ++row)
        if (const CTNTrackWidget* track = rows.trackWidgetAt(row))
            for (const QSharedPointer<CTNClipData>& view : track->clipDatas())
                clips << QStringLiteral("row %1: %2 to %3 ms").arg(row).arg(view->inPoint).arg(view->outPoint);
    const CTNTimeline* timeline = CTNEngineManager::instance()->getMainTimeline().data();
    // Track 0 holds the background.
    for (int index = 1; index < timeline->getVideoTrackCount(); ++index) {
        const CTNVideoTrack* track = timeline->getVideoTrackByIndex(index);
        for (int clip = 0; clip < track->getClipCount(); ++clip)
            clips << QStringLiteral("track %1: %2 to %3 us")
                         .arg(index)
                         .arg(track->getClipByIndex(clip)->getInPoint())
                         .arg(track->getClipByIndex(clip)->getOutPoint());
    }
    return clips.join(QStringLiteral("; ")).toStdString();
}

// Ctrl+A and Delete take every clip shown selected, on every row, as one edit: one Ctrl+Z brings
// them all back where they were, one Ctrl+Y takes them again.
TEST_F(CTNMainEditWindowTitleBarTest, DeleteAfterSelectAllTakesEveryClipAsOneEdit)
{
    QTemporaryDir folder;
    const QString clip = folder.filePath(QStringLiteral("quarters.mp4"));
    ASSERT_TRUE(writeQuarterClip(clip, 50));
    CTNTimeline* main = CTNEngineManager::instance()->getMainTimeline().data();
    CTNVideoTrack* mainTrack = main->appendVideoTrack();
    ASSERT_TRUE(mainTrack && mainTrack->appendClip(clip) && mainTrack->appendClip(clip));
    CTNVideoTrack* overlay = main->appendVideoTrack();
    ASSERT_TRUE(overlay && overlay->addClip(clip, 500000, 0, 1000000, QString(), QString(), QString(), "over"));
    CTNTimeLineWidget* timeline = m_window->timelineWidget();
    timeline->setScrollLengthFromDuration(main->getMaxOutPointExceptBackgroundTrack());
    m_window->loadTimelineIntoViews(main);
    timeline->resetZoom();
    CTNTrackListWidget* rows = timeline->trackListWidget();
    const std::string before = clipsOnTimeline(*rows);
    ASSERT_FALSE(before.empty());

    CTNTrackWidget* mainRow = rows->mainTrackWidget();
    const CTNClipData* first = mainRow->getClipDataByIndex(0);
    CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    // Where the list lays the row out, which its widget follows only later; beside the needle, which
    // stands in the middle of the first clip.
    const QRect mainRowPlace = rows->visualItemRect(rows->item(rows->rowOfTrackWidget(mainRow)));
    clickAsUser(rows->viewport(),
        mainRowPlace.topLeft() + QPoint(state->timeToRowX(first->length() / 4), mainRowPlace.height() / 2));
    // The click makes the clip current, which gives the timeline panel the keyboard.
    ASSERT_EQ(QApplication::focusWidget(), timeline);
    ASSERT_EQ(state->selection().size(), 1);
    pressKeys(Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(state->selection().size(), 3) << "two clips on the main row, one above it";
    saveScreenshot(m_window, QStringLiteral("all-selected"));

    // The pointer rests on the rows, where the hover line shows its time in the player.
    ASSERT_TRUE(QTest::qWaitFor([&] { return timeline->previewLine()->isVisible(); }, 5000));
    pressKeys(Qt::Key_Delete);
    EXPECT_EQ(clipsOnTimeline(*rows), "") << "every selected clip goes";
    // The empty timeline's zoom would put the line's pixel minutes past an end that is now 0.
    EXPECT_FALSE(timeline->previewLine()->isVisible());
    EXPECT_EQ(m_window->playerPanel()->currentTime(), 0);
    saveScreenshot(m_window, QStringLiteral("all-deleted"));
    pressKeys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(clipsOnTimeline(*rows), before) << "one undo brings them all back in place";
    saveScreenshot(m_window, QStringLiteral("undone"));
    pressKeys(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(clipsOnTimeline(*rows), "") << "one redo takes them all again";
    EXPECT_FALSE(CTNCommandManager::instance()->canRedo());
}

} // namespace
