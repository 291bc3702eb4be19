#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

class CTNClipData;

// The timeline editor's shared state, one of the process: the selection (clip views in selection
// order), whether every track is empty, the main track's mute state, the template footage ids of
// each aspect ratio, the thumbnails of the still pictures on the timeline, and the signals through
// which the panels follow the editor. Made on first use.
//
// Threads: GUI thread only, the instance getter included.
class CTNTimelineWidgetManager : public QObject {
    Q_OBJECT

public:
    static CTNTimelineWidgetManager* getInstance();
    static void destroyInstance();
    ~CTNTimelineWidgetManager() override;

    // The views still alive, in selection order.
    QList<CTNClipData*> selection() const;
    bool isClipDataSelected(const CTNClipData* view) const;
    void addSelectedClipData(CTNClipData* view);
    void removeSelectedClipData(CTNClipData* view);
    void clearSelection();

    // The parameters of an item of the kind that take keyframes.
    static const QStringList& keyframeParamNames(int kind);

    bool isTimelineAllTrackEmpty() const { return m_allTracksEmpty; }
    void setTimelineAllTrackIsEmpty(bool empty);
    bool isMainTrackMuted() const { return m_mainTrackMuted; }
    void setMainTrackMuted(bool muted) { m_mainTrackMuted = muted; }

    // Template footage ids by aspect-ratio name; an id is held once.
    void registerFootageId(const QString& ratioName, const QString& footageId);
    void unregisterFootageId(const QString& ratioName, const QString& footageId);
    QStringList footageIds(const QString& ratioName) const { return m_footageIds.value(ratioName); }

    // One small picture per still on the timeline, held while some view of it counts on it. The
    // first reference loads it, when the file is a picture; the last one lets it go.
    static constexpr int kThumbnailWidth = 60;
    static constexpr int kThumbnailHeight = 34;
    void retainImageThumbnail(const QString& path);
    void releaseImageThumbnail(const QString& path);
    // Null while no view counts on it.
    QImage imageThumbnail(const QString& path) const { return m_imageThumbnails.value(path).image; }
    int imageThumbnailReferences(const QString& path) const { return m_imageThumbnails.value(path).references; }

signals:
    // Null: no single current item.
    void signalClipClicked(CTNClipData* view);
    void signalDeleteClip();
    void timelineAllTrackIsEmpty(bool empty);
    // The ratio controls show the ratio (empty: none chosen yet).
    void signal_updateRatioState(QString ratioName, bool enabled);
    // The editor switches to the ratio's timeline.
    void signal_changeTimelineRatio(QString ratioName);

private:
    CTNTimelineWidgetManager() = default;

    // Guarded: a view may go while it is selected.
    QList<QPointer<CTNClipData>> m_selection;
    bool m_allTracksEmpty = true;
    bool m_mainTrackMuted = false;
    QMap<QString, QStringList> m_footageIds;
    struct ImageThumbnail {
        QImage image;
        int references = 0;
    };
    QHash<QString, ImageThumbnail> m_imageThumbnails;
    static std::unique_ptr<CTNTimelineWidgetManager> s_instance;
};
