/*
 * Lets a test describe an effect as data instead of writing a descriptor class for it. The test
 * fills an STestEffectShape, create moves it into a new descriptor and initialises that, and the
 * overrides then answer from the stored shape. Parameters are declared by the shape's own
 * function, which receives the descriptor and can call the Declare methods made public here.
 * Contexts either come from the base class or are ones that count their hook calls.
 */
#pragma once

// Test-only descriptor and context whose shape a test chooses: flags, input counts, parameter
// declarations and sub-effect names. Shared with the tests of the libraries above through
// sdk_effects_framework_testing.

#include "CVxBaseEffectContext.h"
#include "CVxBaseEffectDescriptor.h"

#include <functional>
#include <utility>

// Declared early because the shape's function type refers to the descriptor, which in turn stores
// a shape.
class CTestEffectDescriptor;

// The defaults describe an effect with exactly one input, no flags, no parameters and no
// sub-effects.
struct STestEffectShape {
    std::uint32_t flags = 0;
    std::int32_t minInputCount = 1;
    std::int32_t maxInputCount = 1;
    std::int32_t progressParamId = 0;
    std::function<void(CTestEffectDescriptor&)> declare;
    std::vector<CVxByteArray> subEffectNames;
    // Whether CreateContext makes a CTestEffectContext.
    bool hasContexts = false;
};

// Counts the calls of its hooks.
class CTestEffectContext : public CVxBaseEffectContext {
public:
    explicit CTestEffectContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }

    // Public so that a test can read the counts directly; the hooks only increment them.
    int resets = 0;
    int cleanups = 0;
    int cacheReleases = 0;

protected:
    void OnReset(void*, void*, void*) override { ++resets; }
    void OnCleanup(void*, void*, void*) override { ++cleanups; }
    void OnReleaseCachedResources(void*, void*, void*) override { ++cacheReleases; }
};

class CTestEffectDescriptor : public CVxBaseEffectDescriptor {
public:
    // Constructed and initialised as a descriptor creator does it.
    static CVxComPtr<CTestEffectDescriptor> create(const char* name, STestEffectShape shape, bool isVideo = true)
    {
        // Initialize has to follow construction: virtual calls made in the base constructor would
        // not reach the overrides here, and m_shape does not exist until the base is built.
        CVxComPtr<CTestEffectDescriptor> descriptor(new CTestEffectDescriptor(name, std::move(shape)));
        descriptor->Initialize(isVideo);
        return descriptor;
    }

    using CVxBaseEffectDescriptor::DeclareBooleanParam;
    using CVxBaseEffectDescriptor::DeclareColorParam;
    using CVxBaseEffectDescriptor::DeclareFloatArrayParam;
    using CVxBaseEffectDescriptor::DeclareFloatParam;
    using CVxBaseEffectDescriptor::DeclareIntArrayParam;
    using CVxBaseEffectDescriptor::DeclareIntParam;
    using CVxBaseEffectDescriptor::DeclareMenuParam;
    using CVxBaseEffectDescriptor::DeclareObjectParam;
    using CVxBaseEffectDescriptor::DeclarePosition2DParam;
    using CVxBaseEffectDescriptor::DeclarePosition3DParam;
    using CVxBaseEffectDescriptor::DeclareStringParam;

    // Derived from the list itself, so this answer and GetSubEffectNames cannot disagree.
    bool HasSubEffects() override { return !m_shape.subEffectNames.empty(); }
    void GetSubEffectNames(std::vector<CVxByteArray>* out) override { *out = m_shape.subEffectNames; }

protected:
    std::uint32_t GetFlags() override { return m_shape.flags; }
    std::int32_t GetMinInputCount() override { return m_shape.minInputCount; }
    std::int32_t GetMaxInputCount() override { return m_shape.maxInputCount; }
    std::int32_t GetProgressParamId() override { return m_shape.progressParamId; }
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override
    {
        if (!m_shape.hasContexts)
            return CVxBaseEffectDescriptor::CreateContext(out);
        out->reset(new CTestEffectContext(this));
        return VxResultSuccess;
    }
    void DeclareParams() override
    {
        // The function is optional, and calling an empty std::function would throw.
        if (m_shape.declare)
            m_shape.declare(*this);
    }

private:
    CTestEffectDescriptor(const char* name, STestEffectShape shape)
        : CVxBaseEffectDescriptor(name)
        , m_shape(std::move(shape))
    {
    }

    STestEffectShape m_shape;
};
