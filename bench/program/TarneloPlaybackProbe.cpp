// The crash soak's program (bench/soak/playback-soak): the program through its entry function,
// playing and exporting a mixed draft as a user does, in the home that the soak made for it (HOME,
// XDG_* and TMPDIR pointing there):
//   tarnelo_playback_probe draft <folder>
//                                       writes three 10 s 1280x720 clips with sound and a 10 s
//                                       640x360 clip into the folder, unless they are there, and
//                                       saves a 30 s draft of them: the three on the main row with
//                                       a 1 s "Fade" between the first two, the fourth on an
//                                       overlay row above, a third as large at the top right, and
//                                       a caption over the whole
//   tarnelo_playback_probe plays <n>    the start window, the draft opened from its tile, played
//                                       n times through, the editor closed
//   tarnelo_playback_probe exports <n>  the same, exported n times through the Export dialog at
//                                       its defaults
// It prints "play <k> <ms>" or "export <k> <ms> <bytes>" after each and "done" at the end, and ends
// with 0; a wait for the program that gives up ends it with 3 (TNProgramProbeSteps).
#include "CTNEngineManager.h"
#include "CTNExportDialog.h"
#include "CTNMainEditWindow.h"
#include "CTNTimeline.h"
#include "CTNTitlePushBtn.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "CTNVideoTransition.h"
#include "TNDraftSave.h"
#include "TNProgramEntry.h"
#include "TNProgramProbeEditor.h"
#include "TNProgramProbeSteps.h"
#include "VxTestMedia.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::int64_t kSecond = 1000000;
constexpr int kMainClips = 3;
// An export of the 30 s draft takes about a minute on two cores; a loaded machine is slower.
constexpr int kExportLimitMs = 15 * 60 * 1000;

QString writeClip(const QDir& folder, int index, int width, int height)
{
    const QString path = folder.filePath(QStringLiteral("clip-%1.mp4").arg(index));
    if (QFileInfo::exists(path))
        return path;
    STestVideoSpec media;
    media.width = width;
    media.height = height;
    media.frameCount = 250;
    media.gopSize = 25;
    media.withAudio = true;
    return VxWriteTestVideo(path.toStdString(), media) ? path : QString();
}

bool buildMixedDraft(CTNTimeline& timeline, const QStringList& mainClips, const QString& overlayClip)
{
    CTNVideoTrack* main = timeline.appendVideoTrack();
    if (!main)
        return false;
    for (const QString& path : mainClips) {
        CTNClip* clip = main->appendClip(path);
        if (!clip)
            return false;
        CTNTrackWidget::addDefaultClipEffects(clip);
    }
    CTNVideoTransition* fade = main->setBuiltinTransition(0, QStringLiteral("Fade"));
    if (!fade)
        return false;
    fade->setDuration(kSecond, fade->getMatchMode());
    CTNVideoTrack* overlay = timeline.appendVideoTrack();
    auto* picture = overlay ? static_cast<CTNVideoClip*>(overlay->appendClip(overlayClip)) : nullptr;
    if (!picture)
        return false;
    CTNTrackWidget::addDefaultClipEffects(picture);
    CTNVideoClipFilter* place = picture->getPropertyVideoFx();
    if (!place)
        return false;
    place->setFloatVal("Scale X", 1.0 / 3);
    place->setFloatVal("Scale Y", 1.0 / 3);
    place->setFloatVal("Trans X", 400);
    place->setFloatVal("Trans Y", 220);
    return timeline.addCaption(QStringLiteral("Tarnelo"), 0, 30 * kSecond, false, QString());
}

bool writeDraft(const QDir& media)
{
    QStringList mainClips;
    for (int index = 0; index < kMainClips; ++index)
        mainClips.append(writeClip(media, index, 1280, 720));
    const QString overlayClip = writeClip(media, kMainClips, 640, 360);
    if (mainClips.contains(QString()) || overlayClip.isEmpty())
        return false;
    CTNEngineManager* bridge = CTNEngineManager::instance();
    const QSharedPointer<CTNTimeline> timeline = bridge->createMainTimeline(true);
    QList<STNFootageResInfo> footages;
    for (const QString& path : mainClips + QStringList { overlayClip }) {
        STNFootageResInfo footage;
        footage.path = path;
        footage.displayName = QFileInfo(path).fileName();
        footages.append(footage);
    }
    STNDraftSaveRequest save;
    save.projectName = QStringLiteral("Soak");
    save.timeline = timeline.data();
    save.footages = CTNEngineManager::getJsonStrByFootageInfo(footages, false);
    const bool built = timeline && buildMixedDraft(*timeline, mainClips, overlayClip);
    save.rulerDuration = built ? timeline->getMaxOutPointExceptBackgroundTrack() : 0;
    const bool saved = built && saveDraft(*bridge, save);
    CTNEngineManager::destroyInstance();
    return saved;
}

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

