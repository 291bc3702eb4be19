#pragma once

#include "CVxByteArray.h"
#include "CVxString.h"
#include "SVxParamDef.h"
#include "SVxParamValue.h"

#include <cstdint>
#include <utility>
#include <vector>

// The effect framework's records serve unchanged as the application layer's definition and value.
using SVxEffectParamDef = SVxParamDef;
using SVxFxParamVal = SVxParamValue;

// One entry of a descriptor's parameter table. Plain value.
struct SVxAppFxParamDef {
    CVxString text;
    SVxEffectParamDef definition;
};

// One menu item: its id and its label.
using SVxAppFxMenuItem = std::pair<CVxByteArray, CVxString>;

// One entry of a descriptor's menu table. Plain value.
struct SVxAppFxMenuDef {
    CVxByteArray name;
    CVxString text;
    // In index order, as many as the built-in item count.
    std::vector<SVxAppFxMenuItem> items;
    CVxByteArray defaultItemId;
    std::int32_t defaultIndex = 0;
    std::int32_t paramId = 0;
};

// A value that an effect always hands to a built-in parameter. Plain value.
struct SVxAppFxPresetValue {
    std::int32_t paramId = 0;
    SVxFxParamVal value;
    // The value names a file that exists in one variant per aspect ratio.
    bool aspectRatioPath = false;
};

// The read-out form of a parameter. name points into the descriptor's table while it lives.
struct SVxAppFxParamInfo {
    const char* name = nullptr;
    CVxString text;
    SVxEffectParamDef definition;
};

// The read-out form of a menu. name points into the descriptor's table while it lives.
struct SVxAppFxMenuInfo {
    const char* name = nullptr;
    CVxString text;
    std::vector<SVxAppFxMenuItem> items;
    CVxByteArray defaultItemId;
};

// One menu item as declaration code writes it: the id's bytes and a UTF-8 label.
struct SVxAppFxMenuItemText {
    const char* id;
    const char* label;
};
