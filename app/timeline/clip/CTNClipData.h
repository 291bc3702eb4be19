#pragma once

#include "STNClipViewFields.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>

class CTNAudioClipFilter;
class CTNClip;
class CTNTrackWidget;
class CTNVideoClipFilter;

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
    QObject* getFirstModelObject() const;
    // The model clip's effects; null without a model clip (and for the video one, an audio clip).
    QSharedPointer<CTNAudioClipFilter> getAudioVolumeFx() const;
    CTNVideoClipFilter* getPropertyVideoFx() const;

    // The span on the timeline. With moveBound, and no edge trim in progress, the bound items move
    // first by the change of the in point.
    void setTimeRange(std::int64_t inPoint, std::int64_t outPoint, bool moveBound);
    // Moves the bound items of a clip by the delta in the order of their in points, never below 0:
    // an item that would go below 0 lands at 0 when the clip itself lands at 0 (the rest move by
    // what it moved), else it and the rest stay.
    void shiftBoundItems(std::int64_t delta);

    // The template footage id of the model clip; empty, and not written, without one.
    QString getFootageId() const;
    void setFootageId(const QString& id);
    // The group label of template footage: "templateGroup" and the footage number plus one.
    void updateTemplateGroup();

    // Size in a row: the shown source span at the zoom (0 for an empty or inverted trim), and the
    // height of the kind.
    int viewWidth() const;
    int viewHeight() const;

    // The thumbnail of an image, cut to the aspect of the size about its centre and scaled to it.
    static QImage scaleThumbnail(const QImage& image, int width, int height);

    QPointer<CTNTrackWidget> ownerTrack;
    // Half the clip's volume gain: the height of its waveform.
    float waveformScale = 0.5f;
    bool hasTaggedEffect = false;
    bool hasTaggedFilter = false;
    bool moving = false;
    bool trimming = false;
    bool visible = true;
    QPixmap stickerIcon;
    // The caption views bound to a clip view; the rows keep them valid.
    QList<CTNClipData*> boundItems;
    QString templateGroupLabel;
    bool footageReplaceable = true;
};
