#pragma once

#include "CTNBasePanel.h"
#include "CTNEditPanelWidgetManager.h"
#include "CVxPointF.h"
#include "STNGraphicsItemInfo.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QPolygonF>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CTNClipData;
class CTNEngineManager;
class CTNGraphicsItem;
class CTNGraphicsMaskItem;
class CTNGraphicsRectItem;
class CTNGraphicsScene;
class CTNIconPushBtn;
class CTNPrograssSlider;
class CTNRaioComboBox;
class CTNTimeline;
class CTNTimelineCaption;
class CTNTimelineCompoundCaption;
class CTNTimelineSticker;
class CTNVideoClip;
class CVxLiveWindowWidget;
class ITNCanvasMapping;
class QGraphicsView;
class QLabel;
class QScreen;
struct STNAssetItemInfo;

// The monitor of the main edit window: the current timeline in the SDK's live window, with play,
// full-screen and aspect-ratio controls, the current time and the duration; over the picture a
// transparent overlay on which the selected clip's frame is moved, scaled and rotated. The same
// class is the frameless full-screen copy (without overlay) and the template preview.
//
// Topics: the form and the looks of its labels (CTNPlayerPanel.cpp), playback, seeks and full
// screen (_playback.cpp), the overlay's items and the reports of their gestures (_overlay.cpp),
// aspect-ratio switching (_ratio.cpp).
//
// Threads: GUI thread only. The engine's notices reach it through CTNPlayerNotices.
class CTNPlayerPanel : public CTNBasePanel {
    Q_OBJECT

public:
    explicit CTNPlayerPanel(QWidget* parent = nullptr);
    ~CTNPlayerPanel() override;

    // Builds the overlay view and its scene over the live window (the main monitor only).
    void createGraphicsView();
    void setPlayEnabled(bool on);
    void setPlayingIcon(bool playing);
    void resetTime(std::int64_t time);
    void setPanelTitle(const QString& title);
    void updateTitle(const QString& text);
    // Shows one browser material alone and plays it, with the preview's title; a template's
    // preview goes on the bridge's template preview timeline.
    void loadPreviewAsset(const STNAssetItemInfo& info, bool templatePreview = false);
    void setFullScreenMode(bool on) { m_fullScreenMode = on; }
    bool isFullScreenMode() const { return m_fullScreenMode; }
    // Turns the panel into the frameless full-screen copy: only the picture and its control bar.
    void prepareFullScreen();
    // Full screen on the screen given (the panel's own when null).
    void showFullScreenPanel(QScreen* screen = nullptr);
    // A frameless full-screen copy, hidden until a panel hands it the picture; its normal-size
    // button and Escape call `back` for as long as `owner` lives.
    static CTNPlayerPanel* createFullScreenCopy(QObject* owner, const std::function<void()>& back);
    // The copy full screen on the screen with this panel's timeline at its time, playing when this
    // panel played: this panel holds neither the picture nor the playing until it takes them back.
    void handToFullScreen(CTNPlayerPanel* copy, QScreen* screen);
    // The copy's timeline back at the copy's time, playing on when the copy played; the copy is
    // closed and deleted once the event loop runs again (its own button's signal may be on the stack).
    void takeBackFromFullScreen(CTNPlayerPanel* copy);
    void setFullScreenButtonVisible(bool visible);
    void setRatioBoxVisible(bool visible);
    // Lets the shown timeline go: the live window no longer draws it.
    void detachTimeline();
    // Lets the shown timeline go with its picture: nothing to play, no time, the plain title.
    void showNoTimeline();

    // The engine's notices, on the GUI thread.
    void onPlaybackPosition(std::int64_t position);
    void onPlaybackStopped();
    void onPlaybackEOF();

    CTNTimeline* timeline() const;
    std::int64_t currentTime() const { return m_curTime; }
    std::int64_t duration() const { return m_duration; }
    bool isPlaying() const { return m_playing; }
    CVxLiveWindowWidget* liveWindow() const { return m_liveWindow; }
    QGraphicsView* graphicsView() const { return m_graphicsView; }
    CTNGraphicsScene* scene() const { return m_scene; }
    CTNGraphicsItem* graphicsItem() const { return m_item; }
    CTNRaioComboBox* ratioBox() const { return m_ratioBox; }
    CTNIconPushBtn* playButton() const { return btnPlay; }
    CTNIconPushBtn* fullScreenPlayButton() const { return m_btnFsPlay; }
    CTNIconPushBtn* normalButton() const { return m_btnNormal; }
    QWidget* fullScreenControls() const { return m_fsControls; }
    // Replaces the canvas mapping (the live window's unless set); not owned.
    void setCanvasMapping(const ITNCanvasMapping* mapping);

