#pragma once

#include <QFrame>

class QLabel;

// The content of the start window's settings pop-up: the user agreement, the privacy clause, the
// version and the global settings, one row each. The row under the mouse is highlighted; a press
// on a row reports it (the version row reports nothing) and the start window acts.
//
// Threads: GUI thread only.
class CTNStartSettingWidget : public QFrame {
    Q_OBJECT

public:
    enum SETTINGARROW {
        ARROW_AGREEMENT = 1,
        ARROW_PRIVATE = 2,
        ARROW_GLOBALSETTING = 3,
    };
    Q_ENUM(SETTINGARROW)

    explicit CTNStartSettingWidget(QWidget* parent = nullptr);

signals:
    void signalSettingArrowClick(CTNStartSettingWidget::SETTINGARROW type);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* addRow(const char* objectName, QLabel* text, QLabel* end, int fixedHeight);
    void retranslate();

    QWidget* m_agreementRow = nullptr;
    QWidget* m_privateRow = nullptr;
    QWidget* m_versionRow = nullptr;
    QWidget* m_globalSettingRow = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_agreementText = nullptr;
    QLabel* m_clauseText = nullptr;
    QLabel* m_versionText = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_globalSettingText = nullptr;
};
