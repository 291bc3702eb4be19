#pragma once

#include <QDialog>

class QMovie;
class QPushButton;

// Shown while a template is exported and uploaded: an animation, "please waitting..." and a cancel
// button. Escape does not close it; the caller closes it with on_close() when the work is done, or
// the user cancels it (cancelTask(), then rejected). Deleted when it closes.
class CTNExportTemplateWaitingDlg : public QDialog {
    Q_OBJECT

public:
    explicit CTNExportTemplateWaitingDlg(QWidget* parent);
    ~CTNExportTemplateWaitingDlg() override;

    void setCancelVisible(bool visible);

signals:
    void cancelTask();

public slots:
    void on_close();
    void on_cancel();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QMovie* m_movie = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
