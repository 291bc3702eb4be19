/*
 * Draws a GPU frame and, above it, an overlay picture as textured four-vertex strips in the
 * current OpenGL context. The shader program and vertex buffer are made at the first draw that
 * needs them and then kept. A paint goes from VxPaintLiveWindowFrame to drawFrame, which clears
 * the surface, so drawOverlay has to come after it. The viewport is not set here and stays as the
 * caller left it.
 */
#include "CVxLiveWindowFrameDrawer.h"

#include "CQelContext.h"
#include "CQelOglTexture.h"
#include "IVxVideoFrame.h"
#include "SVxLiveWindowState.h"
#include "VxLiveWindowQuad.h"
#include "VxQelTextureOrientation.h"

#include <QDebug>
#include <QMatrix4x4>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>

namespace {

// Four vertices of x, y, s and t as floats: 4 * 4 * 4 = 64 bytes.
constexpr int kVertexBytes = 4 * 4 * int(sizeof(float));

const char kVertexShader[] = R"(
attribute highp vec2 posAttr;
attribute highp vec2 texCoordAttr;
uniform highp mat4 mvpMatrix;
varying highp vec2 texCoord;
void main()
{
    texCoord = texCoordAttr;
    gl_Position = mvpMatrix * vec4(posAttr, 0.0, 1.0);
}
)";

// Setting alpha to 1 without touching the colour equals laying a premultiplied picture over black;
// the overlay needs its alpha for blending and passes 0.
const char kPlainFragmentShader[] = R"(
varying highp vec2 texCoord;
uniform sampler2D sampler;
uniform int compositeWithBlack;
void main()
{
    highp vec4 color = texture2D(sampler, texCoord);
    if (compositeWithBlack != 0)
        color.a = 1.0;
    gl_FragColor = color;
}
)";

// A sample of 1.0 comes out as 1.25 and one of 0.5 as about 0.24, since 0.5 to the power 2.4 is
// 0.19.
const char kLinearizingFragmentShader[] = R"(
varying highp vec2 texCoord;
uniform sampler2D sampler;
uniform int compositeWithBlack;
void main()
{
    highp vec4 color = texture2D(sampler, texCoord);
    color.rgb = 1.25 * pow(color.rgb, vec3(2.4));
    if (compositeWithBlack != 0)
        color.a = 1.0;
    gl_FragColor = color;
}
)";

// The curve is divided by its value at 10, so linear 10 lands on 1. A sample of 1.0 gives 0.221 /
// 0.706 = 0.31, which the 1 / 2.4 power turns into about 0.62. The u and v weights each sum to
// zero, so greys keep their level while the factor 1.25 strengthens colours. There is no
// compositeWithBlack here, so its location is -1 and alpha passes through.
const char kToneMappingFragmentShader[] = R"(
varying highp vec2 texCoord;
uniform sampler2D sampler;
highp vec3 hable(highp vec3 x)
{
    return (x * (0.15 * x + 0.05) + 0.004) / (x * (0.15 * x + 0.5) + 0.06) - 0.02 / 0.3;
}
void main()
{
    highp vec4 color = texture2D(sampler, texCoord);
    highp vec3 linear = pow(color.rgb, vec3(2.4));
    highp vec3 mapped = hable(linear) / hable(vec3(10.0));
    highp vec3 rgb = clamp(pow(mapped, vec3(1.0 / 2.4)), 0.0, 1.0);
    highp float y = dot(rgb, vec3(0.2126, 0.7152, 0.0722));
    highp float u = 1.25 * dot(rgb, vec3(-0.09991, -0.33609, 0.436));
    highp float v = 1.25 * dot(rgb, vec3(0.615, -0.55861, -0.05639));
    gl_FragColor = vec4(y + 1.28033 * v, y - 0.21482 * u - 0.38059 * v, y + 2.12798 * u, color.a);
}
)";

const char* fragmentShaderFor(int mode)
{
    switch (mode) {
    case CVxLiveWindowFrameDrawer::ModeLinearizing:
        return kLinearizingFragmentShader;
    case CVxLiveWindowFrameDrawer::ModeToneMapping:
        return kToneMappingFragmentShader;
    default:
        return kPlainFragmentShader;
    }
}

QOpenGLFunctions* currentFunctions()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        qWarning("OpenGL context is not available!");
    return context ? context->functions() : nullptr;
}

