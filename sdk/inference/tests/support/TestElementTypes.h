/*
 * Shares constant element types among test sources; being inline, they can be included in several
 * of them without clashing, and widths are in bits.
 */
#pragma once

#include "CMnTensorTypes.h"

// The element types the tests build tensors of.
inline constexpr CMnElementType kFloat { CMnElementType::Float, 32, 1 };
inline constexpr CMnElementType kHalf { CMnElementType::Float, 16, 1 };
inline constexpr CMnElementType kInt8 { CMnElementType::SignedInt, 8, 1 };
inline constexpr CMnElementType kInt16 { CMnElementType::SignedInt, 16, 1 };
inline constexpr CMnElementType kInt32 { CMnElementType::SignedInt, 32, 1 };
