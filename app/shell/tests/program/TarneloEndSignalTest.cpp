// The signals a logout, a shutdown, a closed terminal or Ctrl+C send, sent to the program's own
// process through its entry function while the user edits: the program ends as its windows close,
// and the edit made just before the signal is in the saved draft. A second signal that comes while
// the close save writes the draft changes nothing of it.
#include "CTNMainEditWindow.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTimeLineWidget.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CVxSaveFile.h"
#include "TNDraftFiles.h"
#include "TNDraftIndex.h"
#include "TNEditorSteps.h"
#include "TNProgramSession.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {

constexpr int kWaitMs = 30000;
const QString kClipName = QStringLiteral("bars.mp4");

// The clips of the clip file in the saved document of the one draft the index lists; 0 without one.
int savedClips()
{
    QFile index(CTNSDKCommonInterface::getProjectsDir() + QStringLiteral("/draftInfo.json"));
    const QList<STNDraftInfo> drafts
        = index.open(QIODevice::ReadOnly) ? readDraftIndex(index.readAll()) : QList<STNDraftInfo>();
    if (drafts.size() != 1)
        return 0;
    QFile file(draftFolder(drafts.first().id) + QStringLiteral("/project.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QXmlStreamReader reader(&file);
    int clips = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("video")
            && reader.attributes().value(QLatin1String("path")).endsWith(kClipName))
            ++clips;
    }
    return clips;
}

bool anyWindowShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) { return window->isVisible(); });
}

// Sends the signal to this process once, the first time a draft file is made for writing after it
// was armed: the close save is then under way.
class CSignalDuringSave {
public:
    explicit CSignalDuringSave(int signal)
    {
        s_signal = signal;
        setSaveFileMaker(&signalThenMake);
    }
    ~CSignalDuringSave() { setSaveFileMaker(nullptr); }
    CSignalDuringSave(const CSignalDuringSave&) = delete;
    CSignalDuringSave& operator=(const CSignalDuringSave&) = delete;

    static bool sent() { return s_signal == 0; }

private:
    static std::unique_ptr<CVxSaveFile> signalThenMake(const CVxString& path)
    {
        if (s_signal != 0) {
            ::kill(::getpid(), s_signal);
            s_signal = 0;
        }
        return std::make_unique<CVxSaveFile>(path);
    }

    static inline int s_signal = 0;
};

struct SEndCase {
    const char* name;
    int signal;
    // Another signal while the close save writes.
    int duringSave;
};

// Two clips dropped onto the main row, the second just before the signal: the draft saved so far
// (by the auto-save, if it came) lacks it; once the windows have closed, it holds both.
void editThenSignal(const SEndCase& end)
{
    QPointer<CTNMainEditWindow> editor = startNewProject();
    ASSERT_TRUE(editor);
    const QString folder = userClipsFolder();
    ASSERT_TRUE(runFfmpeg({ "-f", "lavfi", "-i", "testsrc=size=640x360:rate=25:duration=2", "-pix_fmt", "yuv420p",
        QDir(folder).filePath(kClipName) }));
    ASSERT_TRUE(importAsUser(editor, folder, { kClipName }, QStringLiteral("%1-import").arg(end.name)));
    const QString clip = QDir(folder).filePath(kClipName);
    ASSERT_TRUE(dropAtMainRowEnd(editor, clip));
    ASSERT_TRUE(dropAtMainRowEnd(editor, clip));
    ASSERT_EQ(editor->timelineWidget()->trackListWidget()->mainTrackWidget()->getClipCount(), 2);
    ASSERT_LT(savedClips(), 2) << "the last edit is saved only as the program ends";

    std::unique_ptr<CSignalDuringSave> second;
    if (end.duringSave)
        second = std::make_unique<CSignalDuringSave>(end.duringSave);
    QElapsedTimer clock;
    clock.start();
    ::kill(::getpid(), end.signal);
    EXPECT_TRUE(QTest::qWaitFor([] { return !anyWindowShown(); }, kWaitMs)) << "the windows are still open";
    std::fprintf(
        stderr, "%s: the windows closed %lld ms after the signal\n", end.name, static_cast<long long>(clock.elapsed()));
    if (second) {
        EXPECT_TRUE(CSignalDuringSave::sent()) << "no draft was written after the first signal";
    }
    EXPECT_EQ(savedClips(), 2) << "the close save wrote the last edit";
}

TEST(TarneloEndSignalTest, EachEndSignalClosesTheProgramWithTheLastEditSaved)
{
    const SEndCase cases[] = {
        { "term", SIGTERM, 0 },
        { "hangup", SIGHUP, 0 },
        { "interrupt", SIGINT, 0 },
        { "term-twice", SIGTERM, SIGTERM },
    };
    for (const SEndCase& end : cases) {
        SCOPED_TRACE(end.name);
        // The program outlives the signal and ends as a close does, with 0.
        EXPECT_EQ(runProgramSession([&] { editThenSignal(end); }), 0);
    }
}

} // namespace