SVxLiveWindowFrameShape frameShape(IVxVideoFrame* frame, CQelTexture* texture)
{
    SVxImagePosition position {};
    frame->GetImagePosition(&position);
    SVxLiveWindowFrameShape shape;
    shape.width = float(position.width);
    shape.height = float(position.height);
    frame->GetPixelAspectRatio(&shape.pixelAspectRatio);
    shape.displayRotation = frame->GetDisplayRotation();
    shape.upsideDown = QelTextureIsUpsideDown(texture);
    return shape;
}

// Sampled with linear filters and clamped edges; the parameters go through the texture so that
// its own context's record of them stays true.
void bindFrameTexture(QOpenGLFunctions* gl, CQelTexture* texture)
{
    gl->glActiveTexture(GL_TEXTURE0);
    auto* oglTexture = static_cast<CQelOglTexture*>(texture);
    gl->glBindTexture(oglTexture->GetTarget(), QelTextureGLName(texture));
    oglTexture->ApplySampler({ GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, GL_NEVER });
}

// Guards the casts to CQelOglTexture: a null texture, one without a context or one of another
// device type is refused.
bool isOpenGLTexture(CQelTexture* texture)
{
    CQelContext* owner = texture ? texture->GetContext() : nullptr;
    return owner && owner->GetDeviceType() == QelDeviceOpenGL;
}

} // namespace

CVxLiveWindowFrameDrawer::CVxLiveWindowFrameDrawer(int mode)
    : m_mode(mode)
{
}

CVxLiveWindowFrameDrawer::~CVxLiveWindowFrameDrawer()
{
    if (!QOpenGLContext::currentContext())
        qWarning("No OpenGL context!");
    if (m_vertexBuffer)
        m_vertexBuffer->destroy();
}

bool CVxLiveWindowFrameDrawer::drawFrame(IVxVideoFrame* frame, const QColor& background, const QSizeF& viewSize,
    int fillMode, float imageScale, const CVxPointF& imageTranslation)
{
    QOpenGLFunctions* gl = currentFunctions();
    if (!gl)
        return false;
    const float alpha = float(background.alphaF());
    gl->glClearColor(
        float(background.redF()) * alpha, float(background.greenF()) * alpha, float(background.blueF()) * alpha, alpha);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    // Checked after the clear, so a missing, CPU-side or non-OpenGL frame still leaves the bare
    // background, though the answer is false.
    CQelTexture* texture = frame && frame->GetMemoryLocation() == VxMemoryLocationGpu ? frame->GetTexture() : nullptr;
    if (!isOpenGLTexture(texture) || !ensureProgram())
        return false;

    m_program->bind();
    const float width = float(viewSize.width());
    const float height = float(viewSize.height());
    QMatrix4x4 projection;
    // Puts the origin in the middle with y upwards: a 200 by 100 view spans -100 to 100 and -50 to
    // 50, the units the quad's positions are in.
    projection.ortho(-width / 2, width / 2, -height / 2, height / 2, -1, 1);
    m_program->setUniformValue(m_matrixLocation, projection);
    if (m_compositeLocation >= 0)
        m_program->setUniformValue(m_compositeLocation, 1);
    bindFrameTexture(gl, texture);

    const SVxLiveWindowQuad quad
        = VxLiveWindowFrameQuad(frameShape(frame, texture), width, height, fillMode, imageScale, imageTranslation);
    float vertices[16];
    for (int i = 0; i < 4; ++i) {
        vertices[i * 4 + 0] = quad.positions[i].x;
        vertices[i * 4 + 1] = quad.positions[i].y;
        vertices[i * 4 + 2] = quad.texCoords[i].x;
        vertices[i * 4 + 3] = quad.texCoords[i].y;
    }
    drawStrip(vertices);
    gl->glBindTexture(static_cast<CQelOglTexture*>(texture)->GetTarget(), 0);
    return true;
}

