#pragma once

#include "CVxRefCountedObjBase.h"

#include <cstdint>

class CQelContext;

enum EQelResourceType : std::int32_t {
    QelResourceBuffer = 0,
    QelResourceTexture = 1,
    QelResourceSampler = 2,
    QelResourceRenderBuffer = 3,
    QelResourceShaderResourceBindings = 5,
    QelResourceGraphicsPipelineState = 6,
    QelResourceComputePipelineState = 7,
    QelResourceCommandBuffer = 8,
};

// An object that lives on one context. It is registered with its context from construction to its
// last release, which must happen on the context's owner thread: references may be dropped on any
// thread (the count is atomic), but the registry is not locked, so a final release elsewhere is
// refused with a warning and the registry keeps the entry.
class CQelResource : public CVxRefCountedObjBase {
public:
    CQelContext* GetContext() const { return m_context; }
    virtual std::int32_t GetResourceType() const = 0;
    // The back end's object exists and is complete.
    virtual bool IsValid() const = 0;

protected:
    explicit CQelResource(CQelContext* context);
    ~CQelResource() override;

private:
    CQelContext* m_context;
};

// Has a context and a complete back-end object; null is not usable.
bool IsUsable(const CQelResource* resource);
