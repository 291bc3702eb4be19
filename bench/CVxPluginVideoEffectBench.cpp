// "plugin video fx" rendering the test plug-in's invert into a 1920 x 1080 RGBA8 frame, beside the
// same invert pass (the plug-in's own shader) drawn with plain GL calls on the same back end, both
// timed until the GPU is done:
//   PluginVideoFx/Invert/Vx     the plug-in through the effect, its pins and the foreign-GL scope;
//   PluginVideoFx/Invert/RawGL  one program, one framebuffer, one triangle; "differing" counts the
//                               pixels of its frame that are not ours.
// Run pinned to two cores with llvmpipe on two threads, for example
//   taskset -c 4,5 env LP_NUM_THREADS=2 build/bench/bench/tarnelo_bench --benchmark_filter=PluginVideoFx
#include "BenchTexelCompare.h"
#include "CBenchEffectRenderer.h"
#include "CPluxHost.h"
#include "CVxOpenGLFunctionTable.h"
#include "CVxStringList.h"
#include "IVxEffectContext.h"
#include "IVxEffectSettings.h"
#include "IVxPluginVideoEffectContext.h"
#include "IVxVideoFrame.h"
#include "QelBenchContext.h"
#include "SBenchRgbaPicture.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kPluginBenchWidth = 1920;
constexpr int kPluginBenchHeight = 1080;

const SBenchRgbaPicture& pluginBenchPicture()
{
    static const SBenchRgbaPicture picture
        = SBenchRgbaPicture::generate(kPluginBenchWidth, kPluginBenchHeight, [](int x, int y, std::uint8_t rgba[4]) {
              rgba[0] = std::uint8_t(x * 255 / kPluginBenchWidth);
              rgba[1] = std::uint8_t(y * 255 / kPluginBenchHeight);
              rgba[2] = std::uint8_t((x ^ y) & 0xFF);
              rgba[3] = 255;
          });
    return picture;
}

// The plug-in asks for nothing the bench must answer.
class CPluginBenchCallback : public CPluxVideoEffectInstanceCallback {
public:
    bool GetParamValue(const char*, double, void* const*) override { return false; }
};

// The process's host with the test plug-in loaded.
CPluxHost* pluginBenchHost()
{
    static CVxRefPtr<CPluxHost> own;
    if (!CPluxHost::instance())
        own.reset(new CPluxHost);
    CPluxHost* host = CPluxHost::instance();
    CVxStringList paths;
    paths.push_back(CVxString::fromUtf8(TARNELO_BENCH_PLUX_PLUGIN));
    host->loadPlugins(paths);
    return host;
}

// The test plug-in's invert through "plugin video fx" over the bench picture, its instance set in
// the effect's context; error() says what could not be made.
class CPluginInvertUse {
public:
    CPluginInvertUse()
        : m_renderer("plugin video fx", { &pluginBenchPicture() },
            [](IVxEffectSettings& settings) { settings.SetTimes(40000, 0, 4000000); })
    {
        CPluxHost* host = pluginBenchHost();
        SPluxPluginEntry* plugin = host->findPlugin(CVxByteArray("com.test.filter"));
        if (!plugin) {
            m_error = "the test plug-in did not load";
            return;
        }
        m_instance = host->createEffectInstance(plugin, kPluxRenderContextOpenGL, m_callback.get());
        CVxComPtr<IVxPluginVideoEffectContext> pluginContext;
        if (!m_renderer.error().empty() || !m_instance || !m_renderer.effectContext()
            || m_renderer.effectContext()->QueryInterface(
                   IID_IVxPluginVideoEffectContext, reinterpret_cast<void**>(&pluginContext))
                != VxResultSuccess) {
            m_error = m_renderer.error().empty() ? "no plug-in instance in the context" : m_renderer.error();
            return;
        }
        pluginContext->SetEffectInstance(m_instance.get());
    }
    ~CPluginInvertUse()
    {
        if (m_error.empty())
            m_renderer.effectContext()->Cleanup(nullptr, nullptr, nullptr);
    }

    const std::string& error() const { return m_error; }
    CBenchEffectRenderer& renderer() { return m_renderer; }

private:
    CBenchEffectRenderer m_renderer;
    CVxRefPtr<CPluginBenchCallback> m_callback { new CPluginBenchCallback };
    CVxRefPtr<CPluxVideoEffectInstance> m_instance;
    std::string m_error;
};

void BM_PluginVideoFxInvert(benchmark::State& state)
{
    CPluginInvertUse use;
    if (!use.error().empty()) {
        state.SkipWithError(use.error().c_str());
        return;
    }
    benchTimeRenders(state, use.renderer());
}

