#include "TNSavedDrafts.h"

#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNVideoTrack.h"
#include "TNDraftSave.h"
#include "VxTestMedia.h"

#include <QDir>
#include <QFile>

QString savedDraftClipPath()
{
    const QString folder = QDir::home().filePath(QStringLiteral("media"));
    const QString path = folder + QStringLiteral("/saved-draft-clip.mp4");
    if (!QFile::exists(path)) {
        QDir().mkpath(folder);
        STestVideoSpec media;
        media.frameCount = 25;
        VxWriteTestVideo(path.toStdString(), media);
    }
    return path;
}

STNDraftInfo saveDraftWithClips(const QString& name, int clipCount)
{
    const QString clip = savedDraftClipPath();
    CTNEngineManager* bridge = CTNEngineManager::instance();
    STNDraftInfo draft;
    const QSharedPointer<CTNTimeline> timeline = bridge->createMainTimeline(true);
    CTNVideoTrack* track = timeline ? timeline->appendVideoTrack() : nullptr;
    bool filled = track != nullptr;
    for (int index = 0; filled && index < clipCount; ++index)
        filled = track->appendClip(clip) != nullptr;
    SFootageInfo footage;
    footage.path = clip;
    footage.displayName = QStringLiteral("clip.mp4");
    STNDraftSaveRequest save;
    save.projectName = name;
    save.timeline = timeline.data();
    save.rulerDuration = timeline ? timeline->getMaxOutPointExceptBackgroundTrack() : 0;
    save.footages = CTNEngineManager::getJsonStrByFootageInfo({ footage }, false);
    if (filled && saveDraft(*bridge, save)) {
        draft.id = bridge->getDraftId();
        draft.name = name;
    }
    CTNEngineManager::destroyInstance();
    return draft;
}
