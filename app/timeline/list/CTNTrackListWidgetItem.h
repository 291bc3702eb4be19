#pragma once

#include <QListWidgetItem>

// One row of the track list: the kind of the row its widget shows, and the height of that kind.
class CTNTrackListWidgetItem : public QListWidgetItem {
public:
    explicit CTNTrackListWidgetItem(int trackType);

    int getTrackType() const { return m_trackType; }
    // The row height of a kind; 0 for a kind that has none.
    static int rowHeight(int trackType);

private:
    int m_trackType;
};
