// The editor memory benchmark's own process: what the program keeps of an editor session once the
// editor has closed needs a fresh process for each count. It runs in the home that the benchmark
// made for it (HOME, XDG_* and TMPDIR pointing there):
//   tarnelo_memory_probe draft      writes three 10 s 1280x720 clips with sound under the home and
//                                   saves a draft of them, one after the other (30 s)
//   tarnelo_memory_probe plays <n>  the program through its entry function: the start window, the
//                                   draft opened from its tile, played n times through, the editor
//                                   closed
//   tarnelo_memory_probe cycles <n> the same, the draft opened and the editor closed n times
// Once the program has settled after each step it prints a line
//   "<step> <VmRSS KiB> <RssAnon KiB> <RssFile KiB> <heap in use bytes> <heap free bytes> <arenas>"
// with the C library's counts of its heap (mallinfo2 and the arenas that malloc_info lists; they
// count only the C library's allocator). Steps: "start-window", "opened", "play <k>", "closed"
// (plays) or "closed <k>" (cycles), and "idle": 10 s after the last, with nothing to do meanwhile.
#include "CTNMainEditWindow.h"
#include "TNHeapArenas.h"
#include "TNProgramEntry.h"
#include "TNProgramProbeEditor.h"
#include "TNProgramProbeSteps.h"
#include "TNSavedDrafts.h"
#include "VxTestMedia.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kClips = 3;
constexpr int kClipFrames = 250;
constexpr int kIdleMs = 10000;

bool writeDraft()
{
    QStringList clips;
    for (int index = 0; index < kClips; ++index) {
        const QString path = QDir::home().filePath(QStringLiteral("media/clip-%1.mp4").arg(index));
        QDir().mkpath(QFileInfo(path).path());
        STestVideoSpec media;
        media.width = 1280;
        media.height = 720;
        media.frameCount = kClipFrames;
        media.gopSize = 25;
        media.withAudio = true;
        if (!VxWriteTestVideo(path.toStdString(), media))
            return false;
        clips.append(path);
    }
    return !saveDraftOfFiles(QStringLiteral("Memory"), clips, true).id.isEmpty();
}

long statusKiB(const QByteArray& status, const char* field)
{
    const int at = status.indexOf(QByteArray(field) + ':');
    return at < 0 ? -1 : std::atol(status.constData() + at + std::strlen(field) + 1);
}

void sample(const QString& step)
{
    QFile file(QStringLiteral("/proc/self/status"));
    const QByteArray status = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const struct mallinfo2 heap = mallinfo2();
    std::printf("%s %ld %ld %ld %zu %zu %d\n", step.toUtf8().constData(), statusKiB(status, "VmRSS"),
        statusKiB(status, "RssAnon"), statusKiB(status, "RssFile"), heap.uordblks, heap.fordblks, heapArenaCount());
    std::fflush(stdout);
}

void endAfterIdle()
{
    QTimer::singleShot(kIdleMs, [] {
        sample(QStringLiteral("idle"));
        QCoreApplication::exit(0);
    });
}

// Played from its start to its end `left` more times, then `done`.
void play(CTNMainEditWindow* editor, int played, int left, std::function<void()> done)
{
    if (left == 0) {
        done();
        return;
    }
    playThrough(editor, [=] {
        sample(QStringLiteral("play %1").arg(played + 1));
        play(editor, played + 1, left - 1, done);
    });
}

void playsSession(int plays)
{
    openTheDraft([plays](CTNMainEditWindow* editor) {
        sample(QStringLiteral("opened"));
        play(editor, 0, plays, [editor] {
            closeTheEditor(editor, [] {
                sample(QStringLiteral("closed"));
                endAfterIdle();
            });
        });
    });
}

void cycle(int done, int left)
{
    if (left == 0) {
        endAfterIdle();
        return;
    }
    openTheDraft([=](CTNMainEditWindow* editor) {
        closeTheEditor(editor, [=] {
            sample(QStringLiteral("closed %1").arg(done + 1));
            cycle(done + 1, left - 1);
        });
    });
}

std::function<void()> s_session;

void driveWhenTheLoopRuns()
{
    if (!s_session)
        return;
    driveFromHome([] {
        sample(QStringLiteral("start-window"));
        s_session();
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(driveWhenTheLoopRuns)

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "draft") == 0) {
        QApplication application(argc, argv);
        return writeDraft() ? 0 : 1;
    }
    const int count = argc == 3 ? std::atoi(argv[2]) : 0;
    if (count > 0 && std::strcmp(argv[1], "plays") == 0)
        s_session = [count] { playsSession(count); };
    else if (count > 0 && std::strcmp(argv[1], "cycles") == 0)
        s_session = [count] { cycle(0, count); };
    if (!s_session) {
        std::fprintf(stderr, "usage: tarnelo_memory_probe draft | plays <n> | cycles <n>\n");
        return 2;
    }
    char name[] = "tarnelo";
    char* arguments[] = { name, nullptr };
    return tarneloMain(1, arguments);
}
