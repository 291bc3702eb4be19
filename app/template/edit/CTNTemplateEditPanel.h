#pragma once

#include <QFrame>
#include <QString>
#include <QStringList>

#include <cstdint>

class CTNClipPlayerPanel;
class CTNPageAsset;
class CTNPlayerPanel;
class CTNTemplateTimeLineWidget;
class QSplitter;
struct STNAssetItemInfo;

// The template edit window's page where the user fills the applied template: the media asset
// page on the left, the template's player and the clip monitor side by side above the footage
// slots. Applying a template builds its timeline in the chosen ratio and its slots; an asset added
// from the asset page fills the selected slot and shows in the clip monitor.
//
// Threads: GUI thread only.
class CTNTemplateEditPanel : public QFrame {
    Q_OBJECT

public:
    explicit CTNTemplateEditPanel(QWidget* parent = nullptr);
    // A full-screen copy still shown goes with the panel.
    ~CTNTemplateEditPanel() override;

    // The engine's playback notices while the template player or its full-screen copy is the
    // active one.
    void onPlaybackEOF();
    void onPlaybackStopped();
    void onPlaybackPosition(std::int64_t microseconds);
    bool allFootagesFilled() const;
    bool anyFootageFilled() const;
    // The asset page's media as a draft's footage list.
    QStringList getFootageJsonList() const;
    void resetUsedMarks();

    CTNTemplateTimeLineWidget* timelineWidget() const { return m_timelineWidget; }
    CTNPlayerPanel* templatePlayer() const { return m_templatePlayer; }
    // The parentless copy while the template plays full screen.
    CTNPlayerPanel* fullScreenPlayer() const { return m_fullScreenPlayer; }
    CTNClipPlayerPanel* clipPlayer() const { return m_clipPlayer; }
    CTNPageAsset* assetPage() const { return m_assetPage; }

    // The applied template; empty before the first apply.
    QString templateId;

public slots:
    void on_btnApplyTClicked(QString templateID, QString aspectRatio, const QString& name, bool recreate);
    void on_assetItemClicked(const STNAssetItemInfo* info);
    void createTimeline(QString aspectRatio);
    void on_AssetRefCountChanged(QStringList pathList, bool isAdd);
    // The application's announcement of input to the template window: Space, held or not, plays
    // or pauses the shown template once.
    void on_globalMousePressed(QEvent* e);
    void on_loadClipPreview(STNAssetItemInfo* info);
    void on_btnPlayClicked();
    void on_PlayerFullscreen();
    void on_PlayerNormal();

private:
    CTNPlayerPanel* activePlayer() const;

    CTNPageAsset* m_assetPage = nullptr;
    CTNPlayerPanel* m_templatePlayer = nullptr;
    CTNPlayerPanel* m_fullScreenPlayer = nullptr;
    CTNClipPlayerPanel* m_clipPlayer = nullptr;
    CTNTemplateTimeLineWidget* m_timelineWidget = nullptr;
    QSplitter* m_playerSplitter = nullptr;
};
