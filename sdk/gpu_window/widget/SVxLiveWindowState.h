#pragma once

#include "CVxLightUnknown.h"
#include "CVxLiveWindowGeometry.h"
#include "CVxPointF.h"
#include "IVxVideoFrame.h"

#include <QColor>

// What a live window widget keeps that its surfaces read when they paint: the widget's
// presentation properties, the frame it shows and the geometry of the picture in it. The widget
// owns the record and changes it through its setters; the surfaces set the painted flag after a
// successful draw and may turn display mode 1 into 2 where the display has no HDR.
//
// Threads: GUI thread only.
struct SVxLiveWindowState {
    enum EDisplayMode : int {
        DisplayModeSDR = 0,
        DisplayModeDependDevice = 1,
        DisplayModeToneMappingSDR = 2,
    };

    int fillMode = CVxLiveWindowGeometry::FillModePreserveAspectCrop;
    float imageScale = 1;
    // View pixels, y down.
    CVxPointF imageTranslation;
    QColor backgroundColor = Qt::black;
    int displayMode = DisplayModeSDR;
    // May be null.
    CVxComPtr<IVxVideoFrame> frame;
    bool painted = false;
    CVxLiveWindowGeometry geometry;
};
