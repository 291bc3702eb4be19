#pragma once

#include "CTNBasePanel.h"

#include <QPoint>
#include <QStringList>

class CTNBasePagePanel;
class CTNClipData;
class CTNPageAsset;
class CTNTimeLineWidget;
class QAbstractButton;
class QButtonGroup;
class QListWidget;
class QStackedWidget;

// The material browser on the left of the main edit window: a column of tab buttons and, beside
// it, the stack of their pages. So far one tab, the user's media ("Asset"), whose page exists from
// the start.
//
// Threads: GUI thread only.
class CTNBrowserPanel : public CTNBasePanel {
    Q_OBJECT

public:
    explicit CTNBrowserPanel(QWidget* parent = nullptr);
    ~CTNBrowserPanel() override;

    void setTimelineWidget(CTNTimeLineWidget* timeline) { m_timelineWidget = timeline; }
    CTNTimeLineWidget* timelineWidget() const { return m_timelineWidget; }
    CTNPageAsset* assetPage() const { return m_pageAsset; }
    CTNBasePagePanel* currentPage() const;
    // Whether the global position lies over an item of the shown page's list.
    bool isOverCurrentList(const QPoint& globalPos) const;
    // The shown page's play line of a previewed material.
    void showPreviewProgress(qint64 position, qint64 duration);

    // The editor's keys over the browser (CTNBrowserPanel_keys.cpp). While Ctrl is held, clicks
    // add tiles of the shown list to its multi-selection.
    void setMultiSelectKey(bool held);
    // Every tile of the shown list, the import tile left out.
    void selectAllItems();
    // The media page's Delete of its selected tiles, which asks first; false when the media page
    // is not shown or nothing of it is selected.
    bool deleteSelectedItems();
    // The media page's import dialog.
    void importMedia();

signals:
    void browserTabChanged();

public slots:
    void on_ClipClickedbyTimeline(CTNClipData* clipData);
    void on_AssetRefCountChanged(const QStringList& pathList, bool isAdd);
    void on_ClearMultiAssetSelected();

private slots:
    void onCurrentTabChanged(int index);

private:
    void clearCurrentPageSelection();
    QListWidget* currentList() const;

    QStackedWidget* m_stack = nullptr;
    QButtonGroup* m_tabs = nullptr;
    CTNPageAsset* m_pageAsset = nullptr;
    CTNTimeLineWidget* m_timelineWidget = nullptr;
};
