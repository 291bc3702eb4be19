#pragma once

#include "CVxLightUnknown.h"
#include "SBenchRgbaPicture.h"
#include "VxBenchFigures.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CQelOglContext;
class IVxEffectContext;
class IVxEffectSettings;
class IVxVideoEffect;
class IVxVideoEffectResourceManager;
class IVxVideoFrame;
class IVxVideoFrameAllocator;

// One built-in video effect on the benchmarks' OpenGL back end (llvmpipe), as the video graph
// drives it: a resource manager with a GPU frame allocator, the inputs uploaded once from host
// pictures (centred, square pixels), and the output frame of the geometry and format the effect
// asks for within a 1920 x 1080 default. A render draws into that frame and waits for the GPU, so
// the uploads stay out of what a benchmark times. Lives on the benchmark thread.
class CBenchEffectRenderer {
public:
    CBenchEffectRenderer(const char* effect, const std::vector<const SBenchRgbaPicture*>& inputs,
        const std::function<void(IVxEffectSettings&)>& configure);
    ~CBenchEffectRenderer();
    CBenchEffectRenderer(const CBenchEffectRenderer&) = delete;
    CBenchEffectRenderer& operator=(const CBenchEffectRenderer&) = delete;

    // Empty when the effect and its frames were made; else what failed.
    const std::string& error() const { return m_error; }
    int outputWidth() const { return m_outputWidth; }
    int outputHeight() const { return m_outputHeight; }
    // The effect's context, for effects whose user puts state into it; null when none was made.
    IVxEffectContext* effectContext() const { return m_effectContext.get(); }
    // The effect's settings, for rows that move its time between renders.
    IVxEffectSettings* settings() const { return m_settings.get(); }
    // False, with error() set, when the render fails.
    bool render();
    // Gives the effect the built-in effect of the name, made on the same resource manager, as a
    // sub-effect, as the engine's effect cache does; false when it cannot be made.
    bool addSubEffect(const char* name);
    // Gives the effect a sub-effect of the benchmark's own under the name, for rows that stand in
    // for an effect not built yet.
    void setSubEffect(const char* name, IVxVideoEffect* effect);
    IVxVideoEffectResourceManager* manager() const { return m_manager.get(); }
    // The uploaded inputs and the output frame, for rows that draw the same frames another way.
    IVxVideoFrame* input(std::size_t index) const { return m_inputs[index].get(); }
    IVxVideoFrame* output() const { return m_output.get(); }

private:
    bool fail(const std::string& what);

    CQelOglContext* m_context = nullptr;
    CVxComPtr<IVxVideoFrameAllocator> m_allocator;
    CVxComPtr<IVxVideoFrameAllocator> m_hostAllocator;
    CVxComPtr<IVxVideoEffectResourceManager> m_manager;
    CVxComPtr<IVxVideoEffect> m_effect;
    CVxComPtr<IVxEffectSettings> m_settings;
    CVxComPtr<IVxEffectContext> m_effectContext;
    std::vector<CVxComPtr<IVxVideoFrame>> m_inputs;
    CVxComPtr<IVxVideoFrame> m_output;
    int m_outputWidth = 0;
    int m_outputHeight = 0;
    std::string m_error;
};

// Renders once untimed, which builds the effect's pipelines and loads what it reads, then once on
// every iteration of the state; the clock returned started after the first render. Empty, with the
// benchmark skipped, when a render fails.
std::optional<CBenchClock> benchTimeRenders(benchmark::State& state, CBenchEffectRenderer& renderer);
