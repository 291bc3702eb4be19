#pragma once

#include "STNAssetItemInfo.h"

#include <QFrame>
#include <QPointer>
#include <QWeakPointer>

#include <cstdint>

class CTNEngineManager;
class CTNIconPushBtn;
class CTNLabelIcon;
class CTNTimeline;
class CVxLiveWindowWidget;

// The bar under the audio page's list that plays one audio file through a one-track timeline of
// its own in the engine: play and pause, a progress slider to seek, the time and the duration. The
// engine's position, stop and end notices come from the main edit window.
//
// Threads: GUI thread only.
class CTNMusicPreviewPanel : public QFrame {
    Q_OBJECT

public:
    explicit CTNMusicPreviewPanel(QWidget* parent = nullptr);
    ~CTNMusicPreviewPanel() override;

    // Loads the record and plays it; the record already loaded toggles play and pause.
    void previewAsset(const STNAssetItemInfo& info);
    // The engine's notices: the position of the preview timeline (shows the pause picture once),
    // playback stopped, the timeline's end reached (the next play starts from the beginning).
    void showPosition(std::int64_t time);
    void showPaused();
    void showEnded();

    // Null once the bridge has replaced or dropped it.
    QSharedPointer<CTNTimeline> previewTimeline() const { return m_previewTimeline.toStrongRef(); }
    bool isPlaying() const { return m_playing; }
    const QString& currentPath() const { return m_currentPath; }

signals:
    void cancelItemSelected();

public slots:
    void on_btnPlayClicked();
    void on_btn_preview_close_clicked();
    void on_prograssPressed();
    void on_prograssValueChanged(int64_t value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Ui;
    void showPlayPicture();
    // Elided to the label width less `margin` once the name is at least as wide as the label less
    // `threshold`.
    void showTitle(int threshold, int margin);

    Ui* ui;
    CTNLabelIcon* m_coverLabel = nullptr;
    CTNIconPushBtn* m_playButton = nullptr;
    bool m_playing = false;
    bool m_seeking = false;
    QString m_currentPath;
    std::int64_t m_position = 0;
    std::int64_t m_duration = 0;
    QPointer<CTNEngineManager> m_engineManager;
    QWeakPointer<CTNTimeline> m_previewTimeline;
};
