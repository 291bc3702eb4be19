#pragma once

#include "CTNCommand.h"
#include "ITNTransitionPanels.h"

#include <QMap>
#include <QString>

#include <cstdint>

class CTNTimeline;
class CTNVideoTransition;

// Records the transition panel's apply-to-all, made before the command: one transition set at
// every join of two touching clips of at least 0.1 s on the video tracks above the background,
// the source join aside. The first redo changes nothing, later ones apply it again; undo clears
// those joins and gives back the transitions that were there, with their durations, match modes
// and names. Always on the bridge's main timeline.
class CTNCmdTransApplyAll : public CTNCommand {
    Q_OBJECT

public:
    struct Record {
        // 0 or less built-in, above 0 packaged.
        int kind = 0;
        // The effect name or the package id.
        QString name;
        std::int64_t duration = 0;
        int matchMode = 0;
        QString displayName;

        static Record of(const CTNVideoTransition& transition);
    };
    // By video track index, then the index of the clip before the join.
    using Saved = QMap<int, QMap<int, Record>>;

    // What the joins but the source hold now.
    static Saved savedTransitions(const CTNTimeline& timeline, int sourceTrack, int sourceClip);
    // The record at every join of touching clips but the source; a join the track refuses is
    // skipped.
    static void applyToAll(CTNTimeline& timeline, int sourceTrack, int sourceClip, const Record& record);

    // The host may be null.
    CTNCmdTransApplyAll(ITNEditPanelHost* host, int sourceTrack, int sourceClip, const Saved& saved, const Record& applied);
    ~CTNCmdTransApplyAll() override;

    bool redo() override;
    void undo() override;

private:
    void restore(CTNTimeline& timeline) const;

    bool m_undone = false;
    int m_sourceClip;
    int m_sourceTrack;
    Saved m_saved;
    Record m_applied;
    ITNEditPanelHost* m_host;
};
