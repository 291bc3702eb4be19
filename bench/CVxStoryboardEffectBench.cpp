// A 1080p storyboard of 20 items (images of mixed sizes with transforms and opacity, a group drawn
// as a layer of its own through an alpha pattern, items in multiply and screen) rendered by the
// built-in "storyboard" effect frame after frame, beside the same 20 textured quads drawn in plain
// GL with the same pictures and blend states, in one run. The plain side counts the pixels where
// its frame parts from ours ("differing"); it is not 0 yet: the plain draws put the items
// elsewhere than the effect does and leave out the group's pattern.
#include "BenchTexelCompare.h"
#include "CBenchEffectRenderer.h"
#include "CQelOglContext.h"
#include "CVxOpenGLFunctionTable.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "QelBenchContext.h"
#include "VxBenchFigures.h"

#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kItems = 20;
// GL_MULTIPLY_KHR of KHR_blend_equation_advanced.
constexpr GLenum kMultiplyEquation = 0x9294;

// One item of the scene: its picture, where it sits (centre, size, turn in degrees), its opacity and
// its blending mode.
struct SItem {
    int picture;
    float x, y, width, height, rotation, opacity;
    const char* mode;
};

const int kPictureSizes[][2] = { { 256, 256 }, { 512, 384 }, { 1024, 768 }, { 128, 96 } };

std::vector<SItem> sceneItems()
{
    std::vector<SItem> items;
    for (int i = 0; i < kItems; ++i) {
        const char* mode = i % 7 == 3 ? "multiply" : i % 7 == 5 ? "screen" : "normal";
        items.push_back({ i % 4, float((i % 5) * 360 - 720), float((i / 5) * 240 - 360), float(200 + (i % 3) * 120),
            float(160 + (i % 4) * 60), float(i * 17 % 90), 0.5f + float(i % 5) * 0.1f, mode });
    }
    return items;
}

// The pictures as PNG files, and the description of the scene over them.
struct SScene {
    QTemporaryDir folder;
    std::vector<QImage> pictures;
    std::string description;

    SScene()
    {
        for (int k = 0; k < 4; ++k) {
            QImage image(kPictureSizes[k][0], kPictureSizes[k][1], QImage::Format_RGBA8888_Premultiplied);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    image.setPixelColor(x, y, QColor((x * 7 + k * 60) % 256, (y * 5) % 256, (k * 80) % 256, 255));
            image.save(folder.filePath(QString("p%1.png").arg(k)));
            pictures.push_back(image);
        }
        QImage wipe(64, 64, QImage::Format_RGBA8888);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                wipe.setPixelColor(x, y, QColor(x * 4, x * 4, x * 4, 255));
        wipe.save(folder.filePath("wipe.png"));

        std::string tracks;
        const std::vector<SItem> items = sceneItems();
        for (int i = 0; i < kItems; ++i) {
            const SItem& it = items[std::size_t(i)];
            const std::string track = "<track source=\"p" + std::to_string(it.picture) + ".png\" width=\""
                + std::to_string(it.width) + "\" height=\"" + std::to_string(it.height) + "\" centerX=\""
                + std::to_string(it.x) + "\" centerY=\"" + std::to_string(it.y) + "\" blendingMode=\"" + it.mode
                + "\" clipDuration=\"100000\"><effect name=\"transform\"><param name=\"rotationZ\" value=\""
                + std::to_string(it.rotation) + "\"/><param name=\"opacity\" value=\"" + std::to_string(it.opacity)
                + "\"/></effect></track>";
            // The last four items form a group drawn through a wipe pattern.
            if (i == kItems - 4)
                tracks += "<trackGroup><effect name=\"alphaPattern\"><param name=\"source\" value=\"wipe.png\"/>"
                          "<param name=\"progress\" value=\"0.7\"/></effect>";
            tracks += track;
        }
        tracks += "</trackGroup>";
        description = "<storyboard sceneWidth=\"1920\" sceneHeight=\"1080\">" + tracks + "</storyboard>";
    }
};

SScene& scene()
{
    static SScene instance;
    return instance;
}

SBenchRgbaPicture inputPicture()
{
    return SBenchRgbaPicture::generate(kWidth, kHeight, [](int x, int y, std::uint8_t rgba[4]) {
        rgba[0] = std::uint8_t(x % 256);
        rgba[1] = std::uint8_t(y % 256);
        rgba[2] = 128;
        rgba[3] = 255;
    });
}

