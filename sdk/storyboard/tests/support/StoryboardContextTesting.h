#pragma once

#include "CTestEffectDescriptor.h"
#include "CVxBaseEffectDescriptor.h"

#include <QTemporaryDir>

#include <string>

// A descriptor whose sub-effect descriptors the test hands in: every internal name gets the one
// given (or none).
class CSubEffectsDescriptor : public CVxBaseEffectDescriptor {
public:
    static CVxComPtr<CSubEffectsDescriptor> create(IVxEffectDescriptor* subEffect = nullptr)
    {
        CVxComPtr<CSubEffectsDescriptor> descriptor(new CSubEffectsDescriptor(subEffect));
        descriptor->Initialize(true);
        return descriptor;
    }

    void GetSubEffectDescriptor(const CVxByteArray& name, IVxEffectDescriptor** out) override
    {
        *out = m_subEffect.get();
        if (*out)
            (*out)->AddRef();
        names.push_back(name);
    }

    std::vector<CVxByteArray> names;

protected:
    std::uint32_t GetFlags() override { return VxVideoEffectGpu | VxVideoEffectUsesContext; }

private:
    explicit CSubEffectsDescriptor(IVxEffectDescriptor* subEffect)
        : CVxBaseEffectDescriptor("storyboard")
        , m_subEffect(VxComRetain(subEffect))
    {
    }

    CVxComPtr<IVxEffectDescriptor> m_subEffect;
};

// A folder of the test's own for description files.
class StoryboardFiles {
public:
    // The file's path after writing the text into it.
    CVxString write(const char* name, const std::string& text) const;
    CVxString path(const char* name) const;

private:
    QTemporaryDir m_folder;
};

// A 1280x720 storyboard holding the children.
std::string StoryboardDocument(const std::string& children);
