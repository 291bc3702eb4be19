#pragma once

#include "CTNClip.h"
#include "CTNClipPagePanel.h"

#include <QPointer>

class QAbstractButton;
class QButtonGroup;
class QStackedWidget;

// The Speed page of the clip edit panel: a constant speed (page_base) or a speed curve
// (page_speed), each behind its tab button. So far the page's frame: the two sub-pages and their
// tabs, the snapshots of the selected model clip and the reset to the clip's own speed as one
// undo step; the speed controls and the curve come with the speed page itself.
//
// Threads: GUI thread only.
class CTNSpeedEditPanel : public CTNClipPagePanel {
    Q_OBJECT

public:
    explicit CTNSpeedEditPanel(QWidget* parent = nullptr);
    ~CTNSpeedEditPanel() override;

    void setClipInfo(const QPointer<CTNClip>& clip);
    CTNClip* clipInfo() const { return m_clip.data(); }
    // Speed 1 with the pitch kept; the change is announced even without a selected clip.
    void resetSpeed();
    int getPreferredHeight() const;
    QWidget* currentPage() const;
    bool isCurvePage() const;
    // Clicks the tab of the page: the constant speed's for page_base, the curve's otherwise.
    void showPage(QWidget* page);

signals:
    void signalSpeedChange();
    void signalUpdateBottomWidget();

protected:
    void buildPanel() override;
    void takeSnapshot(STNCopyData* record) const override;

private slots:
    void on_groupBtnClicked(QAbstractButton* btn);

private:
    QPointer<CTNClip> m_clip;
    QButtonGroup* m_tabs = nullptr;
    QAbstractButton* m_btnBaseSpeed = nullptr;
    QAbstractButton* m_btnCurveSpeed = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_pageBase = nullptr;
    QWidget* m_pageSpeed = nullptr;
};