void CVxLiveWindowFrameDrawer::drawOverlay(unsigned texture, const QSize& imageSize, const QSize& pixelSize)
{
    QOpenGLFunctions* gl = currentFunctions();
    if (!gl || !ensureProgram())
        return;
    m_program->bind();
    m_program->setUniformValue(m_matrixLocation, QMatrix4x4());
    if (m_compositeLocation >= 0)
        m_program->setUniformValue(m_compositeLocation, 0);
    // Only the used corner is sampled: 1000 pixels in a picture 1024 wide give s = 0.977. The
    // image size must not be zero in either direction.
    const float s = float(pixelSize.width()) / float(imageSize.width());
    const float t = float(pixelSize.height()) / float(imageSize.height());
    // Clip-space corners for the identity matrix, in strip order top left, bottom left, top right,
    // bottom right. The picture's first row has t = 0, so it goes with y = 1.
    const float vertices[16] = { -1, 1, 0, 0, -1, -1, 0, t, 1, 1, s, 0, 1, -1, s, t };
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    gl->glEnable(GL_BLEND);
    gl->glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    // The picture's colours are already multiplied by alpha; a source factor of alpha would darken
    // soft edges.
    gl->glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    drawStrip(vertices);
    gl->glDisable(GL_BLEND);
    gl->glBindTexture(GL_TEXTURE_2D, 0);
}

// Keeps the program only after a successful link: a failure leaves m_program null, so the caller
// draws nothing more and the next draw tries again.
bool CVxLiveWindowFrameDrawer::ensureProgram()
{
    if (m_program)
        return true;
    auto program = std::make_unique<QOpenGLShaderProgram>();
    if (!program->addCacheableShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader)
        || !program->addCacheableShaderFromSourceCode(QOpenGLShader::Fragment, fragmentShaderFor(m_mode))
        || !program->link()) {
        qDebug() << program->log();
        return false;
    }
    m_positionLocation = program->attributeLocation("posAttr");
    m_texCoordLocation = program->attributeLocation("texCoordAttr");
    m_matrixLocation = program->uniformLocation("mvpMatrix");
    m_compositeLocation = program->uniformLocation("compositeWithBlack");
    program->bind();
    program->setUniformValue("sampler", 0);
    m_program = std::move(program);
    return true;
}

void CVxLiveWindowFrameDrawer::ensureVertexBuffer()
{
    if (m_vertexBuffer)
        return;
    m_vertexBuffer = std::make_unique<QOpenGLBuffer>(QOpenGLBuffer::VertexBuffer);
    m_vertexBuffer->setUsagePattern(QOpenGLBuffer::StreamDraw);
    m_vertexBuffer->create();
    m_vertexBuffer->bind();
    m_vertexBuffer->allocate(kVertexBytes);
}

// Relies on the caller having bound m_program and checked the context. The buffer is rewritten
// whole each time. One vertex takes 16 bytes, with the position at offset 0 and the texture
// coordinates at offset 8.
void CVxLiveWindowFrameDrawer::drawStrip(const float* vertices)
{
    ensureVertexBuffer();
    m_vertexBuffer->bind();
    m_vertexBuffer->write(0, vertices, kVertexBytes);
    const int stride = 4 * int(sizeof(float));
    m_program->enableAttributeArray(m_positionLocation);
    m_program->enableAttributeArray(m_texCoordLocation);
    m_program->setAttributeBuffer(m_positionLocation, GL_FLOAT, 0, 2, stride);
    m_program->setAttributeBuffer(m_texCoordLocation, GL_FLOAT, 2 * int(sizeof(float)), 2, stride);
    QOpenGLContext::currentContext()->functions()->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    m_program->disableAttributeArray(m_positionLocation);
    m_program->disableAttributeArray(m_texCoordLocation);
    m_vertexBuffer->release();
}

// Never answers ModeLinearizing: a surface that needs it has to choose it itself.
int VxDrawerModeForDisplayMode(int displayMode)
{
    return displayMode == SVxLiveWindowState::DisplayModeToneMappingSDR ? CVxLiveWindowFrameDrawer::ModeToneMapping
                                                                        : CVxLiveWindowFrameDrawer::ModePlain;
}

void VxPaintLiveWindowFrame(
    std::unique_ptr<CVxLiveWindowFrameDrawer>& drawer, SVxLiveWindowState& state, const QSizeF& viewSize)
{
    // The mode is read only when a drawer is made; after a change of display mode an old drawer
    // would keep its shader until it is dropped.
    if (!drawer)
        drawer = std::make_unique<CVxLiveWindowFrameDrawer>(VxDrawerModeForDisplayMode(state.displayMode));
    // A failed draw leaves the painted flag as it was; the OpenGL surface's endFrameUse skips its
    // fence while the flag is false.
    if (drawer->drawFrame(state.frame.get(), state.backgroundColor, viewSize, state.fillMode, state.imageScale,
            state.imageTranslation))
        state.painted = true;
}
