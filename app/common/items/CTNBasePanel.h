#pragma once

#include <QFrame>

// The base of the main window's panels (browser, clip edit, clip player, player): a frame named
// "base_panel" for the style sheet.
//
// Threads: GUI thread only.
class CTNBasePanel : public QFrame {
    Q_OBJECT

public:
    explicit CTNBasePanel(QWidget* parent = nullptr);
};
