#pragma once

#include <cstddef>

// The most FFmpeg may allocate at once: about twice the largest frame the SDK makes (a timeline of
// the largest size any context accepts, downloaded as RGBA), so that no real frame comes near it,
// while a file of a few bytes that declares a huge tag or table fails to open instead of taking
// gigabytes.
constexpr std::size_t kVxLargestFFMpegAllocation = std::size_t(1) << 30;

// Sets that bound for the process; the SDK's initialisation calls it, and so may programs that use
// the readers without it.
void VxBoundFFMpegAllocations();
