#pragma once

#include <QObject>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class CTNFilter;
class CVxMaskGeneratorRegionInfo;

// The edit panels' kinds of change of the object they show, by number; which control sends which
// number is the panels' own.
using EDITOPERATION = int;
// A clip's mask shape: 0 none, 1 line, 2 mirror, 3 ellipse, 4 rectangle, 5 star, 6 heart.
using TNMaskType = int;

// The relay between the edit panels, the preview and the timeline, one of the process, made on
// first use. So far what the timeline's rows and the preview ask of it: whether the needle stands
// on a time of the item whose panel is shown, the transform of a clip at the play head, and whether
// the shown clip is framed by cropping.
//
// Threads: GUI thread only.
class CTNEditPanelWidgetManager : public QObject {
    Q_OBJECT

public:
    static CTNEditPanelWidgetManager* getInstance();
    static void destroyInstance();
    ~CTNEditPanelWidgetManager() override;

    // The in point of the item whose panel is shown, microseconds; -1 while none is.
    std::int64_t getObjectStart() const { return m_objectStart; }
    void setObjectStart(std::int64_t start) { m_objectStart = start; }
    // The keyframe selected in the shown panel, microseconds from the item's start; -1 while none is.
    std::int64_t selectedKeyframeTime() const { return m_selectedKeyframeTime; }
    void setSelectedKeyframeTime(std::int64_t time) { m_selectedKeyframeTime = time; }
    // Whether the needle stands on the time (milliseconds from the item's start): within 14 ms of
    // it, or on the same pixel column of the timeline.
    bool isNeedleAtTime(std::int64_t time) const;
    // The main timeline's play-head position relative to the shown item's in point, microseconds.
    std::int64_t getNeedleTime() const;

    // The parameter at the needle time when it has keyframes, else its plain value; -1 without an
    // effect.
    static double getParamValue(const CTNFilter* effect, const char* name);
    // "Trans X", "Trans Y", "Scale X" and "Rotation" read like getParamValue; nothing is written
    // without an effect.
    static void getFilterTransform(
        const CTNFilter* effect, double& transX, double& transY, double& scale, double& rotation);

    // Where a caption (kinds 4, 5, 7 and 8, of the timeline or of a track), a compound caption (6)
    // or a sticker (9) stands at the play head: its four canvas vertices (top-left, bottom-left,
    // bottom-right, top-right), its scale and its rotation negated. False, nothing written, for
    // another kind or object.
    static bool getCaptionGeometry(
        int kind, QObject* object, std::vector<QPointF>& vertices, double& scale, double& negRotation);
    static bool getCaptionPlacement(int kind, QObject* object, std::vector<QPointF>& vertices, double& scale);
    static bool getCaptionRotation(int kind, QObject* object, double& negRotation);

    // The shown clip covers the frame (its property effect's "Fill Mode" is pan and scan) rather
    // than fitting inside it.
    bool cropMode() const { return m_cropMode; }
    void setCropMode(bool crop) { m_cropMode = crop; }
    // The clip panel shows its mask tab for a video clip.
    bool isMaskTabShown() const { return m_maskTabShown; }
    void setMaskTabShown(bool shown) { m_maskTabShown = shown; }

signals:
    // A gesture on the picture ended: the panels read the item's keyframes again.
    void signalKeyFrameChange();
    // The timeline changed the keyframes of the item whose panel is shown.
    void signalTimelineKeyFrameChange();
    // The shown clip's mask is of the type now: the clip panel's mask tab shows it (0 when the tab
    // is left), or an undo or redo set it (fromCommand).
    void signalMaskchange(TNMaskType type, bool fromCommand);
    // The monitor turned its mask item into a region for the user's mask effect; the region is
    // the receiver's to keep a reference to, the feather in engine units (0 to 1000).
    void signalChangeMask(CTNFilter* mask, CVxMaskGeneratorRegionInfo* regionInfo, float featherWidth, bool reverse);
    // A gesture on a mask item ended; feathering, when it was the feather that was dragged.
    void signalMaskChangeEnd(bool feathering);
    // The clip panel starts or stops picking a key colour, the colour it shows by name.
    void singal_pickClipColor(bool isPicking, QString colorStr);

private:
    CTNEditPanelWidgetManager() = default;

    std::int64_t m_objectStart = -1;
    std::int64_t m_selectedKeyframeTime = -1;
    bool m_cropMode = false;
    bool m_maskTabShown = false;
    static std::unique_ptr<CTNEditPanelWidgetManager> s_instance;
};
