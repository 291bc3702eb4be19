#pragma once

#include "CQelTexture.h"
#include "CVxOglTexVideoFrameWrapper.h"
#include "IVxVideoEffectResourceManager.h"

#include <cstddef>
#include <memory>
#include <vector>

class CQelContext;

// What foreign code asks of an input texture's row order.
enum EVxOglTextureOrientation : int {
    VxOglTextureAnyOrientation = 0,
    VxOglTextureBottomUp = 1,
    VxOglTextureTopDown = 2,
};
// An output mode of 2: the foreign code writes the output top-down; any other mode bottom-up.
inline constexpr int kVxOglOutputWrittenTopDown = 2;

struct SVxOglTextureAccessInput {
    int orientation = VxOglTextureAnyOrientation;
    IVxVideoFrame* frame = nullptr;
};

struct SVxOglTextureAccessOutput {
    // Read when the scope ends, so the foreign code may set it meanwhile; null keeps the texture's
    // row order as it was.
    const int* mode = nullptr;
    IVxVideoFrame* frame = nullptr;
};

// Lends the OpenGL textures of input and output frames to foreign GL code (custom GPU effect
// callbacks, effect plug-ins) and takes them back: while the scope lives, the context's GL state is
// the foreign code's, and the textures stay alive. Ending it (destruction) gives the state back and
// makes the context forget what it cached of the textures. Lives on the thread of the context that
// was current when it began.
class CVxOglTextureAccessScope {
public:
    using Frames = std::vector<CVxComPtr<CVxOglTexVideoFrameWrapper>>;

    // Null without a current context, for counts without their records, or when the context
    // refuses foreign GL use; nothing is then held or started.
    static std::unique_ptr<CVxOglTextureAccessScope> Begin(IVxVideoEffectResourceManager* resourceManager,
        const SVxOglTextureAccessInput* inputs, std::size_t inputCount, const SVxOglTextureAccessOutput* outputs,
        std::size_t outputCount);

    CVxOglTextureAccessScope(const CVxOglTextureAccessScope&) = delete;
    CVxOglTextureAccessScope& operator=(const CVxOglTextureAccessScope&) = delete;
    ~CVxOglTextureAccessScope();

    // The frames handed to the foreign code, in the order given; a shared empty list for null.
    static const Frames& InputFrames(const CVxOglTextureAccessScope* scope);
    static const Frames& OutputFrames(const CVxOglTextureAccessScope* scope);

private:
    struct SOutputRecord {
        const int* mode;
        CVxRefPtr<CQelTexture> texture;
    };

    CVxOglTextureAccessScope(CQelContext* context, IVxVideoEffectResourceManager* resourceManager);

    void AddInput(const SVxOglTextureAccessInput& input);
    // A copy turned over vertically, for an input whose rows run the other way than asked.
    CVxRefPtr<CQelTexture> TurnedCopy(IVxVideoFrame* frame);

    CQelContext* m_context;
    CVxComPtr<IVxVideoEffectResourceManager> m_resourceManager;
    bool m_active = false;
    std::vector<CVxRefPtr<CQelTexture>> m_inputTextures;
    std::vector<SOutputRecord> m_outputs;
    Frames m_inputFrames;
    Frames m_outputFrames;
};
