#pragma once

#include "SVxAppFxParamDef.h"
#include "TNKeyframeTable.h"

#include <QMap>
#include <QMultiHash>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class CTNFilter;
class CTNKeyFrameButton;
class CVxByteArray;
class CVxMaskGeneratorRegionInfo;

// The edit panels' kinds of change of the object they show, by number; which control sends which
// number is the panels' own.
using EDITOPERATION = int;
// A clip's mask shape: 0 none, 1 line, 2 mirror, 3 ellipse, 4 rectangle, 5 star, 6 heart.
using TNMaskType = int;

// The relay between the edit panels, the preview and the timeline, one of the process, made on
// first use: whether the needle stands on a time of the item whose panel is shown, the transform
// of a clip at the play head, whether the shown clip is framed by cropping, and the keyframe
// bridge through which the panels write a parameter as a keyframe when it has keyframes and as a
// plain value when not, with the panels' keyframe buttons lit where the needle meets a keyframe.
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
    // The main timeline's play-head position relative to the shown item's in point, microseconds;
    // the timeline needle's instead while a panel reads its item into its controls.
    std::int64_t getNeedleTime() const;
    void setUseNeedleTime(bool on) { m_useNeedleTime = on; }
    // Where keyframe writes land: the keyframe the needle snapped to, else the needle time.
    std::int64_t keyFrameTime() const;

    // The parameter at the needle time when it has keyframes, else its plain value; -1 without an
    // effect.
    static double getParamValue(const CTNFilter* effect, const char* name);
    // The same by a name made once (STNTransformParamNames), as playback's refresh reads.
    static double getParamValue(const CTNFilter* effect, const CVxByteArray& name);
    // "Trans X", "Trans Y", "Scale X" and "Rotation" read like getParamValue; nothing is written
    // without an effect.
    static void getFilterTransform(
        const CTNFilter* effect, double& transX, double& transY, double& scale, double& rotation);

    // The keyframe bridge (_keyframes.cpp). Pairs travel together: "Trans X" with "Trans Y" (a
    // position value, type 7, sets both), "Scale X" sets "Scale Y" too (uniform scale), "Left
    // Gain" with "Right Gain". A null effect does nothing.
    void setParamValue(CTNFilter* effect, const SVxFxParamVal& value, const QString& name);
    // The values the panels hand in: a float, and a position of two floats (type 7).
    static SVxFxParamVal floatParam(double v);
    static SVxFxParamVal positionParam(double x, double y);
    static void setParamAtTime(CTNFilter* effect, const QString& name, double value, std::int64_t time);
    // A keyframe at keyFrameTime holding the parameter's value there.
    void addFilterKeyFrame(CTNFilter* effect, const QString& name);
    void setFilterKeyFrameValue(CTNFilter* effect, const QString& name, const SVxFxParamVal& value);
    void removeFilterKeyFrame(CTNFilter* effect, const QString& name);

    // Keyframe buttons by the parameter they stand for; a later one of a name comes first, and a
    // destroyed one leaves the registry.
    void registerKeyFrameButton(const QString& name, CTNKeyFrameButton* button);
    QList<CTNKeyFrameButton*> keyFrameButtons(const QString& name) const { return m_keyFrameButtons.values(name); }
    // "Filter Intensity", which several panels show, reaches the button whose "cliptype" is the
    // kind (a filter item, 10, counts as an effect, 11); other names their latest button.
    void setKeyFrameButtonState(bool on, const QString& name, int kind);
    // The buttons of the first keyframe the needle stands on lit, every other one off; that
    // keyframe's time becomes the one writes land on.
    void updateKeyFrameButtons(const TNKeyframeTable& keyframes, int kind);
    // Removes every keyframe of the timeline's selected item.
    void clearClipKeyFrames();

    static bool isCaptionType(int kind) { return kind == 4 || kind == 5 || kind == 7 || kind == 8; }
    static bool isAudioGainParam(const QString& name);
    static bool isFilterIntensityParam(const QString& name);
    static bool isMaskParam(const QString& name);
    // The easing curves of the timeline's keyframe menu in menu order, and a name's curve type
    // (1 to 8; 0, the custom curve, for any other name).
    static QStringList getKeyFrameCurveNames();
    static int getKeyFrameCurveType(const QString& name);

    // Captions (kinds 4, 5, 7, 8) and stickers (9) (_objects.cpp): a panel's value written as a
    // keyframe at keyFrameTime where the object's own effect has keyframes for it, as the plain
    // look otherwise; "Caption ScaleX" sets both scales, the translations go as positions. Other
    // objects or kinds, and unknown names, write nothing.
    void setCaptionParamValue(QObject* caption, const SVxFxParamVal& value, const QString& name);
    void setStickerParamValue(QObject* sticker, const SVxFxParamVal& value, const QString& name);
    // Always a keyframe, at the time (-1: keyFrameTime).
    void setObjKeyFrameValue(
        QObject* object, const QString& name, const SVxFxParamVal& value, int kind, std::int64_t time = -1);
    // A whole keyframe as the timeline moves or pastes one: the translation pair joined into one
    // position written last, "Caption ScaleY" left to the scale write.
    void setObjKeyFrameValues(QObject* object, const QMap<QString, SVxFxParamVal>& values, std::int64_t time, int kind);
    // The keyframe at keyFrameTime, the pair's partner with it.
    void removeObjKeyFrame(QObject* object, const QString& name, int kind);
    bool removeObjKeyFrameAtTime(QObject* object, const QString& name, std::int64_t time, int kind);
    // Where the object stands at the needle time (rotation negated); false, nothing written, for
    // another kind or object.
    bool getObjTransform(int kind, QObject* object, float& scale, float& negRotation, QPointF& translation);
    bool getObjTranslation(int kind, QObject* object, QPointF& translation);

    // Where a caption (kinds 4, 5, 7 and 8), a compound caption (6) or a sticker (9), of the
    // timeline or of a track, stands at the play head: its four canvas vertices (top-left, bottom-left,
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
    // The button setKeyFrameButtonState reaches; null when the name has none.
    CTNKeyFrameButton* buttonFor(const QString& name, int kind) const;
    // The parameters of the first keyframe the needle stands on, whose time becomes the selected
    // keyframe time (-1 and null for none).
    const QMap<QString, SVxFxParamVal>* keyframeAtNeedle(const TNKeyframeTable& keyframes);

    std::int64_t m_objectStart = -1;
    std::int64_t m_selectedKeyframeTime = -1;
    bool m_useNeedleTime = false;
    bool m_cropMode = false;
    QMultiHash<QString, CTNKeyFrameButton*> m_keyFrameButtons;
    bool m_maskTabShown = false;
    static std::unique_ptr<CTNEditPanelWidgetManager> s_instance;
};
