#pragma once

#include "CVxPointF.h"

#include <QColor>
#include <QSizeF>

#include <memory>

class IVxVideoFrame;
class QOpenGLBuffer;
class QOpenGLShaderProgram;
struct SVxLiveWindowState;

// Draws a frame's texture over an OpenGL surface as the widget's fill mode places it, and the
// overlay widget's picture above it. One drawer per surface, used with that surface's context
// current; the texture belongs to an engine context of the same share group and is only sampled.
//
// Threads: GUI thread only.
class CVxLiveWindowFrameDrawer {
public:
    enum EMode : int {
        ModePlain = 0,
        // Linear light times 1.25, for the HDR surface's scRGB output.
        ModeLinearizing = 1,
        ModeToneMapping = 2,
    };

    explicit CVxLiveWindowFrameDrawer(int mode);
    // Needs the drawer's context current; without one "No OpenGL context!" is printed and the GL
    // objects are dropped all the same.
    ~CVxLiveWindowFrameDrawer();

    CVxLiveWindowFrameDrawer(const CVxLiveWindowFrameDrawer&) = delete;
    CVxLiveWindowFrameDrawer& operator=(const CVxLiveWindowFrameDrawer&) = delete;

    int mode() const { return m_mode; }

    // Clears to the premultiplied background, then draws the frame; false when there is no current
    // context ("OpenGL context is not available!"), no frame or no program.
    bool drawFrame(IVxVideoFrame* frame, const QColor& background, const QSizeF& viewSize, int fillMode,
        float imageScale, const CVxPointF& imageTranslation);
    // Blends the top-left pixel size of the texture of the image size over the whole surface.
    void drawOverlay(unsigned texture, const QSize& imageSize, const QSize& pixelSize);

private:
    bool ensureProgram();
    void ensureVertexBuffer();
    void drawStrip(const float* vertices);

    const int m_mode;
    std::unique_ptr<QOpenGLShaderProgram> m_program;
    int m_positionLocation = -1;
    int m_texCoordLocation = -1;
    int m_matrixLocation = -1;
    int m_compositeLocation = -1;
    std::unique_ptr<QOpenGLBuffer> m_vertexBuffer;
};

// The drawer's mode for a display mode: tone mapping for 2, plain otherwise.
int VxDrawerModeForDisplayMode(int displayMode);

// One paint of a surface: makes the drawer when it is missing, draws the widget's frame at the view
// size and marks the widget painted after a successful draw.
void VxPaintLiveWindowFrame(
    std::unique_ptr<CVxLiveWindowFrameDrawer>& drawer, SVxLiveWindowState& state, const QSizeF& viewSize);
