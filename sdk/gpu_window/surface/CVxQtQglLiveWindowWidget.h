#pragma once

#include "CVxLiveWindowFrameDrawer.h"

#include <QOpenGLFunctions>
#include <QOpenGLWidget>

#include <memory>

class IVxLiveWindowWidget;

// The live window's surface as a QOpenGLWidget child of the live widget, which Qt composes with the
// widget's other children (the overlay above it).
//
// Threads: GUI thread only.
class CVxQtQglLiveWindowWidget : public QOpenGLWidget, protected QOpenGLFunctions {
public:
    CVxQtQglLiveWindowWidget(IVxLiveWindowWidget* liveWidget, QWidget* parent);
    ~CVxQtQglLiveWindowWidget() override;

    // A drawer of another mode goes; the next paint makes the right one.
    void keepDrawerOnlyInMode(int mode);

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    IVxLiveWindowWidget* const m_liveWidget;
    std::unique_ptr<CVxLiveWindowFrameDrawer> m_drawer;
};
