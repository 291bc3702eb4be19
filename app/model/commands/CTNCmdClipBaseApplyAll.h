#pragma once

#include "CTNCommand.h"
#include "ITNTimelineEditor.h"
#include "STNApplyAllSettings.h"

#include <optional>

// Records one clip's base transform (scale, opacity, rotation, position) and tagged filters and
// effects applied by the edit panel to every clip of the video tracks above the background before
// the command. The first redo changes nothing, later ones apply it again; undo gives each recorded
// clip its own back. Each clip's views take its tagged marks and each track's row is repainted.
class CTNCmdClipBaseApplyAll : public CTNCommand {
    Q_OBJECT

public:
    CTNCmdClipBaseApplyAll(ITNTimelineEditor* editor, int sourceTrack, int sourceClip,
        const TNSettingsByClip<STNClipBaseSettings>& previous, const STNClipBaseSettings& applied);
    ~CTNCmdClipBaseApplyAll() override;

    bool redo() override;
    void undo() override;

    // Whether a clip was given a tagged effect and a tagged filter.
    struct TaggedMarks {
        bool effect = false;
        bool filter = false;
    };
    // What the panel and the command give one clip: the transform, and in place of its tagged
    // effects those of the settings, each made again from its package file (one that cannot be
    // installed or added is left out). None for a clip it cannot change.
    static std::optional<TaggedMarks> apply(CTNClip& clip, const STNClipBaseSettings& settings);

    // The settings for the clip at the place; null leaves it as it is.
    using SettingsOf = std::function<const STNClipBaseSettings*(int track, int index)>;
    // Each video clip above the background but the source gets the settings the function gives.
    // Every target is checked first: when a track has no row or a video clip to change has no
    // transform effect, nothing changes and the answer is false.
    static bool applyToOtherClips(ITNTimelineEditor* editor, int sourceTrack, int sourceClip, const SettingsOf& settingsOf);

private:

    bool m_undone = false;
    int m_sourceClip;
    int m_sourceTrack;
    TNSettingsByClip<STNClipBaseSettings> m_previous;
    STNClipBaseSettings m_applied;
    ITNTimelineEditor* m_editor;
};
