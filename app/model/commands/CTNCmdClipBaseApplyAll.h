#pragma once

#include "CTNCommand.h"
#include "ITNTimelineEditor.h"
#include "STNApplyAllSettings.h"

// Records one clip's base transform (scale, opacity, rotation, position) applied by the edit
// panel to every clip of the video tracks above the background before the command. The first redo
// changes nothing, later ones apply it again; undo gives each recorded clip its own back. Each
// track's row is repainted; a track without a row stops the run.
class CTNCmdClipBaseApplyAll : public CTNCommand {
    Q_OBJECT

public:
    CTNCmdClipBaseApplyAll(ITNTimelineEditor* editor, int sourceTrack, int sourceClip,
        const TNSettingsByClip<STNClipBaseSettings>& previous, const STNClipBaseSettings& applied);
    ~CTNCmdClipBaseApplyAll() override;

    bool redo() override;
    void undo() override;

    // What the panel and the command give one clip.
    static void apply(CTNClip& clip, const STNClipBaseSettings& settings);

private:
    // Each track's clips but the source get the settings the function gives; false when a track
    // has no row.
    bool applyToTracks(const std::function<const STNClipBaseSettings*(int track, int index)>& settingsOf);

    bool m_undone = false;
    int m_sourceClip;
    int m_sourceTrack;
    TNSettingsByClip<STNClipBaseSettings> m_previous;
    STNClipBaseSettings m_applied;
    ITNTimelineEditor* m_editor;
};
