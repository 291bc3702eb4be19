#include "TNProgramSession.h"

#include "CTNIconItem.h"
#include "CTNListWidget.h"
#include "CTNMainEditWindow.h"
#include "CTNPageAsset.h"
#include "CTNStartWindow.h"
#include "TNAppSettings.h"
#include "TNOfflineNotice.h"
#include "TNProgramEntry.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

// What the test does once the program's event loop runs; set before the entry function starts.
std::function<void()> s_session;

void runSessionWhenTheLoopRuns()
{
    if (s_session)
        QTimer::singleShot(0, [] { s_session(); });
}

// A port on this machine that nothing listens on.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

void pointAt(const QTemporaryDir& root, const char* variable)
{
    const QString folder = root.filePath(QString::fromLatin1(variable));
    QDir().mkpath(folder);
    qputenv(variable, QFile::encodeName(folder));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(runSessionWhenTheLoopRuns)

int runProgramSession(std::function<void()> session)
{
    QTemporaryDir root;
    EXPECT_TRUE(root.isValid());
    for (const char* variable : { "HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "TMPDIR" })
        pointAt(root, variable);

    // Each run of the entry function is a run of the program, which says once that it is offline.
    resetOfflineNotice();
    s_session = [session = std::move(session)] {
        const QString nowhere = QStringLiteral("https://127.0.0.1:%1/").arg(closedPort());
        setSettingValue(QStringLiteral("Network/CloudServer"), nowhere);
        setSettingValue(QStringLiteral("Network/MaterialServer"), nowhere);
        setSettingValue(QStringLiteral("Network/MallServer"), nowhere);
        session();
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    };
    char name[] = "tarnelo";
    char* arguments[] = { name, nullptr };
    const int exitCode = tarneloMain(1, arguments);
    s_session = nullptr;
    return exitCode;
}

QPointer<CTNMainEditWindow> startNewProject()
{
    CTNStartWindow* start = topLevel<CTNStartWindow>();
    if (!start || !QTest::qWaitForWindowExposed(start)) {
        ADD_FAILURE() << "no start window";
        return nullptr;
    }
    clickAsUser(start->findChild<QWidget*>(QStringLiteral("btnVideoNew")));
    QPointer<CTNMainEditWindow> editor = start->mainEditWindow();
    if (!editor || !QTest::qWaitFor([&] { return editor && editor->isVisible() && editor->isMaximized(); }, 10000)
        || !QTest::qWaitForWindowExposed(editor.data())) {
        ADD_FAILURE() << "Start did not open the main edit window";
        return nullptr;
    }
    return editor;
}

QPointer<CTNMainEditWindow> reopenTheDraftFromHome(QPointer<CTNMainEditWindow> editor, const QString& homeStep)
{
    CTNStartWindow* start = topLevel<CTNStartWindow>();
    if (!editor || !start) {
        ADD_FAILURE() << "no editor or start window";
        return nullptr;
    }
    clickAsUser(editor->findChild<QPushButton*>(QStringLiteral("btn_close")));
    auto* drafts = start->findChild<QListWidget*>(QStringLiteral("listWidget_draft"));
    if (!QTest::qWaitFor([&] { return start->isVisible() && !editor; }, 10000) || !drafts
        || !QTest::qWaitFor([&] { return drafts->count() == 1; }, 10000)) {
        ADD_FAILURE() << "home does not show the one draft";
        return nullptr;
    }
    // The tile's cover is drawn a moment later.
    QTest::qWait(1100);
    saveScreenshot(start, homeStep);
    QWidget* tile = drafts->itemWidget(drafts->item(0));
    if (!tile) {
        ADD_FAILURE() << "the draft has no tile";
        return nullptr;
    }
    clickAsUser(tile->findChild<QWidget*>(QStringLiteral("widgetPreview")));
    editor = start->mainEditWindow();
    if (!QTest::qWaitFor([&] { return editor && editor->isVisible(); }, 10000)) {
        ADD_FAILURE() << "the draft's tile did not open the editor";
        return nullptr;
    }
    return editor;
}

void chooseFilesAsUser(QFileDialog* dialog, const QString& folder, const QStringList& names, const QString& step)
{
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(name);
    typeTextAsUser(name, folder);
    typeKeyAsUser(name, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QDir(dialog->directory()) == QDir(folder); }, 5000));
    QString quoted;
    for (const QString& file : names)
        quoted += QLatin1Char('"') + file + QStringLiteral("\" ");
    typeTextAsUser(name, quoted.trimmed());
    saveScreenshot(dialog, step);
    typeKeyAsUser(name, Qt::Key_Return);
}

CTNIconItem* mediaTile(CTNPageAsset* page, const QString& path)
{
    auto* grid = static_cast<CTNListWidget*>(page->getCurrentListWidget());
    for (int row = 1; row < grid->count(); ++row)
        if (CTNIconItem* tile = grid->iconItemAt(row); tile && tile->itemInfo().filePath == path)
            return tile;
    return nullptr;
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("LP_NUM_THREADS", "2");
    // Mesa's EGL library and its X11 software driver are unloaded when Qt terminates its display;
    // kept loaded, what Mesa leaks can still be told by its library name (tools/sanitizers/lsan.supp).
    for (const char* library : { "libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so" })
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
    return RUN_ALL_TESTS();
}
