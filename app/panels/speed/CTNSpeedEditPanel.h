#pragma once

#include "CTNClip.h"
#include "CTNClipPagePanel.h"

#include <QMap>
#include <QPointer>

#include <cstdint>

class CTNBaseSpeedPanel;
class CTNCurveSpeedWidget;
class QAbstractButton;
class QButtonGroup;
class QListWidget;
class QStackedWidget;

// The Speed page of the clip edit panel: a constant speed (page_base, CTNBaseSpeedPanel) or a
// speed curve (page_speed: the presets of ":/res/speed.json" and the curve editor), each behind
// its tab button. Every change goes to the selected clip at once, the clip's package animations
// and its view in the timeline follow the speed's ratio, and the gesture ends as one undo step
// over the clip's snapshots (signalGenerateCmd). The clip's "curve" and
// "ZVTemplate-CurveSpeedType" attachments carry the chosen preset.
//
// Threads: GUI thread only; every connection is direct, so a curve loaded into the editor is
// applied (or, while the clip's own curve loads, only shown) before the load returns.
class CTNSpeedEditPanel : public CTNClipPagePanel {
    Q_OBJECT

public:
    explicit CTNSpeedEditPanel(QWidget* parent = nullptr);
    ~CTNSpeedEditPanel() override;

    void setClipInfo(const QPointer<CTNClip>& clip);
    CTNClip* clipInfo() const { return m_clip.data(); }
    // Speed 1 with the pitch kept, as one step; the change is announced even without a clip.
    void resetSpeed();
    int getPreferredHeight() const;
    QWidget* currentPage() const;
    bool isCurvePage() const;
    // Clicks the tab of the page: the constant speed's for page_base, the curve's otherwise.
    void showPage(QWidget* page);

    // The preset of an item's name: its number (0 for any other), its template type (custom for
    // any other) and its curve (empty without one).
    int curveSpeedIndex(const QString& name) const;
    QString curveSpeedTypeKey(const QString& name) const;
    QString presetCurveByName(const QString& name) const;

signals:
    void signalSpeedChange();
    void signalTimeLineSeekChange(std::int64_t time);
    void signalUpdateBottomWidget();

public slots:
    void updateCurrentTime(std::int64_t time);

protected:
    void buildPanel() override;
    void takeSnapshot(STNCopyData* record) const override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void on_baseSpeedChange(double dSpeed, bool bkeepAudioPitch);
    void on_groupBtnClicked(QAbstractButton* btn);
    void on_curveSpeedItemClicked();
    void on_curveSpeedChange(QString strCurve);
    void on_curClipSeekPosChange(std::int64_t dseek);
    void on_curveReset();
    void on_mouseBtnPress();
    void on_mouseBtnRelease();

private:
    void setupUi();
    void initCurveSpeedList();
    void loadSpeedPresets();
    void showCurvePage();
    void selectPreset(int row);
    void applySpeedRatio();
    void showConstantSpeedOfCurve(CTNClip* clip);
    void showCurveDurations(CTNClip* clip);

    QPointer<CTNClip> m_clip;
    double m_clipDuration = 0;
    double m_clipSpeed = 1.0;
    double m_speedAtPress = 1.0;
    bool m_keepAudioPitch = true;
    QMap<int, QString> m_curvePresets;
    int m_curvePresetIndex = 0;
    bool m_loadingClipCurve = false;
    // A preset choice has taken its gesture's start before it writes the attachments; the curve it
    // loads must not take it again.
    bool m_gestureOpen = false;
    QButtonGroup* m_tabs = nullptr;
    QAbstractButton* m_btnBaseSpeed = nullptr;
    QAbstractButton* m_btnCurveSpeed = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_pageBase = nullptr;
    QWidget* m_pageSpeed = nullptr;
    CTNBaseSpeedPanel* m_baseSpeed = nullptr;
    QListWidget* m_listSpeed = nullptr;
    CTNCurveSpeedWidget* m_curve = nullptr;
};
