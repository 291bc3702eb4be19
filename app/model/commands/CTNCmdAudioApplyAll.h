#pragma once

#include "CTNCommand.h"
#include "ITNTransitionPanels.h"
#include "STNApplyAllSettings.h"

#include <functional>

// Records the sound of one clip applied to every other clip of its kind by the edit panel before
// the command: from a video clip its gain and fades (as it has them at each redo) and the audio
// effect to the video clips above the background; from an audio clip all its settings, speed
// included, to every audio clip. The first redo changes nothing, later ones apply again; undo
// gives each recorded clip its own settings back. Only the recorded clips change; the source clip
// is never touched.
class CTNCmdAudioApplyAll : public CTNCommand {
    Q_OBJECT

public:
    // The host may be null.
    CTNCmdAudioApplyAll(ITNEditPanelHost* host, bool sourceIsVideo, int sourceTrack, int sourceClip,
        const TNSettingsByClip<STNAudioSettings>& previous, const STNAudioSettings& applied);
    ~CTNCmdAudioApplyAll() override;

    bool redo() override;
    void undo() override;

    // What the panel and the command give one clip; a video clip keeps its speed.
    static void apply(CTNClip& clip, const STNAudioSettings& settings, bool withSpeed);

private:
    void announce();
    void forEachRecordedClip(const std::function<void(CTNClip&, const STNAudioSettings&)>& visit);

    bool m_undone = false;
    bool m_sourceIsVideo;
    int m_sourceClip;
    int m_sourceTrack;
    TNSettingsByClip<STNAudioSettings> m_previous;
    STNAudioSettings m_applied;
    ITNEditPanelHost* m_host;
};