    // Overlay items (_overlay.cpp).
    void updateGraphicsItem(CTNClipData* clipData, bool applyMaskType);
    void refreshGraphicsItem(bool applyMaskType);
    void removeGraphicsItem();
    // The outlines of a compound caption's text boxes on its frame.
    void updateCompoundCaptionTextRects(CTNGraphicsRectItem* item);
    // Moves a cropped clip's crop to the canvas centre and anchors its placement there.
    void applyCropAnchor(CTNClipData* clipData);

    // Masks edited on the picture (_masks.cpp). A masked clip has a mask type in its attachment
    // "mask" while the clip panel shows its mask tab.
    static bool isMaskClip(CTNVideoClip* clip);
    bool maskMode() const { return m_maskMode; }
    // Turns the mask item's geometry into the user mask's description and region and hands them
    // to the clip panel; nothing without a mask item over a clip with a user mask.
    void emitMaskChange(bool reverse);
    // The picture's four corners in the scene, in vertex order; empty without clip or placement.
    QPolygonF getPicturePolygon(CTNGraphicsMaskItem* item) const;

    // Key colour picking on the picture (_colour.cpp): the colour last picked.
    bool isPickingColor() const { return m_pickingColor; }
    QColor pickedColor() const { return m_pickColor; }
    // The loupe shown over the picture: a ring in the colour, white and faint for a transparent one.
    static QPixmap makePickCursor(const QColor& colour);

    // Aspect ratios (_ratio.cpp): the names of the types 1 to 9 ("16v9", ...), empty for 0.
    QString currentRatioName() const;
    int currentRatioType() const;
    static QSize getRatioSize(int type);
    // The shape of the main track's first clip, at most 720 on its short side when larger than
    // 1280 x 720, rounded up to even sizes (width to 4); invalid without such a clip.
    QSize getOriginalSize() const;
    bool needCopyMainTimelineData(const QString& ratio);
    void markExistingRatios(const QStringList& ratios);
    void selectRatio(int type);
    void syncRatioFromTimeline();
    void updateRatioBoxEnabled();

public slots:
    void on_btnClicked();
    void on_fullScreenClicked();
    void on_pause();
    void on_prograssValueChanged(int64_t value);
    void on_ratioBoxChange(int index);
    void setCurrentTimeline(CTNTimeline* timeline, int64_t curTime);
    void onTimelineSeekChange(int64_t curTime);
    void onPreviewLineSeekChange(int64_t curTime, int64_t needlePos);
    void onPreviewLineVisibleChanged(bool visible);
    void onNeedleMouseisPressedbyTimeline(bool pressed);
    // The main window's answer to the needle's press: without a preview line the monitor first
    // shows the main timeline at the needle, then follows the press.
    void onNeedleMouseisPressedbyTimelinePanel(bool pressed, bool preview);
    void onClipClickedbyTimeline(CTNClipData* clipData);
    void onTimelineTrackRefresh(CTNTimeline* timeline, CTNClipData* clipData);
    void onFinishedTimelineCrateAfterSwitchRatio();
    void on_defaultRatioChanged(QString ratioStr);
    void on_updateRatioState(QString ratioStr, bool bExist);
    void onGraphisRectRotateChange(int rotate, ClipType type);
    void onGraphisRectScaleChange(float scaleX, float scaleY, ClipType type);
    void onGraphisRectTranslationChange(QPointF point, ClipType type);
    // The edit panels changed the shown object: its frame turns or follows.
    void onCaptionBoundChangebyEditPanel(CTNTimelineCaption* caption, EDITOPERATION op);
    void onStickerBoundChangebyEditPanel(CTNTimelineSticker* sticker, EDITOPERATION op);
    void onCompoundCaptionBoundChangebyEditPanel(CTNTimelineCompoundCaption* compound, EDITOPERATION op);
    void onClipBoundChangebyEditPanel(CTNVideoClip* clip, EDITOPERATION op);
    void onClipMaskChangebyEditPanel(TNMaskType type, bool mask);
    void onClipMaskReversebyEditPanel();
    void onGraphisMaskChange();
    void onUpdateMaskArrow(bool isArrow);
    void onPickClipColor(bool isPicking, QString colorStr);
    // Reports of the selection frame while picking, in the overlay's coordinates.
    void onMouseEnterRectItem(QPointF pos);
    void onMouseLeaveRectItem();
    void onMousePressed(QPointF pos);

signals:
    void signalGraphisRectRotateChange(int rotate, ClipType type);
    void signalGraphisRectTranslationChange(CVxPointF point, ClipType type);
    void signalGraphisRectScaleChange(float scaleX, float scaleY, ClipType type);
    void signalGraphisRectClick(int trackid, int64_t clipInPoint, ClipType clipType);
    void signalCompoundCaptionTextRectClicked(int index);
    void signalFullscreenClicked();
    void signalPlayNormal();
    void hidePreviewLineAndSeekOldTime();
    void signalAddItem(const STNAssetItemInfo* info);
    void btnPlayClicked();
    // The shown timeline took a new frame size, which moved and scaled what it holds.
    void signalFrameChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The overlay's scene follows the overlay's size, which the live window sets.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void buildButtonRow(QWidget* row);
    void buildFullScreenBar();
    void showTime(std::int64_t time);
    void fitTimeLabels();
    void connectShownTimeline(CTNTimeline* timeline);
    void handOverlayToLiveWindow();
    void fitSceneToOverlay();
    void placeFullScreenBar();
    bool isShowingMainTimeline() const;
    void showFrameAtNeedle();
    void refreshAfterRatioSwitch();
    void resizeTimelineToRatio(int type);
    void createGraphicsItem(QObject* object, const STNGraphicsItemInfo& info, bool inTime, bool applyMaskType);
    void createMaskItem(CTNVideoClip* clip, const STNGraphicsItemInfo& info, bool applyMaskType);
    void refreshMaskItem(bool applyMaskType);
    // False when the panel's item went while the frame was grabbed: the caller stops.
    bool pickColorAt(QPointF pos);
    void connectColourPicking(CTNGraphicsRectItem* frame);
    // The frame of four canvas vertices at their centre, turned to whole degrees; null without four.
    CTNGraphicsRectItem* createRectItem(
        QObject* object, const std::vector<QPointF>& vertices, double scale, double rotation);
    void placeRectItem(CTNGraphicsRectItem* item, const std::vector<QPointF>& vertices, double scale);
    void showNewItem(CTNGraphicsItem* item, const STNGraphicsItemInfo& info);
    void runFirstTimeLater(bool& delayFlag, CTNClipData* clipData);
    const ITNCanvasMapping& mapping() const;