void closeAndEnd(CTNMainEditWindow* editor)
{
    closeTheEditor(editor, [] {
        say(QStringLiteral("done"));
        QCoreApplication::exit(0);
    });
}

void play(CTNMainEditWindow* editor, int played, int plays)
{
    if (played == plays) {
        closeAndEnd(editor);
        return;
    }
    auto took = std::make_shared<QElapsedTimer>();
    took->start();
    playThrough(editor, [=] {
        say(QStringLiteral("play %1 %2").arg(played + 1).arg(took->elapsed()));
        play(editor, played + 1, plays);
    });
}

CTNTitlePushBtn* exportButton(CTNMainEditWindow* editor)
{
    for (auto* button : editor->findChildren<CTNTitlePushBtn*>(QStringLiteral("btn_purple")))
        if (button->isVisible() && button->titleLabel()->text() == QStringLiteral("Export"))
            return button;
    return nullptr;
}

// The dialog is modal: what it asks is answered from the timers of its own event loop.
void exportOnce(CTNMainEditWindow* editor, int exported, int exports)
{
    if (exported == exports) {
        closeAndEnd(editor);
        return;
    }
    auto took = std::make_shared<QElapsedTimer>();
    auto dialog = std::make_shared<QPointer<CTNExportDialog>>();
    when(
        [editor, dialog] {
            *dialog = editor->findChild<CTNExportDialog*>();
            return *dialog && (*dialog)->isVisible();
        },
        [=] {
            took->start();
            click((*dialog)->findChild<QPushButton*>(QStringLiteral("btn_Export")));
            const QString done = QCoreApplication::translate("CTNExportDialog", "finised");
            when([dialog, done] { return (*dialog)->findChild<QLabel*>(QStringLiteral("label_info"))->text() == done; },
                [=] {
                    const QString output = (*dialog)->outputPath();
                    say(QStringLiteral("export %1 %2 %3")
                            .arg(exported + 1)
                            .arg(took->elapsed())
                            .arg(QFileInfo(output).size()));
                    QFile::remove(output);
                    click((*dialog)->findChild<QPushButton*>(QStringLiteral("btn_closeDlg")));
                },
                "the export's end", kExportLimitMs);
        },
        "the export dialog");
    click(exportButton(editor));
    when([editor] { return !editor->findChild<CTNExportDialog*>(); },
        [=] { whenSettled([=] { exportOnce(editor, exported + 1, exports); }); }, "the export dialog to close");
}

std::function<void()> s_session;

void driveWhenTheLoopRuns()
{
    if (s_session)
        driveFromHome(s_session);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(driveWhenTheLoopRuns)

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "draft") == 0) {
        QApplication application(argc, argv);
        const QString media = QString::fromLocal8Bit(argv[2]);
        return QDir().mkpath(media) && writeDraft(QDir(media)) ? 0 : 1;
    }
    const int count = argc == 3 ? std::atoi(argv[2]) : 0;
    if (count > 0 && std::strcmp(argv[1], "plays") == 0)
        s_session = [count] { openTheDraft([count](CTNMainEditWindow* editor) { play(editor, 0, count); }); };
    else if (count > 0 && std::strcmp(argv[1], "exports") == 0)
        s_session = [count] { openTheDraft([count](CTNMainEditWindow* editor) { exportOnce(editor, 0, count); }); };
    if (!s_session) {
        std::fprintf(stderr, "usage: tarnelo_playback_probe draft <media folder> | plays <n> | exports <n>\n");
        return 2;
    }
    char name[] = "tarnelo";
    char* arguments[] = { name, nullptr };
    return tarneloMain(1, arguments);
}