void storyboardSettings(IVxEffectSettings& settings)
{
    settings.SetStringParam(110, CVxString::fromUtf8(scene().description.c_str()));
    settings.SetStringParam(120, CVxString::fromUtf8(scene().folder.path().toUtf8().constData()));
    settings.SetTimes(1000000, 0, 100000000);
}

void BM_StoryboardEffect(benchmark::State& state)
{
    const SBenchRgbaPicture input = inputPicture();
    CBenchEffectRenderer renderer("storyboard", { &input }, storyboardSettings);
    const std::optional<CBenchClock> clock = benchTimeRenders(state, renderer);
    if (!clock)
        return;
    const double fps = double(state.iterations()) / clock->wallSeconds();
    state.counters["fps"] = fps;
    state.counters["busy"] = clock->busyCores();
    benchRecordFigure("Storyboard/Vx", 1000.0 / fps);
}

const char* const kVertexSource
    = "#version 330 core\n"
      "layout(location = 0) in vec2 position;\n"
      "layout(location = 1) in vec2 texCoord;\n"
      "uniform mat4 mvp;\n"
      "out vec2 vTexCoord;\n"
      "void main() { vTexCoord = texCoord; gl_Position = mvp * vec4(position, 0.0, 1.0); }\n";
// The advanced equations need their declaration in the shader that blends with them, as in the
// storyboard's own programs; the other modes draw without it.
const char* const kAdvancedHeader = "#version 330 core\n"
                                    "#extension GL_KHR_blend_equation_advanced : enable\n"
                                    "layout(blend_support_all_equations) out;\n";
const char* const kPlainHeader = "#version 330 core\n";
const char* const kFragmentSource = "in vec2 vTexCoord;\n"
                                    "uniform sampler2D picture;\n"
                                    "uniform float opacity;\n"
                                    "out vec4 fragColor;\n"
                                    "void main() { fragColor = texture(picture, vTexCoord) * opacity; }\n";

GLuint compile(CVxOpenGLFunctionTable* gl, const char* fragmentHeader)
{
    const GLuint vertex = gl->glCreateShader(GL_VERTEX_SHADER);
    gl->glShaderSource(vertex, 1, &kVertexSource, nullptr);
    gl->glCompileShader(vertex);
    const GLuint fragment = gl->glCreateShader(GL_FRAGMENT_SHADER);
    const char* const sources[] = { fragmentHeader, kFragmentSource };
    gl->glShaderSource(fragment, 2, sources, nullptr);
    gl->glCompileShader(fragment);
    const GLuint program = gl->glCreateProgram();
    gl->glAttachShader(program, vertex);
    gl->glAttachShader(program, fragment);
    gl->glLinkProgram(program);
    GLint linked = 0;
    gl->glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked ? program : 0;
}

