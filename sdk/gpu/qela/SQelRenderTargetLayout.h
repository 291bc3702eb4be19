#pragma once

#include <cstdint>
#include <vector>

// What a pipeline knows of the targets it draws into; -1 stands for no format.
struct SQelRenderTargetLayout {
    SQelRenderTargetLayout() = default;
    SQelRenderTargetLayout(std::int32_t colorFormat, std::int32_t depthStencil, std::uint32_t targetFlags)
        : colorFormats { colorFormat }
        , depthStencilFormat(depthStencil)
        , flags(targetFlags)
    {
    }
    SQelRenderTargetLayout(std::vector<std::int32_t> formats, std::int32_t depthStencil, std::uint32_t targetFlags)
        : colorFormats(std::move(formats))
        , depthStencilFormat(depthStencil)
        , flags(targetFlags)
    {
    }

    std::vector<std::int32_t> colorFormats;
    std::int32_t depthStencilFormat = -1;
    std::uint32_t flags = 0;
};
