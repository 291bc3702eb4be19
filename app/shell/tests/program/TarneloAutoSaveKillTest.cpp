// The built program killed while it auto-saves a large draft: the draft, opened from its tile and
// touched so that the auto-save (its interval shortened) writes it again and again, is killed with
// SIGKILL at points spread over the saves; what is left opens whole and holds the last save.
#include "CTNEngineManager.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTimeline.h"
#include "CTNVideoTrack.h"
#include "TNDraftFiles.h"
#include "TNDraftIndex.h"
#include "TNDraftOpen.h"
#include "TNProgramProcess.h"
#include "TNSavedDrafts.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <random>

namespace {

constexpr int kClips = 300;
constexpr int kSeeds = 4;
constexpr int kAutoSaveMs = 100;

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString indexFile()
{
    return CTNSDKCommonInterface::getProjectsDir() + QStringLiteral("/draftInfo.json");
}

// Copies the folder tree; false when a file could not be copied.
bool copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir() ? !copyTree(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

// Waits for the condition, checking every 20 ms, up to the program's deadline.
template <typename Condition> bool waitFor(Condition condition)
{
    const QDeadlineTimer deadline(kProgramDeadlineMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

// The program's shown windows now (xdotool's ids); none is no failure.
QStringList shownWindowsOf(const QProcess& program)
{
    QProcess search;
    search.start(
        QStringLiteral("xdotool"), { "search", "--onlyvisible", "--pid", QString::number(program.processId()) });
    search.waitForFinished(kProgramDeadlineMs);
    return QString::fromLatin1(search.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The program's shown window of that width now, or empty; `seen` gets the geometries looked at.
QString shownWindowOfWidth(const QProcess& program, int width, QString* seen)
{
    seen->clear();
    QString found;
    for (const QString& window : shownWindowsOf(program)) {
        const QString geometry = xdotool({ "getwindowgeometry", "--shell", window });
        *seen += geometry.simplified() + QLatin1Char(';');
        if (geometry.contains(QStringLiteral("WIDTH=%1\n").arg(width)))
            found = window;
    }
    return found;
}

// The program's window of that width, once one shows; empty, after a failure that names the
// windows seen, without one.
QString windowOfWidth(const QProcess& program, int width)
{
    QString found;
    QString seen;
    waitFor([&] { return !(found = shownWindowOfWidth(program, width, &seen)).isEmpty(); });
    if (found.isEmpty())
        ADD_FAILURE() << "no window " << width << " wide; seen: " << seen.toStdString();
    return found;
}

// Clicks the point of the window (which may have gone meanwhile) without judging the click.
void clickAt(const QString& window, const QPoint& at)
{
    QProcess tool;
    // Without --sync, which waits for a motion that a pointer already there never makes.
    tool.start(QStringLiteral("xdotool"),
        { "mousemove", "--window", window, QString::number(at.x()), QString::number(at.y()), "click", "1" });
    tool.waitForFinished(kProgramDeadlineMs);
}

// Clicks the point of the window until the condition holds, a second apart: the program takes a
// click before it has filled the window under it and does nothing with it, and a loaded machine
// fills it late. The clicks used here do no harm when repeated.
template <typename Condition> bool clickUntil(const QString& window, const QPoint& at, Condition condition)
{
    return waitFor([&] {
        clickAt(window, at);
        const QDeadlineTimer pause(1000);
        while (!condition()) {
            if (pause.hasExpired())
                return false;
            QThread::msleep(20);
        }
        return true;
    });
}

class TarneloAutoSaveKillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        // This process makes and reads the draft in the program's own folders.
        m_environment = programEnvironment(m_root.path());
        for (const char* folder : { "HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME" })
            qputenv(folder, m_environment.value(QString::fromLatin1(folder)).toLocal8Bit());
        m_environment.insert(QStringLiteral("TARNELO_AUTOSAVE_INTERVAL_MS"), QString::number(kAutoSaveMs));
        m_environment.insert(QStringLiteral("VX_AUDIO_OUTPUT"), QStringLiteral("null"));
    }

    QTemporaryDir m_root;
    QProcessEnvironment m_environment;
};

TEST_F(TarneloAutoSaveKillTest, AKilledAutoSaveLeavesTheLastSavedDraftToOpen)
{
    const STNDraftInfo made = saveDraftWithClips(QStringLiteral("Large draft"), kClips);
    ASSERT_FALSE(made.id.isEmpty());
    const QString drafts = CTNSDKCommonInterface::getProjectsDir();
    const QString pristine = m_root.filePath(QStringLiteral("pristine"));
    ASSERT_TRUE(copyTree(drafts, pristine));
    const QString document = draftFolder(made.id) + QStringLiteral("/project.xml");
    const QByteArray original = contentOf(document);
    ASSERT_FALSE(original.isEmpty());

    for (int seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        QDir(drafts).removeRecursively();
        ASSERT_TRUE(copyTree(pristine, drafts));

        QProcess program;
        program.setProcessEnvironment(m_environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(TARNELO_PROGRAM), QStringList());
        ASSERT_TRUE(program.waitForStarted(kProgramDeadlineMs));
        // The start window's draft tile, where it always is on the 842 by 598 window; the list
        // fills in once the window has shown.
        const QString start = windowOfWidth(program, 842);
        ASSERT_FALSE(start.isEmpty()) << "no start window";
        QString editor;
        QString seen;
        ASSERT_TRUE(clickUntil(
            start, QPoint(296, 312), [&] { return !(editor = shownWindowOfWidth(program, 1280, &seen)).isEmpty(); }))
            << "the draft's tile opened no editor; seen: " << seen.toStdString();
        // A click on the rows: the user acted, so the auto-save writes from now on.
        QByteArray saved;
        ASSERT_TRUE(clickUntil(editor, QPoint(640, 960), [&] {
            saved = contentOf(document);
            return !saved.isEmpty() && saved != original;
        })) << "the program never auto-saved";
        if (seed == 1)
            saveDisplayScreenshot(xdotool({ "getwindowgeometry", "--shell", editor }), QStringLiteral("large-draft"));
        // The zoom fitted to the opened draft comes a moment later and goes into the saves after it;
        // once a save writes the bytes of the one before, the saves go on writing the same.
        bool settled = false;
        QDateTime written = QFileInfo(document).lastModified();
        const QDeadlineTimer deadline(kProgramDeadlineMs);
        for (; !settled && !deadline.hasExpired(); QThread::msleep(5)) {
            const QDateTime now = QFileInfo(document).lastModified();
            if (now == written)
                continue;
            written = now;
            const QByteArray again = contentOf(document);
            settled = !again.isEmpty() && again == saved;
            if (!again.isEmpty())
                saved = again;
        }
        ASSERT_TRUE(settled) << "the auto-save repeats the same draft";

        // Later saves write the same bytes again; the kill lands anywhere over a few of them.
        std::mt19937 draw(seed);
        QThread::usleep(std::uniform_int_distribution<unsigned>(0, 4 * kAutoSaveMs * 1000)(draw));
        ::kill(pid_t(program.processId()), SIGKILL);
        ASSERT_TRUE(program.waitForFinished(kProgramDeadlineMs));
        EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);

        const QList<STNDraftInfo> entries = readDraftIndex(contentOf(indexFile()));
        ASSERT_EQ(entries.size(), 1);
        EXPECT_EQ(entries.first().id, made.id);
        EXPECT_TRUE(contentOf(document) == saved) << "the draft holds the last save";
        // What a killed save left beside the documents is never taken for one of them.
        for (const QString& name : QDir(draftFolder(made.id)).entryList(QDir::Files))
            EXPECT_TRUE(name == QLatin1String("project.xml") || !name.endsWith(QLatin1String(".xml")))
                << name.toStdString();

        QStringList footages;
        QStringList audioFootages;
        const QSharedPointer<CTNTimeline> opened
            = openDraft(*CTNEngineManager::instance(), entries.first(), &footages, &audioFootages);
        ASSERT_TRUE(opened);
        EXPECT_FALSE(CTNEngineManager::instance()->isDraftReadInPart());
        CTNVideoTrack* track = opened->getVideoTrackByIndex(1);
        ASSERT_TRUE(track);
        EXPECT_EQ(track->getClipCount(), kClips);
        EXPECT_EQ(footages.size(), 1);
        CTNEngineManager::destroyInstance();
    }
}

} // namespace
