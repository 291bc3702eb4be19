/*
 * Gives a context access to its group's table and computes the two capability words on first use.
 * A word is worked out from the current context's version, extensions and driver answers, then
 * stored in the shared table, so the first query must run with a member of the group current.
 */
#include "CVxOpenGLFunctions.h"

#include "CVxMessageLogger.h"
#include "CVxOpenGLContext.h"
#include "CVxOpenGLContextGroup.h"
#include "CVxOpenGLExtensionList.h"

namespace {

using WordRule = std::int32_t (*)(const SVxOpenGLWordInputs&);

std::int32_t computeOnCurrentContext(WordRule rule)
{
    // The inputs only point at this list, so it has to outlive the call to the rule.
    const CVxOpenGLExtensionList extensions;
    SVxOpenGLWordInputs inputs;
    if (const CVxOpenGLContext* context = CVxOpenGLContext::currentContext()) {
        inputs.openGLES = context->isOpenGLES();
        inputs.major = context->majorVersion();
        inputs.minor = context->minorVersion();
    }
    inputs.extensions = &extensions;
    // Passed as functions so that the driver is queried only if the rule calls them.
    inputs.framebufferSRGBCapable = [] {
        GLboolean capable = GL_FALSE;
        glGetBooleanv(GL_FRAMEBUFFER_SRGB_CAPABLE_EXT, &capable);
        return capable == GL_TRUE;
    };
    inputs.renderer = [] { return CVxByteArray(reinterpret_cast<const char*>(glGetString(GL_RENDERER))); };
    return rule(inputs);
}

// Both words are the same on every thread of a group, so a race to compute one only repeats work.
std::int32_t wordOf(std::atomic<std::int32_t>& word, WordRule rule)
{
    // Relaxed order is enough, since the word is a self-contained value and no other data is
    // published through it.
    std::int32_t value = word.load(std::memory_order_relaxed);
    if (value == -1) {
        value = computeOnCurrentContext(rule);
        word.store(value, std::memory_order_relaxed);
    }
    return value;
}

} // namespace

CVxOpenGLFunctions::CVxOpenGLFunctions(CVxOpenGLContext* context)
{
    // Groups are compared, not contexts, so another member being current will do. The middle test
    // matters because two missing groups would compare equal as null.
    if (context && context->shareGroup() && context->shareGroup() == CVxOpenGLContext::currentContextGroup()) {
        m_table = context->shareGroup()->sharedFunctions();
        return;
    }
    CVxMessageLogger().warning("CVxOpenGLFunctions created with non-current context");
}

bool CVxOpenGLFunctions::hasExtensionFlag(std::int32_t mask) const
{
    // One shared bit is enough: word 2 with mask 6 gives 2, so true. A mask of 0 is always false.
    return (extensionWord() & mask) != 0;
}

bool CVxOpenGLFunctions::hasFeatureFlag(std::int32_t mask) const
{
    return (featureWord() & mask) != 0;
}

std::int32_t CVxOpenGLFunctions::extensionWord() const
{
    return m_table ? wordOf(m_table->extensionWord, VxComputeOpenGLExtensionWord) : 0;
}

std::int32_t CVxOpenGLFunctions::featureWord() const
{
    return m_table ? wordOf(m_table->featureWord, VxComputeOpenGLFeatureWord) : 0;
}
