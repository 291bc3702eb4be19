#pragma once

#include "CQelResource.h"
#include "SQelBlendState.h"
#include "SQelRenderTargetLayout.h"
#include "SQelVertexLayout.h"

#include <cstdint>

// A graphics pipeline of one context; the back end keeps a copy of its description.
class CQelGraphicsPipelineState : public CQelResource {
public:
    std::int32_t GetResourceType() const override { return QelResourceGraphicsPipelineState; }
    virtual std::int32_t GetSampleCount() const = 0;
    virtual const SQelRenderTargetLayout& GetTargetLayout() const = 0;
    // Null for an index without a colour format.
    virtual const SQelBlendState* GetBlendState(std::uint32_t index) const = 0;
    virtual const SQelVertexLayout& GetVertexLayout() const = 0;

protected:
    using CQelResource::CQelResource;
};

class CQelComputePipelineState : public CQelResource {
public:
    std::int32_t GetResourceType() const override { return QelResourceComputePipelineState; }

protected:
    using CQelResource::CQelResource;
};
