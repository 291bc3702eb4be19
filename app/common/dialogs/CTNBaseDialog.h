#pragma once

#include <QDialog>
#include <QPoint>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The frameless look every dialog of the application shares: a dark rounded panel ("widget_shadow")
// with a soft shadow inside a transparent 20-pixel band, optionally topped by a title bar
// ("dialog_title") with a centred title and a close button, moved by dragging its background with
// the left button. Modal, and deleted when it closes unless a caller that reads it afterwards
// clears Qt::WA_DeleteOnClose. GUI thread only.
class CTNBaseDialog : public QDialog {
    Q_OBJECT

public:
    explicit CTNBaseDialog(QWidget* parent);

    // Builds the title label, the close button, the title bar and the bar of the cancel and ok
    // buttons. Called at most once, right after construction.
    void initTitleBar();
    // The setters below do nothing until initTitleBar has built what they change.
    void setTitle(const QString& title);
    void setTitleObjectName(const QString& name);
    void setButtonBarVisible(bool visible);
    void setCloseButtonVisible(bool visible);

    // The button bar's buttons, null until initTitleBar; they reject and accept the dialog.
    QPushButton* cancelButton() const { return m_cancelButton; }
    QPushButton* okButton() const { return m_okButton; }

    // Appends the widget that holds the dialog's whole content, with the given left and right margin.
    void setContentWidget(QWidget* widget, int margin);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void centreTitle();

    QLabel* m_titleLabel = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QVBoxLayout* m_frameLayout = nullptr;
    QHBoxLayout* m_contentLayout = nullptr;
    QWidget* m_titleBar = nullptr;
    QWidget* m_buttonBar = nullptr;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