    CTNIconPushBtn* btnFullScreen = nullptr;
    CTNIconPushBtn* m_btnNormal = nullptr;
    CTNIconPushBtn* btnPlay = nullptr;
    CTNIconPushBtn* m_btnFsPlay = nullptr;
    QWidget* m_titleBar = nullptr;
    QWidget* m_buttonRow = nullptr;
    CVxLiveWindowWidget* m_liveWindow = nullptr;
    QLabel* m_previewDot = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_timeLabel = nullptr;
    QLabel* m_durationLabel = nullptr;
    QLabel* m_separatorLabel = nullptr;
    CTNRaioComboBox* m_ratioBox = nullptr;
    QWidget* m_fsControls = nullptr;
    QLabel* m_fsTimeLabel = nullptr;
    QLabel* m_fsDurationLabel = nullptr;
    CTNPrograssSlider* m_progressSlider = nullptr;
    bool m_fullScreenMode = false;
    QString m_title;
    bool m_playing = false;
    bool m_sliderPressed = false;
    bool m_previewingAsset = false;
    std::int64_t m_curTime = 0;
    std::int64_t m_duration = 0;
    QPointer<CTNEngineManager> m_engineManager;
    QPointer<CTNTimeline> m_timeline;
    QGraphicsView* m_graphicsView = nullptr;
    CTNGraphicsScene* m_scene = nullptr;
    bool m_delayFirstTrackRefresh = true;
    bool m_delayFirstClipClick = true;
    int m_ratioIndex = 0;
    int m_pendingRatioIndex = -1;
    CTNGraphicsItem* m_item = nullptr;
    bool m_maskMode = false;
    bool m_pickingColor = false;
    QColor m_pickColor;
    QImage m_grabImage;
    QPointer<CTNClipData> m_clipData;
    bool m_ratioSwitchPending = false;
    std::unique_ptr<ITNCanvasMapping> m_liveWindowMapping;
    const ITNCanvasMapping* m_mapping = nullptr;
};
