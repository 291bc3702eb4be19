#pragma once

#include "SVxAppFxParamDef.h"

#include <cstddef>
#include <cstdint>

// One published name over a built-in id. Static data of a declaration table.
struct SVxAppFxParamDeclaration {
    const char* name;
    std::int32_t id;
    // Set for a menu: at least as many pairs as the built-in menu has items.
    const SVxAppFxMenuItemText* menuItems = nullptr;
};

// One fixed value for a built-in id. Static data of a declaration table.
struct SVxAppFxPresetDeclaration {
    std::int32_t id;
    // VxParamTypeString, VxParamTypeBoolean, VxParamTypeFloat, VxParamTypeInt or VxParamTypeMenu.
    std::int32_t type;
    // The Latin-1 text of a string preset.
    const char* text = nullptr;
    // A float's or an integer's value, a boolean's as 0 or 1, or a menu's item index.
    double number = 0.0;
    // The text names a file that exists in one variant per aspect-ratio class.
    bool aspectRatioPath = false;
};

// Everything one effect declares: its presets, then its names, each in order.
struct SVxAppFxDeclarations {
    const SVxAppFxPresetDeclaration* presets = nullptr;
    std::size_t presetCount = 0;
    const SVxAppFxParamDeclaration* params = nullptr;
    std::size_t paramCount = 0;
};

// One effect's declarations by its registry name.
struct SVxAppFxNamedDeclarations {
    const char* displayName;
    SVxAppFxDeclarations declarations;
};

template <std::size_t P> constexpr SVxAppFxDeclarations VxAppFxParamsOnly(const SVxAppFxParamDeclaration (&params)[P])
{
    return { nullptr, 0, params, P };
}

template <std::size_t N>
constexpr SVxAppFxDeclarations VxAppFxPresetsOnly(const SVxAppFxPresetDeclaration (&presets)[N])
{
    return { presets, N, nullptr, 0 };
}

template <std::size_t N, std::size_t P>
constexpr SVxAppFxDeclarations VxAppFxPresetsAndParams(
    const SVxAppFxPresetDeclaration (&presets)[N], const SVxAppFxParamDeclaration (&params)[P])
{
    return { presets, N, params, P };
}
