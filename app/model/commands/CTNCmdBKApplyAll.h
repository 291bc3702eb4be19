#pragma once

#include "CTNCommand.h"
#include "STNApplyAllSettings.h"

// Records one clip's background applied by the clip edit panel to every media clip of the video
// tracks above the background track before the command. The first redo changes nothing, later
// ones apply it again; undo gives each recorded clip its own background back. The source clip is
// never touched.
class CTNCmdBKApplyAll : public CTNCommand {
    Q_OBJECT

public:
    CTNCmdBKApplyAll(int sourceTrack, int sourceClip, const TNSettingsByClip<STNBackgroundSettings>& previous,
        const STNBackgroundSettings& applied);
    ~CTNCmdBKApplyAll() override;

    bool redo() override;
    void undo() override;

    // What the panel and the command give one clip; only media clips take it.
    static void apply(CTNClip& clip, const STNBackgroundSettings& settings);

private:
    // All four parameters as they were, not only those of the mode.
    static void restore(CTNClip& clip, const STNBackgroundSettings& settings);
    bool m_undone = false;
    int m_sourceClip;
    int m_sourceTrack;
    TNSettingsByClip<STNBackgroundSettings> m_previous;
    STNBackgroundSettings m_applied;
};
