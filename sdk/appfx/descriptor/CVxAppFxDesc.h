#pragma once

#include "CVxByteArray.h"
#include "CVxLightUnknown.h"
#include "CVxRefCountedObjBase.h"
#include "IVxEffectDescriptor.h"
#include "SVxAppFxParamDef.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CVxAppFxInstance;
class IVxEffectSettings;

// Ids of the parameters that every effect has. The built-in descriptors do not know them: an
// instance hands their values to dedicated operations of the effect settings.
enum EVxAppFxCommonParamId : std::int32_t {
    VxAppFxFilterIntensityId = -100000,
    VxAppFxRegionDataId = -100100,
    VxAppFxEnableRegionId = -100200,
    VxAppFxRegionFeatherWidthId = -100300,
    VxAppFxIgnoreRegionBackgroundId = -100400,
    VxAppFxReverseRegionId = -100500,
    VxAppFxRegionCoordinateSystemTypeId = -100600,
    VxAppFxRegionStoryboardDescriptionId = -100700,
    VxAppFxRegionStoryboardResourceDirId = -100800,
    VxAppFxForceIdenticalPositionId = -100900,
};

// One application-facing effect over one built-in effect descriptor: application parameter names
// bound to the built-in numeric ids, menus with item ids and labels, and the presets the effect
// always hands to built-in parameters. Filled on the creating thread by its factory; never changed
// afterwards, so any thread may read it without a lock.
class CVxAppFxDesc {
public:
    CVxAppFxDesc() = default;
    CVxAppFxDesc(const CVxAppFxDesc&) = delete;
    CVxAppFxDesc& operator=(const CVxAppFxDesc&) = delete;
    virtual ~CVxAppFxDesc() = default;

    // A new instance over this descriptor, which must outlive it.
    virtual CVxRefPtr<CVxAppFxInstance> createInstance() const;
    virtual CVxByteArray getName() const = 0;
    virtual bool isTransition() const { return false; }
    virtual bool isVideoFx() const = 0;
    // How many files an instance's picture depends on, and the index-th of them (empty beyond
    // them). None in most effects.
    virtual std::int32_t hasFilePathParam() const { return 0; }
    virtual CVxString getFilePath(const CVxAppFxInstance&, std::int32_t) const { return CVxString(); }
    // The last step of filling a render's settings from an instance: package ids among its values
    // become the files its built-in effect loads. Nothing in most effects.
    virtual void resolvePackageIds(const CVxAppFxInstance&, IVxEffectSettings*) const { }

    // Attaches the descriptor (a reference of its own), runs declareParams, then declares the
    // common parameters that the class did not declare itself. False for null.
    bool initFromBuiltinDescriptor(IVxEffectDescriptor* descriptor);

    // Binds name to a built-in id; an optional preset goes through checkParamValue first. A name
    // declared before keeps its first definition and the call still succeeds.
    bool declareParam(
        const CVxByteArray& name, const CVxString& text, std::int32_t id, const SVxFxParamVal* preset = nullptr);
    // Without a built-in lookup; the text is the name read as Latin-1.
    bool declareParamFromDef(const CVxByteArray& name, const SVxEffectParamDef& definition);
    // items needs at least the built-in item count of pairs. A negative default index takes the
    // built-in default; any other that differs from it becomes a preset.
    bool declareMenuParam(const CVxByteArray& name, const CVxString& text, std::int32_t id,
        const SVxAppFxMenuItemText* items, std::int32_t defaultIndex);
    // A menu of the definition's own (its default index and item count), without a built-in lookup:
    // each item's text is its id and its label. False for an empty name or a name declared before.
    bool declareMenuParamFromDef(
        const CVxByteArray& name, const SVxEffectParamDef& definition, const std::vector<CVxByteArray>& items);
    // Validates a value for a built-in parameter, brings it into range and records it as a preset.
    bool checkParamValue(std::int32_t id, const SVxFxParamVal& value, bool aspectRatioPath);

    // Pointers into the tables, valid while the descriptor lives; null for an undeclared name.
    const SVxAppFxParamDef* findParamDef(const CVxByteArray& name) const;
    const SVxAppFxMenuDef* findMenuDef(const CVxByteArray& name) const;
    bool getParamDef(const CVxByteArray& name, SVxAppFxParamInfo* out) const;
    bool getMenuDef(const CVxByteArray& name, SVxAppFxMenuInfo* out) const;
    // Appends one record per parameter, in no promised order.
    void getAllParamsDef(std::vector<SVxAppFxParamInfo>* out) const;
    const std::vector<SVxAppFxPresetValue>& presets() const { return m_presets; }

    // The built-in effect's internal name; empty before initialisation.
    CVxByteArray getBuiltinEffectName() const;
    // With a new reference; nothing when out is null.
    void getBuiltinDescriptor(IVxEffectDescriptor** out) const;

protected:
    // The class's own declarations, run once by initFromBuiltinDescriptor.
    virtual void declareParams() = 0;

private:
    void declareCommonParams();
    // Keeps the first definition of a name.
    void insertParamDef(const CVxByteArray& name, const CVxString& text, const SVxEffectParamDef& definition);
    const SVxEffectParamDef* builtinParamDef(std::int32_t id) const;

    CVxComPtr<IVxEffectDescriptor> m_builtin;
    std::unordered_map<CVxByteArray, SVxAppFxParamDef> m_params;
    std::unordered_map<CVxByteArray, SVxAppFxMenuDef> m_menus;
    std::vector<SVxAppFxPresetValue> m_presets;
};
