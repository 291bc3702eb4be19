#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class CTNTimeline;
struct STNAssetItemInfo;
struct STNClipPlayerInfo;

// Template mode's relay between its widgets, which do not know each other, and the values they
// share. One of the process, made on first use; the template edit window destroys it when it
// closes, and the next use makes a fresh one. Connections are direct: an emission has run its
// receivers when it returns.
//
// Threads: GUI thread only, the instance getter included.
class CTNTemplateWidgetManager : public QObject {
    Q_OBJECT

public:
    // Which player hears the engine's playback notices.
    enum EPlayer { TemplatePlayer = 0, FullScreenPlayer = 1, PreviewPlayer = 2 };

    static CTNTemplateWidgetManager* instance();
    static void destroyInstance();
    ~CTNTemplateWidgetManager() override;

    // The primary screen's logical dots per inch over 96.
    float getDisplayScale() const { return m_displayScale; }
    void setDisplayScale(float scale) { m_displayScale = scale; }

    int activePlayer = PreviewPlayer;
    // The template being filled; empty before the first apply.
    QString currentTemplateId;

signals:
    // An installed template was clicked: its information object as JSON text.
    void signal_templateClicked(QByteArray jsonArray);
    // Apply the template (path carries its id) in the ratio named aspectRatio.
    void signal_templateApply(QString path, QString aspectRatio, const QString& name, bool recreate);
    // The preview video of the template with this id has been downloaded.
    void signal_downLoadPreViewVideoedeoFinish(QString templateId);
    // A template was installed with this many footages.
    void signal_updateClipCount(QString templateID, int clipCount);
    // A holder was chosen: its footage duration in milliseconds, its material and the monitor
    // state saved for it. The pointers live at least as long as the call.
    void signal_curClipHolderDuration(int64_t duration, STNAssetItemInfo* assetInfo, STNClipPlayerInfo* assetStateInfo);
    // Show the template timeline at curTime (microseconds).
    void signal_updatePlayerCurTime(CTNTimeline* timeline, int64_t curTime);
    // A caption's text changed: the template timeline is shown again where it was.
    void signal_seekTimeAfterEditCaption();
    // The material accepted for a holder, to be shown in the clip monitor.
    void signal_loadClipPreview(STNAssetItemInfo* assetInfo);
    // A drag of the monitor's trim window ended: the trim-in in milliseconds and the ruler's
    // scroll value.
    void signal_clipTrimFinished(int64_t trimIn, int scrollbarValue);
    // Playback reached curTime (milliseconds).
    void signal_updateNeedlePosByTime(int64_t curTime);

private:
    CTNTemplateWidgetManager() = default;

    float m_displayScale = 1.0f;

    static std::unique_ptr<CTNTemplateWidgetManager> s_instance;
};
