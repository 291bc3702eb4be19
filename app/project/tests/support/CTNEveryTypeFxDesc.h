#pragma once

// Test-only effect descriptor with a parameter of every type, for the tests and fuzz targets of
// the project document.

#include "CTestEffectDescriptor.h"
#include "CVxAppFxDesc.h"

#include <functional>

// An effect of every parameter type, named as the test needs: the mask effects keep their mask in
// a structured parameter of their own.
class CTNEveryTypeFxDesc final : public CVxAppFxDesc {
public:
    explicit CTNEveryTypeFxDesc(const char* name)
        : m_name(name)
    {
        initFromBuiltinDescriptor(CTestEffectDescriptor::create("every type", {}).get());
    }
    CVxByteArray getName() const override { return m_name; }
    bool isVideoFx() const override { return true; }

protected:
    void declareParams() override
    {
        std::int32_t id = 100;
        const auto declare
            = [&](const char* name, std::int32_t type, const std::function<void(SVxEffectParamDef&)>& fill) {
                  SVxEffectParamDef def;
                  def.id = id++;
                  def.type = type;
                  fill(def);
                  declareParamFromDef(name, def);
              };
        declare("Count", VxParamTypeInt, [](SVxEffectParamDef& d) {
            d.intMinimum = -100;
            d.intMaximum = 100;
        });
        declare("Radius", VxParamTypeFloat, [](SVxEffectParamDef& d) {
            d.floatDefault = 0.5;
            d.floatMinimum = -10000;
            d.floatMaximum = 10000;
        });
        declare("Flag", VxParamTypeBoolean, [](SVxEffectParamDef&) {});
        declare("Mode", VxParamTypeMenu, [](SVxEffectParamDef& d) { d.menuItemCount = 4; });
        declare("Text", VxParamTypeString, [](SVxEffectParamDef& d) { d.stringKind = VxStringParamText; });
        declare("Tint", VxParamTypeColor, [](SVxEffectParamDef& d) { d.vectorDefault[3] = 1.0f; });
        declare("Centre", VxParamTypePosition2D, [](SVxEffectParamDef&) {});
        declare("Pivot", VxParamTypePosition3D, [](SVxEffectParamDef&) {});
        declare(m_name == CVxByteArray("Positioner") ? "Mask Region Info" : "Region Info", VxParamTypeObject,
            [](SVxEffectParamDef&) {});
    }

private:
    CVxByteArray m_name;
};
