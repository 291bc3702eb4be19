#include "TNSavedDrafts.h"

#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
#include "TNDraftSave.h"
#include "VxTestMedia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString savedDraftClipPath(int index)
{
    const QString folder = QDir::home().filePath(QStringLiteral("media"));
    const QString path = index < 0 ? folder + QStringLiteral("/saved-draft-clip.mp4")
                                   : folder + QStringLiteral("/saved-draft-clip-%1.mp4").arg(index);
    if (!QFile::exists(path)) {
        QDir().mkpath(folder);
        STestVideoSpec media;
        media.frameCount = 25;
        VxWriteTestVideo(path.toStdString(), media);
    }
    return path;
}

namespace {

// The older form of a caption: a track of its own, its placeholder clip beneath it.
bool appendOlderCaptionTrack(CTNTimeline& timeline)
{
    CTNVideoTrack* track = timeline.appendVideoTrack();
    auto* carrier = track ? qobject_cast<CTNVideoClip*>(track->appendClip(savedDraftClipPath())) : nullptr;
    if (!carrier)
        return false;
    carrier->setClipType(CTNVideoTrack::kCarriedCaption);
    return track->addModularCaption(QStringLiteral("Caption of an older version"), 0, 800000) != nullptr;
}

STNDraftInfo saveDraftOfTracks(const QString& name, const QStringList& clips, bool ownFootageEach, bool older)
{
    CTNEngineManager* bridge = CTNEngineManager::instance();
    STNDraftInfo draft;
    const QSharedPointer<CTNTimeline> timeline = bridge->createMainTimeline(true);
    CTNVideoTrack* track = timeline ? timeline->appendVideoTrack() : nullptr;
    bool filled = track != nullptr && (!older || appendOlderCaptionTrack(*timeline));
    QList<STNFootageResInfo> footages;
    for (const QString& clip : clips) {
        filled = filled && track->appendClip(clip) != nullptr;
        if (ownFootageEach || footages.isEmpty()) {
            STNFootageResInfo footage;
            footage.path = clip;
            footage.displayName = ownFootageEach ? QFileInfo(clip).fileName() : QStringLiteral("clip.mp4");
            footages.append(footage);
        }
    }
    STNDraftSaveRequest save;
    save.projectName = name;
    save.timeline = timeline.data();
    save.rulerDuration = timeline ? timeline->getMaxOutPointExceptBackgroundTrack() : 0;
    save.footages = CTNEngineManager::getJsonStrByFootageInfo(footages, false);
    if (filled && saveDraft(*bridge, save)) {
        draft.id = bridge->getDraftId();
        draft.name = name;
    }
    CTNEngineManager::destroyInstance();
    return draft;
}

} // namespace

STNDraftInfo saveDraftOfFiles(const QString& name, const QStringList& clips, bool ownFootageEach)
{
    return saveDraftOfTracks(name, clips, ownFootageEach, false);
}

STNDraftInfo saveOlderDraftWithClips(const QString& name, int clipCount)
{
    QStringList clips;
    for (int index = 0; index < clipCount; ++index)
        clips.append(savedDraftClipPath());
    return saveDraftOfTracks(name, clips, false, true);
}

STNDraftInfo saveDraftWithClips(const QString& name, int clipCount, TNDraftClipFiles files)
{
    const bool own = files == TNDraftClipFiles::OneEach;
    QStringList clips;
    for (int index = 0; index < clipCount; ++index)
        clips.append(savedDraftClipPath(own ? index : -1));
    return saveDraftOfFiles(name, clips, own);
}
