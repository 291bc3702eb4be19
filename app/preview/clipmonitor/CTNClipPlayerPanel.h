#pragma once

#include "CTNBasePanel.h"
#include "CTNTimeline.h"

#include <QPoint>
#include <QPointer>
#include <QString>

#include <cstdint>

class CTNClipMonitorRuler;
class CTNScrollareHoverScrollbar;
class CVxLiveWindowWidget;
class QLabel;
class QScrollBar;
struct STNAssetItemInfo;
struct STNClipPlayerInfo;

// Template mode's clip monitor, "Clip Monitor": previews one material in its own live window and,
// under it, a time ruler of the material with a trim window as long as the chosen footage holder.
// Sliding the trim window seeks the preview to its start and scrolls the ruler at the view's
// edges; on release the chosen trim-in and scroll value go to template mode through its relay.
// The ruler belongs to template mode and is handed in; the panel owns it as a child.
//
// Threads: GUI thread only.
class CTNClipPlayerPanel : public CTNBasePanel {
    Q_OBJECT

public:
    CTNClipPlayerPanel(CTNClipMonitorRuler* ruler, QWidget* parent = nullptr);
    ~CTNClipPlayerPanel() override;

    // itemType is the browser's item type (video 2, audio 3, picture 4).
    void setAsset(int itemType, const QString& path);
    void setTimeline(CTNTimeline* timeline);
    void layoutRuler(int64_t durationMs, bool onlyIfHolderWider);
    void releaseTimeline();

    CTNClipMonitorRuler* ruler() const { return m_ruler; }
    QScrollBar* scrollBar() const { return m_scrollBar; }
    CTNScrollareHoverScrollbar* scrollArea() const { return m_scrollArea; }
    CTNTimeline* timeline() const { return m_timeline.data(); }
    // Milliseconds, cut to whole frames.
    int64_t duration() const { return m_duration; }

public slots:
    void on_curClipHolderDuration(int64_t duration, STNAssetItemInfo* assetInfo, STNClipPlayerInfo* stateInfo);
    void on_rulerHoverWidgetPosChanged(QPoint topLeftPos, QPoint topRightPos, int64_t curSeekTime, bool isMouseRelease);
    void on_rulerScrollareBarRangedChanged(int min, int max);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildForm();
    QWidget* buildRulerRow(QWidget* parent);
    void showTimeline(CTNTimeline* timeline);
    void seekTo(int64_t microseconds);
    void tellRulerTheVisibleEdges();
    // A material shorter than one frame has nothing to lay out.
    void clearRuler();
    int viewWidth() const;

    CTNClipMonitorRuler* m_ruler = nullptr;
    QLabel* m_titleLabel = nullptr;
    CVxLiveWindowWidget* m_liveWindow = nullptr;
    CTNScrollareHoverScrollbar* m_scrollArea = nullptr;
    QWidget* m_rulerHolder = nullptr;
    QScrollBar* m_scrollBar = nullptr;
    QPointer<CTNTimeline> m_timeline;
    int64_t m_duration = 0;
    int m_itemType = 2;
    QString m_path;
};
