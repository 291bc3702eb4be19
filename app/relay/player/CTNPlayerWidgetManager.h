#pragma once

#include <QObject>
#include <QString>

#include <memory>

// The relay between the preview monitor and the panels that do not know it: the ratio switch asks
// the timeline panel to load a ratio's timeline and the main window to keep a ratio's data; the
// overlay items tell the edit panels when a gesture on the picture starts and ends. One of the
// process, made on first use; the edit windows destroy it when they close, and the next use makes
// a fresh one, whose connections are made anew.
//
// Threads: GUI thread only, the instance getter included.
class CTNPlayerWidgetManager : public QObject {
    Q_OBJECT

public:
    static CTNPlayerWidgetManager* getInstance();
    static void destroyInstance();
    ~CTNPlayerWidgetManager() override;

signals:
    void signal_changeTimelineRatio(QString ratioStr);
    void signal_updateTimelineData(QString ratioStr, bool copyMainRatio);
    void signal_finishPickColor(QString colorName);
    void signal_graphicItemMousePress();
    void signal_graphicItemMouseRelease();
    void signal_maskItemMousePress();
    void signal_maskItemMouseRelease();

private:
    CTNPlayerWidgetManager() = default;

    static std::unique_ptr<CTNPlayerWidgetManager> s_instance;
};
