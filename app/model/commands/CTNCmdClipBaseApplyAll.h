#pragma once

#include "CTNCommand.h"
#include "ITNTimelineEditor.h"
#include "STNApplyAllSettings.h"

#include <functional>
#include <vector>

// Records one clip's base transform (scale, opacity, rotation, position) and tagged filters and
// effects applied by the edit panel to every clip of the video tracks above the background before
// the command. The first redo changes nothing, later ones apply it again; undo gives each recorded
// clip its own back. Each clip's views take its tagged marks and the rows are repainted.
class CTNCmdClipBaseApplyAll : public CTNCommand {
    Q_OBJECT

public:
    // One changed clip's own settings, by its track index and its index there.
    struct SClipSettings {
        int track = 0;
        int index = 0;
        STNClipBaseSettings settings;
    };
    // The changed clips in the order the apply-to-all walks them: by track, then clip index.
    using Record = std::vector<SClipSettings>;

    CTNCmdClipBaseApplyAll(ITNTimelineEditor* editor, int sourceTrack, int sourceClip, Record previous,
        const STNClipBaseSettings& applied);
    ~CTNCmdClipBaseApplyAll() override;

    bool redo() override;
    void undo() override;

    // The settings for the clip at the place; null leaves it as it is.
    using SettingsOf = std::function<const STNClipBaseSettings*(int track, int index)>;
    // Each video clip above the background but the source gets the settings the function gives:
    // the transform, and in place of its tagged effects those of the settings, each made again
    // from its package file (one that cannot be installed or added is left out). Every target is
    // checked first: when a track has no row or a video clip to change has no transform effect,
    // nothing changes, nothing is recorded and the answer is false. Otherwise each target's own
    // settings go to the end of the record, when one is given, as the target changes.
    static bool applyToOtherClips(ITNTimelineEditor* editor, int sourceTrack, int sourceClip,
        const SettingsOf& settingsOf, Record* previous = nullptr);

private:
    const STNClipBaseSettings* previousOf(int track, int index) const;

    bool m_undone = false;
    int m_sourceClip;
    int m_sourceTrack;
    Record m_previous;
    STNClipBaseSettings m_applied;
    ITNTimelineEditor* m_editor;
};
