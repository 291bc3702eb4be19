/*
 * Names backend types from a table in enum order; a negative type casts to a huge index and gives
 * null.
 */
#include "CMnBackend.h"

#include <iterator>

namespace {

constexpr const char* kForwardTypeNames[] = { "CPU", "AUTO", "METAL", "MPS", "OPENCL", "OPENGL", "VULKAN", "NN" };

} // namespace

const char* forwardTypeName(CMnForwardType type)
{
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(kForwardTypeNames) ? kForwardTypeNames[index] : nullptr;
}

CMnBackend::~CMnBackend() = default;
