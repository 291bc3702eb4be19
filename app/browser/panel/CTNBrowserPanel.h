#pragma once

#include "CTNBasePanel.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class CTNBasePagePanel;
class CTNClipData;
class CTNIconToolBtn;
class CTNListWidget;
class CTNMusicPreviewPanel;
class CTNPageAdjust;
class CTNPageAsset;
class CTNPageAudio;
class CTNPageCaption;
class CTNPageCaptionCompound;
class CTNPageEffect;
class CTNTimeLineWidget;
class QAbstractButton;
class QButtonGroup;
class QPoint;
class QStackedWidget;

// The material browser on the left of the main edit window: a column of tab buttons beside a
// stack of pages, one per tab. Pages are made on the first click of their tab, except the media
// and audio pages, which exist from the start and keep each other's sound files in step. Changing
// tab, or clicking a clip in the timeline, clears the tile selections of the page shown.
//
// Threads: GUI thread only.
class CTNBrowserPanel : public CTNBasePanel {
    Q_OBJECT

public:
    explicit CTNBrowserPanel(QWidget* parent = nullptr);
    ~CTNBrowserPanel() override;

    // The timeline editor the main edit window pairs the browser with.
    void setTimelineWidget(CTNTimeLineWidget* timeline);
    CTNTimeLineWidget* timelineWidget() const;

    CTNPageAsset* assetPage() const { return m_assetPage; }
    CTNPageAudio* audioPage() const { return m_audioPage; }
    CTNMusicPreviewPanel* musicPreviewPanel() const;
    // The page shown; null for the adjust page, which has no tiles to select or play.
    CTNBasePagePanel* currentPage() const;
    // An item preview's position on the selected tile of the page shown.
    void showPreviewProgress(qint64 position, qint64 duration);
    // Whether the global point lies on an item of the shown page's list.
    bool isOverCurrentList(const QPoint& globalPos) const;
    // The Delete key: the shown media or audio page deletes its selected tiles after asking; false
    // when there were none.
    bool deleteSelectedItems();
    // Ctrl+A: every tile of the shown media or audio page.
    void selectAllItems();
    // The Ctrl key held or let go: the shown media or audio page's list adds clicks to its
    // multi-selection while it is held.
    void setMultiSelectKey(bool held);
    // Opens the media page's import dialog and shows the media page.
    void importMedia();
    // The tab button of a label ("Asset", "Audio", ...); null for another label.
    CTNIconToolBtn* tabButton(const QString& label) const;

signals:
    void browserTabChanged();

public slots:
    void on_btnClicked(QAbstractButton* btn);
    void onCurrentTabChanged(int index);
    void on_ClipClickedbyTimeline(CTNClipData* clipData);
    // The file paths of all media clips of the timeline.
    void on_AssetRefCountChanged(const QStringList& pathList, bool isAdd);
    void on_ClearAssetRef();
    void on_ClearMultiAssetSelected();

private:
    struct Ui;
    struct STab {
        QString label;
        CTNIconToolBtn* button = nullptr;
        CTNBasePagePanel* page = nullptr;
    };

    void createTabButtons();
    // The pictures of its states are set afterwards.
    CTNIconToolBtn* createTabButton(const QString& label, QButtonGroup* group);
    // The tab's page made, added to the stack and shown.
    void createPage(STab& tab);
    void showPage(CTNBasePagePanel* page);
    void clearCurrentPageSelection();
    void connectAudioMirroring();
    STab* tabOf(const QAbstractButton* button);
    // The list of the shown page when it is the media or the audio page; else null.
    CTNListWidget* currentMediaList() const;

    Ui* ui;
    QList<STab> m_tabs;
    CTNPageAsset* m_assetPage = nullptr;
    CTNPageAudio* m_audioPage = nullptr;
    CTNPageCaption* m_captionPage = nullptr;
    CTNPageCaptionCompound* m_captionCompoundPage = nullptr;
    CTNPageAdjust* m_adjustPage = nullptr;
    QList<CTNPageEffect*> m_effectPages;
    // The width of the media page's navigation strip when it was made: what the effect pages'
    // category buttons may take.
    int m_navigationWidth = 0;
    QPointer<CTNTimeLineWidget> m_timelineWidget;
};
