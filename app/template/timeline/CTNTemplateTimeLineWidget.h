#pragma once

#include <QFrame>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class CTNTemplateCaption;
class CTNTemplateClipHolderItem;
class CTNTemplateClipInfo;
class CTNTemplateCompoundCaption;
class CTNTemplateNeedle;
class CTNTimeline;
class QHBoxLayout;
class QScrollBar;
struct CTNTemplateTimeLineWidgetForm;
struct STNAssetItemInfo;

// The lower half of the template edit panel: the applied template's footage slots as a row of
// tiles under a ruler with a needle, its replaceable captions as editors, and the volume of the
// selected slot. An asset picked for the selected slot replaces the slot's clip on the template
// timeline (reversed first when the footage asks for it); a trim chosen in the clip monitor trims
// it. Times here are milliseconds; the engine's are microseconds.
//
// Threads: GUI thread only.
class CTNTemplateTimeLineWidget : public QFrame {
    Q_OBJECT

public:
    explicit CTNTemplateTimeLineWidget(QWidget* parent = nullptr);
    ~CTNTemplateTimeLineWidget() override;

    // The slots and caption editors of the template the engine bridge holds the timeline of.
    void buildSlots(const QString& templateId);
    void clearSlots();
    // Puts the asset into the selected slot.
    void fillCurrentSlot(const STNAssetItemInfo* info);
    // Of the selected slot; 0 without one.
    std::int64_t currentSlotDuration() const;
    // True also when no slot can be filled.
    bool allFootagesFilled() const;
    // Whether the user has put material into a slot.
    bool anyFootageFilled() const;

    std::int64_t currentTime() const { return m_currentTime; }
    CTNTemplateClipHolderItem* currentItem() const { return m_currentItem; }

signals:
    void signalAssetRefCountChanged(QStringList pathList, bool isAdd);

private slots:
    void on_sliderValueChanged(int nValue);
    void on_SpinboxVolumValueChanged(int nValue);
    void on_clipHolderItemClicked();
    void on_changeNeedlePos(int pos);
    void on_changeNeedlePosByTime(int64_t curTime);
    void on_clipTrimFinished(int64_t trimIn, int scrollbarValue);
    void on_seekTimeAfterEditCaption();
    void on_captionEditClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CTNTimeline* templateTimeline() const;
    void relayoutSlots();
    // The locked slots show their own footage, as the template shows it at their place.
    void showLockedFootage(const QList<QPointer<CTNTemplateClipHolderItem>>& tiles);
    void updateRulerScale(std::int64_t durationMs);
    void buildCaptionEditors();
    void removeCaptionEditors();
    void applyAssetToCurrentSlot();
    void fillMatchingImageSlots(const STNAssetItemInfo& info, const QPixmap& cover);
    void selectNextEmptySlot();
    void updateVolumeControls(bool filled);
    QStringList filledFilePaths() const;
    QPixmap previewCover(std::int64_t timeUs) const;

    // The needle (CTNTemplateTimeLineWidget_needle.cpp).
    void seekTemplateTimeline(std::int64_t timeUs);
    int moveNeedleToTime(std::int64_t milliseconds);
    void ensureNeedleVisible(int x);
    void scrollBy(int viewportX);
    bool needleEvent(QEvent* event);
    void pressNeedle(const QPoint& cursor, const QPoint& inNeedle);
    void dragNeedle(const QPoint& cursor);
    void releaseNeedle();
    void clickAboveRuler(const QPoint& at);

    std::unique_ptr<CTNTemplateTimeLineWidgetForm> m_ui;
    CTNTemplateNeedle* m_needle = nullptr;
    QHBoxLayout* m_slotRow = nullptr;
    std::vector<CTNTemplateClipInfo*> m_clipInfos;
    std::vector<CTNTemplateCaption*> m_captions;
    std::vector<CTNTemplateCompoundCaption*> m_compoundCaptions;
    std::int64_t m_currentTime = 0;
    QScrollBar* m_hScrollBar = nullptr;
    QPoint m_needlePressPos;
    int m_needleStartX = 0;
    bool m_needleDragging = false;
    bool m_leftEdgeReached = false;
    bool m_rightEdgeReached = false;
    QPoint m_cursorAnchor;
    QPointer<CTNTemplateClipHolderItem> m_currentItem;
    QList<CTNTemplateClipHolderItem*> m_replaceableSlots;
};
