#pragma once

#include "STNClipViewFields.h"

#include <QObject>
#include <QPointer>

class CTNClip;
class CTNFilter;
class CTNTrackWidget;

// The view of one item that a row of the timeline editor shows: its times in milliseconds, its
// flags and names (STNClipViewFields, which the edit commands read and write) and the row that
// holds it. A clip view finds its model clip again by its index in its row.
//
// Owned by its row (and by the commands that keep it while it is out of a row) through a
// QSharedPointer; it knows its row only through a guarded pointer.
//
// Threads: GUI thread only.
class CTNClipData : public QObject, public STNClipViewFields {
    Q_OBJECT

public:
    CTNClipData();
    // The fields a copy for another row takes: kind, paths, names, times, speed and flags; no row,
    // no model objects, no selection, no transition data.
    explicit CTNClipData(const CTNClipData& other);
    ~CTNClipData() override;

    CTNClipData& operator=(const CTNClipData&) = delete;

    // The model clip of a clip view: the row's track's clip at the view's index; null for other
    // kinds, without a row or a model track.
    CTNClip* getModelClip() const;
    // The span on the timeline.
    void setInOut(std::int64_t inPoint, std::int64_t outPoint);
    // The template footage id on the model clip of a video clip view; empty without one.
    QString getFootageId() const;
    // Nothing without a model clip.
    void setFootageId(const QString& footageId);
    // Whether the media file is a still picture, as the bridge's probe says; false when it cannot
    // be read.
    static bool isPictureFile(const QString& path);

    // Keyframes (_keyframes.cpp). The effect that holds a keyframed parameter of the item: an
    // effect of its model clip, or its timeline effect; null when it has none.
    CTNFilter* getParamOwner(const QString& name) const;
    void refreshKeyframes();
    void restoreKeyframes(const TNKeyframeTable& table);
    void removeAllKeyframes();
    // After a trim: every keyframe moves by the delta when asked, and those that then lie outside
    // the item are dropped.
    void shiftKeyframes(std::int32_t delta, bool apply);

    QPointer<CTNTrackWidget> ownerTrack;
    // Half the clip's volume gain: the height of its waveform.
    float waveformScale = 0.5f;
};
