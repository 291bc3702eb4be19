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

    QStackedWidget* m_stack = nullptr;
    QButtonGroup* m_tabs = nullptr;
    CTNPageAsset* m_pageAsset = nullptr;
    CTNTimeLineWidget* m_timelineWidget = nullptr;
};
