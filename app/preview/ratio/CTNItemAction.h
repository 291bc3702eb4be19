#pragma once

#include <QFrame>

class CTNLabelIcon;
class QLabel;

// One row of the ratio menu: a master mark, the ratio's text and icon, and a dot that says a
// timeline of the ratio is saved. A master ratio always counts as saved.
//
// Threads: GUI thread only.
class CTNItemAction : public QFrame {
    Q_OBJECT

public:
    CTNItemAction(const QString& text, const QString& iconPath, QWidget* parent = nullptr);

    void setExists(bool exists);
    void setMaster(bool master);
    bool exists() const { return m_exists; }
    bool isMaster() const { return m_isMaster; }

private:
    QLabel* m_label;
    CTNLabelIcon* m_icon;
    CTNLabelIcon* m_masterMark;
    CTNLabelIcon* m_existsMark;
    bool m_isMaster = false;
    bool m_exists = false;
};
