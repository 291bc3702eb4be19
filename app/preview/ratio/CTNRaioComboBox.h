#pragma once

#include <QList>
#include <QPushButton>
#include <QStringList>

class CTNItemAction;
class CTNLabelIcon;
class QMenu;
class QWidgetAction;

// The drop-down button that chooses the monitor's aspect ratio: ten entries, the original shape
// and the nine standard ratios, whose index is the ratio's code. The current entry's row stays
// disabled in the menu, so that it shows the choice; rows mark the master ratio and the ratios
// whose timeline is saved. Choosing the current entry again emits nothing.
//
// Threads: GUI thread only.
class CTNRaioComboBox : public QPushButton {
    Q_OBJECT

public:
    explicit CTNRaioComboBox(QWidget* parent = nullptr);

    int count() const { return m_texts.size(); }
    // The ratio code of an entry; a negative index reads entry 0.
    int ratioAt(int index) const;
    int currentIndex() const { return m_currentIndex; }
    int currentCode() const { return m_currentCode; }
    int masterIndex() const { return m_masterIndex; }
    // Selects without emitting; ignored out of range and for the current entry.
    void setCurrentIndex(int index);
    void setMasterIndex(int index);
    void setRatioExists(int index, bool exists);
    // The row of an entry, for what the menu shows.
    CTNItemAction* row(int index) const;
    QMenu* menu() const { return m_menu; }

signals:
    void currentIndexChanged(int index);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_CurrentIndexChanged();

private:
    void makeAction(const QString& text, const QString& iconPath, int index);

    CTNLabelIcon* m_arrowIcon;
    QMenu* m_menu;
    QStringList m_texts;
    QList<int> m_codes;
    QList<QWidgetAction*> m_actions;
    int m_currentIndex = -1;
    int m_currentCode = 0;
    CTNItemAction* m_currentRow = nullptr;
    int m_masterIndex = -1;
};