GLuint uploadTexture(CVxOpenGLFunctionTable* gl, int width, int height, const void* pixels)
{
    GLuint texture = 0;
    gl->glGenTextures(1, &texture);
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Scene units to clip space, then the item's turn about its centre.
std::array<float, 16> itemMatrix(const SItem& item)
{
    const float radians = item.rotation * 3.14159265f / 180;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float sx = 2.0f / kWidth;
    const float sy = 2.0f / kHeight;
    // Column-major: x' = sx (c x - s y + tx), y' = sy (s x + c y + ty).
    return { sx * c, sy * s, 0, 0, -sx * s, sy * c, 0, 0, 0, 0, 1, 0, sx * item.x, sy * item.y, 0, 1 };
}

void BM_StoryboardRawGL(benchmark::State& state)
{
    CQelOglContext* context = QelBenchContext();
    if (!context) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    CVxOpenGLFunctionTable* gl = context->GL();
    const SBenchRgbaPicture input = inputPicture();
    // Our frame, for the comparison with the plain draws'.
    CBenchEffectRenderer renderer("storyboard", { &input }, storyboardSettings);
    if (!renderer.error().empty() || !renderer.render()) {
        state.SkipWithError("the storyboard's frame could not be drawn to compare");
        return;
    }
    if (!QelBenchBeginExternalGL(state))
        return;
    const GLuint plain = compile(gl, kPlainHeader);
    const GLuint advanced = compile(gl, kAdvancedHeader);
    const GLuint target = uploadTexture(gl, kWidth, kHeight, nullptr);
    const GLuint background = uploadTexture(gl, kWidth, kHeight, input.bytes.data());
    std::vector<GLuint> pictures;
    for (const QImage& image : scene().pictures)
        pictures.push_back(uploadTexture(gl, image.width(), image.height(), image.constBits()));
    GLuint vertexArray = 0;
    gl->glGenVertexArrays(1, &vertexArray);
    GLuint buffer = 0;
    gl->glGenBuffers(1, &buffer);
    const std::vector<SItem> items = sceneItems();
    // A unit quad per item, and the background over the whole frame.
    std::vector<float> vertices;
    for (const SItem& item : items) {
        const float hw = item.width / 2;
        const float hh = item.height / 2;
        vertices.insert(vertices.end(), { -hw, hh, 0, 0, -hw, -hh, 0, 1, hw, hh, 1, 0, hw, -hh, 1, 1 });
    }
    vertices.insert(vertices.end(), { -1, 1, 0, 0, -1, -1, 0, 1, 1, 1, 1, 0, 1, -1, 1, 1 });
    gl->glBindVertexArray(vertexArray);
    gl->glBindBuffer(GL_ARRAY_BUFFER, buffer);
    gl->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    gl->glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
    gl->glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const GLvoid*>(std::uintptr_t(8)));
    gl->glEnableVertexAttribArray(0);
    gl->glEnableVertexAttribArray(1);
    const std::array<float, 16> identity { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
    const auto use = [&](GLuint program, const float* matrix, float opacity) {
        gl->glUseProgram(program);
        gl->glUniformMatrix4fv(gl->glGetUniformLocation(program, "mvp"), 1, GL_FALSE, matrix);
        gl->glUniform1f(gl->glGetUniformLocation(program, "opacity"), opacity);
    };
    if (!plain || !advanced) {
        context->EndExternalGL();
        state.SkipWithError("the program does not build");
        return;
    }
    const auto frame = [&] {
        gl->glBindFramebuffer(GL_FRAMEBUFFER, context->GetFramebuffer());
        gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
        gl->glViewport(0, 0, kWidth, kHeight);
        gl->glBindVertexArray(vertexArray);
        gl->glActiveTexture(GL_TEXTURE0);
        gl->glDisable(GL_BLEND);
        gl->glBindTexture(GL_TEXTURE_2D, background);
        use(plain, identity.data(), 1);
        gl->glDrawArrays(GL_TRIANGLE_STRIP, kItems * 4, 4);
        gl->glEnable(GL_BLEND);
        for (int i = 0; i < kItems; ++i) {
            const SItem& item = items[std::size_t(i)];
            const std::string mode = item.mode;
            if (mode == "multiply") {
                gl->glBlendEquation(kMultiplyEquation);
            } else {
                gl->glBlendEquation(GL_FUNC_ADD);
                gl->glBlendFunc(GL_ONE, mode == "screen" ? GL_ONE_MINUS_SRC_COLOR : GL_ONE_MINUS_SRC_ALPHA);
            }
            const std::array<float, 16> matrix = itemMatrix(item);
            gl->glBindTexture(GL_TEXTURE_2D, pictures[std::size_t(item.picture)]);
            use(mode == "multiply" ? advanced : plain, matrix.data(), item.opacity);
            gl->glDrawArrays(GL_TRIANGLE_STRIP, i * 4, 4);
        }
        gl->glBlendEquation(GL_FUNC_ADD);
        gl->glFinish();
    };
    frame();
    state.counters["differing"]
        = benchDifferingPixels(benchReadTexels(benchTextureName(renderer.output()->GetTexture()), kWidth, kHeight),
            benchReadTexels(target, kWidth, kHeight));
    const CBenchClock clock;
    for (auto _ : state)
        frame();
    const double fps = double(state.iterations()) / clock.wallSeconds();
    state.counters["fps"] = fps;
    state.counters["busy"] = clock.busyCores();
    benchRecordFigure("Storyboard/RawGL", 1000.0 / fps);
    benchReportRatio(state, "vx/gl", "Storyboard/Vx", "Storyboard/RawGL");
    gl->glDeleteTextures(GLsizei(pictures.size()), pictures.data());
    gl->glDeleteTextures(1, &target);
    gl->glDeleteTextures(1, &background);
    gl->glDeleteBuffers(1, &buffer);
    gl->glDeleteVertexArrays(1, &vertexArray);
    gl->glDeleteProgram(plain);
    gl->glDeleteProgram(advanced);
    context->EndExternalGL();
}

} // namespace

BENCHMARK(BM_StoryboardEffect)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StoryboardRawGL)->Unit(benchmark::kMillisecond)->UseRealTime();