const char* const kPluginBenchVertex
    = "#version 330 core\n"
      "void main() {\n"
      "    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);\n"
      "    gl_Position = vec4(p, 0.0, 1.0);\n"
      "}\n";
// The plug-in's own program, whose invert and transition arms both stay in the shader.
const char* const kPluginBenchFragment = "#version 330 core\n"
                                         "uniform sampler2D from;\n"
                                         "uniform sampler2D to;\n"
                                         "uniform float progress;\n"
                                         "uniform int invert;\n"
                                         "out vec4 color;\n"
                                         "void main() {\n"
                                         "    ivec2 p = ivec2(gl_FragCoord.xy);\n"
                                         "    vec4 a = texelFetch(from, p, 0);\n"
                                         "    color = invert == 1 ? vec4(1.0 - a.rgb, a.a)\n"
                                         "                        : mix(a, texelFetch(to, p, 0), progress);\n"
                                         "}\n";

void BM_PluginVideoFxInvertRawGL(benchmark::State& state)
{
    CQelOglContext* context = QelBenchContext();
    if (!context) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    // Our frame, for the comparison with the plain pass's.
    CPluginInvertUse use;
    if (!use.error().empty() || !use.renderer().render()) {
        state.SkipWithError("the plug-in's frame could not be drawn to compare");
        return;
    }
    if (!QelBenchBeginExternalGL(state))
        return;
    CVxOpenGLFunctionTable* gl = context->GL();
    const SBenchRgbaPicture& picture = pluginBenchPicture();
    GLuint textures[2] = {};
    gl->glGenTextures(2, textures);
    for (int i = 0; i < 2; ++i) {
        gl->glBindTexture(GL_TEXTURE_2D, textures[i]);
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPluginBenchWidth, kPluginBenchHeight, 0, GL_RGBA,
            GL_UNSIGNED_BYTE, i == 0 ? picture.bytes.data() : nullptr);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    }
    const auto compile = [gl](GLenum type, const char* source) {
        const GLuint shader = gl->glCreateShader(type);
        gl->glShaderSource(shader, 1, &source, nullptr);
        gl->glCompileShader(shader);
        return shader;
    };
    const GLuint program = gl->glCreateProgram();
    const GLuint vertex = compile(GL_VERTEX_SHADER, kPluginBenchVertex);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kPluginBenchFragment);
    gl->glAttachShader(program, vertex);
    gl->glAttachShader(program, fragment);
    gl->glLinkProgram(program);
    GLuint vertexArray = 0;
    GLuint framebuffer = 0;
    gl->glGenVertexArrays(1, &vertexArray);
    gl->glGenFramebuffers(1, &framebuffer);
    const auto draw = [&] {
        gl->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures[1], 0);
        gl->glViewport(0, 0, kPluginBenchWidth, kPluginBenchHeight);
        gl->glUseProgram(program);
        // Bound as the plug-in binds a filter's input: as both of its pictures.
        for (GLint unit = 0; unit < 2; ++unit) {
            gl->glActiveTexture(GLenum(GL_TEXTURE0 + unit));
            gl->glBindTexture(GL_TEXTURE_2D, textures[0]);
        }
        gl->glUniform1i(gl->glGetUniformLocation(program, "from"), 0);
        gl->glUniform1i(gl->glGetUniformLocation(program, "to"), 1);
        gl->glUniform1f(gl->glGetUniformLocation(program, "progress"), 0.0f);
        gl->glUniform1i(gl->glGetUniformLocation(program, "invert"), 1);
        gl->glBindVertexArray(vertexArray);
        gl->glDrawArrays(GL_TRIANGLES, 0, 3);
        gl->glFinish();
    };
    draw();
    state.counters["differing"] = benchDifferingPixels(
        benchReadTexels(benchTextureName(use.renderer().output()->GetTexture()), kPluginBenchWidth, kPluginBenchHeight),
        benchReadTexels(textures[1], kPluginBenchWidth, kPluginBenchHeight));
    for (auto _ : state)
        draw();
    gl->glDeleteFramebuffers(1, &framebuffer);
    gl->glDeleteVertexArrays(1, &vertexArray);
    gl->glDeleteProgram(program);
    gl->glDeleteShader(vertex);
    gl->glDeleteShader(fragment);
    gl->glDeleteTextures(2, textures);
    context->EndExternalGL();
}

} // namespace

BENCHMARK(BM_PluginVideoFxInvert)->Name("PluginVideoFx/Invert/Vx")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PluginVideoFxInvertRawGL)
    ->Name("PluginVideoFx/Invert/RawGL")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
