#pragma once

#include "ITNCropDialog.h"

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

#include <cstdint>
#include <memory>

class CTNCropLabel;
class CTNDoubleSlider;
class CTNPrograssSlider;
class CTNRaioComboBox;
class CTNTimeline;
class CTNVideoClip;
class CTNVideoClipFilter;
class CVxLiveWindowWidget;
class ITNCanvasMapping;
class QLabel;
class QWidget;

// The frameless dialog in which the user crops and turns one video clip: the clip's whole file in
// a crop timeline of its own under the crop rectangle, the frame shown, the angle and the crop
// ratio chosen below it. Only the crop timeline changes while it is open; ok writes the crop into
// the clip's own effects (its default mask and transform, its property effect and its mirror's
// anchor), and the owner records that as one edit.
//
// Threads: GUI thread only.
class CTNCropWidget : public QDialog, public ITNCropDialog {
    Q_OBJECT

public:
    explicit CTNCropWidget(QWidget* parent);
    ~CTNCropWidget() override;

    void setClip(CTNVideoClip* clip) override;
    int exec() override { return QDialog::exec(); }
    void releaseCropTimeline() override;

    // The view-to-canvas mapping of the crop timeline; the live window's unless replaced (tests
    // map through a plain fit). Not owned; null restores the live window's.
    void setCanvasMapping(const ITNCanvasMapping* mapping);
    CTNCropLabel* cropLabel() const { return m_cropLabel; }
    CTNDoubleSlider* angleSlider() const { return m_angleSlider; }
    CTNRaioComboBox* ratioBox() const { return m_ratioBox; }
    CTNTimeline* cropTimeline() const;
    float rotateScale() const { return m_rotateScale; }

    // The scale that keeps a picture of the size turned by the angle (degrees) covering its frame:
    // its turned extent across its shorter side over that side.
    static float coverScale(const QSizeF& picture, double angle);

public slots:
    void on_prograssValueChanged(int64_t value);
    void on_slideValudeChange(double dValue);
    void on_ratioBoxChange(int nIndex);
    void on_btn_reset_clicked();
    void on_btn_cropClose_clicked();
    void on_btn_cropOk_clicked();
    void initCropRect();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void initWidgets();
    QWidget* buildTitle(QWidget* parent);
    QWidget* buildTimeDisplay(QWidget* parent);
    QWidget* buildBottomRow(QWidget* parent);
    void openCropTimeline();
    void seekCropTimeline();
    QRectF videoRectInView(const QSizeF& media) const;
    const ITNCanvasMapping& mapping() const;
    bool writeCrop();

    QPointer<CTNTimeline> m_cropTimeline;
    QPointer<CTNVideoClip> m_clip;
    CTNVideoClip* m_cropClip = nullptr;
    CTNVideoClipFilter* m_cropTransform = nullptr;
    CVxLiveWindowWidget* m_liveWindow = nullptr;
    std::unique_ptr<ITNCanvasMapping> m_liveWindowMapping;
    const ITNCanvasMapping* m_mapping = nullptr;
    QWidget* m_title = nullptr;
    QWidget* m_sliderTime = nullptr;
    QLabel* m_curTimeLabel = nullptr;
    QLabel* m_durationLabel = nullptr;
    CTNPrograssSlider* m_progressSlider = nullptr;
    CTNDoubleSlider* m_angleSlider = nullptr;
    CTNRaioComboBox* m_ratioBox = nullptr;
    std::int64_t m_offset = 0;
    std::int64_t m_duration = 0;
    bool m_dragging = false;
    QPoint m_dragOffset;
    QSizeF m_mediaSize;
    QRectF m_videoRect;
    CTNCropLabel* m_cropLabel = nullptr;
    float m_rotateScale = 1.0f;
    float m_userTransX = 0;
    float m_userTransY = 0;
    float m_userScale = 1.0f;
};
