#pragma once

#include "ITNFootageIdSource.h"
#include "STNCurvePreset.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <memory>

class CTNClipData;
class CTNTrackWidget;
class QWidget;

// The timeline editor's shared state, one of the process: the zoom and the two x origins that turn
// times into pixels and back (every time snapped to whole frames of 1/30 s), the ruler's step and
// spacing, the needle time, the selection (clip views in selection order), the editor-wide flags,
// the visible and preloaded time windows, the footage ids of template mode, the thumbnails of image
// clips that every view of the same file shares, the keyframed parameters of each kind and the
// easing presets. Made on first use. Times are milliseconds.
//
// The flags and fields below the accessors are the editor widgets' own to read and write.
//
// Threads: GUI thread only, the instance getter included. Image thumbnails are loaded on the
// global thread pool and handed back by a queued call.
class CTNTimelineWidgetManager : public QObject, public ITNFootageIdSource {
    Q_OBJECT

public:
    static constexpr double kFrameMs = 33.333333333333336;

    static CTNTimelineWidgetManager* getInstance();
    static void createInstance();
    static void destroyInstance();
    ~CTNTimelineWidgetManager() override;

    // Coordinates: x of a time (not snapped) and the time of an x (snapped to whole frames), in the
    // coordinates of the ruler, needle and track list, and in a row's.
    // Inline: the placement questions of a drag step ask for thousands.
    int timeToX(qint64 ms) const { return qRound(m_origin + ms * m_scale); }
    int timeToRowX(qint64 ms) const { return qRound(m_rowOrigin + ms * m_scale); }
    qint64 xToTime(int x) const;
    qint64 rowXToTime(int x) const;
    // The editor's frames, which xToTime snaps to: frame n starts at n frames of kFrameMs,
    // truncated to whole milliseconds. frameAt is the frame that holds a time (its start at or
    // before it, the next one's after it), also for a time between two starts.
    static qint64 frameStart(qint64 frame);
    static qint64 frameAt(qint64 ms);
    int getOrigin() const { return m_origin; }
    void setOrigin(int origin) { m_origin = origin; }
    int getRowOrigin() const { return m_rowOrigin; }
    void setRowOrigin(int origin) { m_rowOrigin = origin; }

    // Zoom, ruler and display.
    double getScale() const { return m_scale; }
    void setScale(double scale) { m_scale = scale; }
    int getRulerStep() const { return m_rulerStep; }
    void setRulerStep(int frames) { m_rulerStep = frames; }
    int getRulerTickSpacing() const { return m_rulerTickSpacing; }
    void setRulerTickSpacing(int pixels) { m_rulerTickSpacing = pixels; }
    float getDisplayScale() const { return m_displayScale; }
    void setDisplayScale(float scale) { m_displayScale = scale; }
    static int getDesktopWidth();
    // Microseconds between two thumbnails at the current ruler step.
    qint64 getThumbnailInterval() const;

    bool isAllTracksEmpty() const { return m_allTracksEmpty; }
    // Emits even when the flag does not change.
    void setAllTracksEmpty(bool isEmpty);

    // The views still alive, in selection order.
    QList<CTNClipData*> selection() const;
    bool isClipSelected(const CTNClipData* view) const;
    void addSelectedClipData(CTNClipData* view);
    void removeSelectedClipData(CTNClipData* view);
    void clearSelection();
    bool hasMultipleSelection() const;
    // The first selected view in the row, else the first selected; null when none.
    CTNClipData* getSelectedClipData(const CTNTrackWidget* row) const;

    // Footage ids in use, per key (the bridge's current ratio key).
    QString newFootageId(const QString& key) override;
    void addFootageId(const QString& key, const QString& id);
    void removeFootageId(const QString& key, const QString& id);
    void copyFootageIds(const QString& fromKey, const QString& toKey);
    void clearFootageIds();
    QStringList footageIds(const QString& key) const { return m_footageIds.value(key); }

    // Thumbnails of image files, counted by their users. A new path is probed at once and, when it
    // is an image, loaded and scaled on a worker: until imageThumbnailReady its thumbnail is null.
    void addImageThumbnail(const QString& path);
    void releaseImageThumbnail(const QString& path);
    QImage getImageThumbnail(const QString& path) const;
    int imageThumbnailReferences(const QString& path) const { return m_imageThumbnails.value(path).useCount; }

    // Recomputes the visible and preloaded windows from the row's position in its parent.
    void updateVisibleRange(QWidget* rowWidget, bool fromStart);
    qint64 preloadStart() const { return m_preloadStart; }
    qint64 preloadEnd() const { return m_preloadEnd; }
    qint64 visibleStart() const { return m_visibleStart; }
    qint64 visibleEnd() const { return m_visibleEnd; }

    static QStringList getKeyframeParamNames(int clipKind);
    void loadCurvePresets();
    STNCurvePreset getCurvePreset(int type);

    bool m_snapEnabled = true;
    bool m_toolCursorMode = false;
    bool m_trimInProgress = false;
    bool m_templateEditMode = false;
    bool m_ctrlPressed = false;
    bool m_mainTrackMuted = false;
    // The panel put back a saved horizontal scroll.
    bool m_scrollRestored = false;
    // The horizontal scroll of the timeline, in pixels; the ruler reads it.
    int m_scrollValue = 0;
    qint64 m_needleTime = 0;

signals:
    void timelineAllTrackIsEmpty(bool isEmpty);
    void signalNoClipClickedForSeek(int64_t time);
    // Null: no single current item.
    void signalClipClicked(CTNClipData* clipData);
    void signalDeleteClip();
    void signal_finishCreateTimeSwitchRatio();
    void signal_updateRatioState(QString ratioStr, bool bExist);
    void signal_changeTimelineRatio(QString ratioStr);
    void signal_updateBrowserItemCoverImage(QString, QString);
    // The thumbnail of an image file is loaded (or found not to be one: it stays null).
    void imageThumbnailReady(QString path);

private:
    struct SImageThumbnail {
        int useCount = 0;
        QImage thumbnail;
    };

    CTNTimelineWidgetManager() = default;
    qint64 snappedTime(int x, int origin) const;
    void storeImageThumbnail(const QString& path, const QImage& thumbnail);

    double m_scale = 1.0;
    int m_origin = 100;
    int m_rowOrigin = 98;
    float m_displayScale = 1.0f;
    bool m_allTracksEmpty = true;
    int m_rulerTickSpacing = 300;
    int m_rulerStep = 900;
    QMap<QString, QStringList> m_footageIds;
    // Guarded: a view may go while it is selected.
    QList<QPointer<CTNClipData>> m_selectedClips;
    qint64 m_preloadStart = -1;
    qint64 m_preloadEnd = -1;
    qint64 m_visibleStart = 0;
    qint64 m_visibleEnd = 0;
    QMap<QString, SImageThumbnail> m_imageThumbnails;
    QMap<int, STNCurvePreset> m_curvePresets;
    static std::unique_ptr<CTNTimelineWidgetManager> s_instance;
};
