#pragma once

class CTNPlayerPanel;
class QObject;

// The main edit window's wiring of its monitor, in one place. The timeline panel and the edit panel
// are reached by their signals' and slots' signatures, so that the monitor does not depend on their
// classes:
// - timeline panel -> monitor: setCurrentTimeline(CTNTimeline*,int64_t), timelineSeekChange(int64_t),
//   signalTimelineUpdate(CTNTimeline*,CTNClipData*), previewLineVisibleChanged(bool),
//   signalPreviewLineSeekCurTime(int64_t,int64_t), signalNeedleMouseisPressed(bool,bool);
// - monitor -> timeline panel: signalGraphisRectClick to onClickedClipByout(int,std::int64_t,int),
//   hidePreviewLineAndSeekOldTime to onHidePreviewLineAndSeekOldTime();
// - monitor -> edit panel (when one is given): the rotation, translation and scale of the frame and
//   the compound caption's text box clicked; edit panel -> monitor: the changes of the shown
//   caption, sticker, compound caption or clip (signalCapTionBoundChange(CTNTimelineCaption*,
//   EDITOPERATION) and its three siblings) and signalMaskReverse();
// - editor state -> monitor: the clicked clip, the ratio timeline made, the saved ratios; edit-panel
//   relay -> monitor: the mask type the clip panel's mask tab shows.
// Answers whether every connection was made (Qt names the one it could not make in its log); a
// second call adds none twice.
bool connectPlayerPanel(CTNPlayerPanel* panel, QObject* timelinePanel, QObject* editPanel);
