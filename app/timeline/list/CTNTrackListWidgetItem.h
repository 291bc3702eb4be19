#pragma once

#include <QListWidgetItem>
#include <QPointer>

class CTNTrackWidget;

// One row of the track list: the kind of the row its widget shows, and the height of that kind.
class CTNTrackListWidgetItem : public QListWidgetItem {
public:
    explicit CTNTrackListWidgetItem(int trackType);

    int getTrackType() const { return m_trackType; }
    // The row's widget, kept here too: the view's own lookup of an item's widget is slow for the
    // gestures, which ask at every mouse move.
    CTNTrackWidget* trackWidget() const { return m_trackWidget.data(); }
    void setTrackWidget(CTNTrackWidget* widget) { m_trackWidget = widget; }
    // The row height of a kind; 0 for a kind that has none.
    static int rowHeight(int trackType);

private:
    int m_trackType;
    QPointer<CTNTrackWidget> m_trackWidget;
};
