#pragma once

#include <QObject>

class CVxProjTimeline;

// Dumps of SDK objects to Qt's debug output, for finding out what the SDK holds. GUI thread.
class CTNSDKDataTest : public QObject {
    Q_OBJECT

public:
    // One record for the timeline, then one per video track with its clip count. Null is fine.
    static void debugSDKTimeLine(CVxProjTimeline* timeline);
};
