#pragma once

#include <QColor>
#include <QMap>
#include <QToolButton>

#include <functional>

class CTNMenu;
class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QWidgetAction;

// The caption panels' colour picker: a swatch of the current colour beside a down arrow. Its
// pop-up, built on the first press (initColorMenu), holds 65 fixed colours and "More...", which
// opens the full colour dialog. The chosen palette entry is marked with a blue border; every choice
// is announced with signalColorChange.
//
// Threads: GUI thread only.
class CTNColorToolButton : public QToolButton {
    Q_OBJECT

public:
    explicit CTNColorToolButton(QWidget* parent = nullptr);

    // Builds the pop-up once and opens it; later calls do nothing.
    void initColorMenu();
    // Paints the swatch and, when the colour is in the palette, chooses that entry.
    void setColor(const QColor& color);
    // Clicks the entry of exactly that name ("#RRGGBB" in upper case); without one no entry stays
    // marked and nothing is announced.
    void selectColorByName(const QString& name);
    const QColor& color() const { return m_color; }

signals:
    void signalColorChange(QColor color);

public slots:
    void on_clicked();
    void on_colorSelected(QColor color);
    void on_btnClicked(QAbstractButton* btn);

private:
    void paintSwatch();
    void markEntries(const std::function<bool(const QString& name)>& marked);

    QColor m_color;
    QLabel* m_swatch = nullptr;
    bool m_paletteBuilt = false;
    QWidgetAction* m_action = nullptr;
    CTNMenu* m_menu = nullptr;
    QWidget* m_container = nullptr;
    QGridLayout* m_grid = nullptr;
    QButtonGroup* m_group = nullptr;
    QToolButton* m_moreButton = nullptr;
    QMap<QAbstractButton*, QString> m_entryColors;
};
