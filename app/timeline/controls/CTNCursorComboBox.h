#pragma once

#include <QFrame>
#include <QList>
#include <QPushButton>
#include <QStringList>

class CTNLabelIcon;
class QLabel;
class QMenu;
class QWidgetAction;

// One entry of the cursor button's menu: the mode's picture and name.
class CTNItemCursorAction : public QFrame {
    Q_OBJECT

public:
    CTNItemCursorAction(const QString& iconPath, const QString& text, QWidget* parent);

signals:
    // A menu does not trigger the action of a widget entry itself.
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The toolbar button that chooses the timeline's cursor mode (0 select, 1 trim): it shows the
// current mode and drops down a menu of both, the current one greyed out.
//
// Threads: GUI thread only.
class CTNCursorComboBox : public QPushButton {
    Q_OBJECT

public:
    explicit CTNCursorComboBox(QWidget* parent = nullptr);

    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);

signals:
    void currentIndexChanged(int index);

public slots:
    void on_CurrentIndexChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    CTNLabelIcon* m_iconLabel;
    QLabel* m_textLabel;
    CTNLabelIcon* m_arrowLabel;
    QMenu* m_menu;
    QStringList m_iconPaths;
    QStringList m_texts;
    QList<QWidgetAction*> m_actions;
    int m_currentIndex = -1;
    CTNItemCursorAction* m_disabledEntry = nullptr;
};
