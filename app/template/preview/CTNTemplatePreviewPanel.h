#pragma once

#include <QByteArray>
#include <QFrame>
#include <QRect>

#include <cstdint>

class CTNPageTemplate;
class CTNPlayerPanel;
class CTNTemplateInfoWidget;
class QSplitter;

// Template mode's browse view: the template page on the left; on the right the player, which plays
// the clicked template's preview video (the first video file in its folder), over the template's
// details. A preview that arrives after the click plays once it is there, when its template is
// still the one shown.
//
// Threads: GUI thread only.
class CTNTemplatePreviewPanel : public QFrame {
    Q_OBJECT

public:
    explicit CTNTemplatePreviewPanel(QWidget* parent = nullptr);

    // The engine's playback notices, while this panel's player is the active one.
    void onPlaybackStopped();
    void onPlaybackEOF();
    void onPlaybackPosition(std::int64_t positionUs);
    // The page takes a fixed share of the screen's width, leaving the player at least 3/8 of it.
    void adjustToScreen(const QRect& screen);

    CTNPageTemplate* page() const { return m_page; }
    CTNPlayerPanel* player() const { return m_player; }
    CTNTemplateInfoWidget* infoWidget() const { return m_info; }
    QSplitter* splitter() const { return m_splitter; }

public slots:
    void on_btnPlayClicked();
    void on_templateClicked(QByteArray jsonArray);
    void on_previewAssetDownloadFinished(QString templateId);
    // A template whose tile left the list shows no more: its details go, and its preview with its
    // paused frame.
    void onTemplateRemoved(const QString& templateId);

private:
    CTNPageTemplate* m_page = nullptr;
    CTNPlayerPanel* m_player = nullptr;
    CTNTemplateInfoWidget* m_info = nullptr;
    QSplitter* m_splitter = nullptr;
    // The template whose preview the player holds.
    QString m_previewedTemplateId;
};
