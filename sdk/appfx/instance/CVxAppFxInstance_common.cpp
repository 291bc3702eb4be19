/*
 * Gives fixed accessors to the filter intensity and region parameters, and reads and writes menu
 * parameters by item id. A fixed accessor is tied to its parameter by the name string alone, so
 * its getter and setter must spell it alike. A menu is stored as an integer index, and the menu
 * definition in the descriptor translates between that index and the item id.
 */
#include "CVxAppFxDesc.h"
#include "CVxAppFxInstance.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "CVxMessageLogger.h"

float CVxAppFxInstance::getFilterIntensity() const
{
    return static_cast<float>(getFloatParam("Filter Intensity"));
}

void CVxAppFxInstance::setFilterIntensity(float intensity)
{
    setFloatParam("Filter Intensity", intensity);
}

bool CVxAppFxInstance::isRegional() const
{
    return getBoolParam("Enable Region");
}

void CVxAppFxInstance::setRegional(bool regional)
{
    setBoolParam("Enable Region", regional);
}

bool CVxAppFxInstance::isInverseRegion() const
{
    return getBoolParam("Reverse Region");
}

void CVxAppFxInstance::setInverseRegion(bool inverse)
{
    setBoolParam("Reverse Region", inverse);
}

bool CVxAppFxInstance::isIgnoreBackground() const
{
    return getBoolParam("Ignore Region Background");
}

void CVxAppFxInstance::setIgnoreBackground(bool ignore)
{
    setBoolParam("Ignore Region Background", ignore);
}

float CVxAppFxInstance::getRegionalFeatherWidth() const
{
    return static_cast<float>(getFloatParam("Region Feather Width"));
}

void CVxAppFxInstance::setRegionalFeatherWidth(float width)
{
    setFloatParam("Region Feather Width", width);
}

std::int32_t CVxAppFxInstance::getRegionCoordinateSystemType() const
{
    return getIntParam("Region Coordinate System Type");
}

void CVxAppFxInstance::setRegionCoordinateSystemType(std::int32_t type)
{
    setIntParam("Region Coordinate System Type", type);
}

// Unlike getRegionDataAtTime, this logs nothing for a missing region or an object of another
// class: the output just becomes null.
void CVxAppFxInstance::getRegionData(CVxRefPtr<CVxMaskGeneratorRegionInfo>* out) const
{
    CVxRefPtr<CVxFxArbitraryData> data;
    getArbDataParam("Region Data", &data);
    if (out)
        *out = VxShareRef(dynamic_cast<CVxMaskGeneratorRegionInfo*>(data.get()));
}

void CVxAppFxInstance::setRegionData(CVxMaskGeneratorRegionInfo* region)
{
    setArbDataParam("Region Data", region);
}

// An unknown menu is logged as an error, while a missing value or an index outside the items gives
// an empty string without a log entry. With three items, the indices 0 to 2 give an id, and -1 or
// 3 gives none.
CVxString CVxAppFxInstance::getMenuParam(const char* name) const
{
    const SVxAppFxMenuDef* menu = m_descriptor->findMenuDef(name);
    if (!menu) {
        CVxMessageLogger().error("Invalid menu id %s for %s", name, m_descriptor->getName().constData());
        return {};
    }
    SVxFxParamVal value;
    // The range is checked on the signed value first, since the cast to size_t below would turn a
    // negative index into a huge one.
    if (!getParamValue(name, &value) || value.value.intValue < 0
        || value.value.intValue >= static_cast<std::int32_t>(menu->items.size()))
        return {};
    return CVxString::fromLatin1(menu->items[static_cast<std::size_t>(value.value.intValue)].first);
}

// Stores the position of the first item whose id equals itemId: with the items a, b and c, the id
// b stores 1. An unknown menu or item id is logged and leaves the parameter as it was.
void CVxAppFxInstance::setMenuParam(const char* name, const CVxString& itemId)
{
    const SVxAppFxMenuDef* menu = m_descriptor->findMenuDef(name);
    if (!menu) {
        CVxMessageLogger().error("Invalid menu id %s for %s", name, m_descriptor->getName().constData());
        return;
    }
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        // The id is decoded in the same way as in getMenuParam, so a text returned there finds its
        // item again here.
        if (CVxString::fromLatin1(menu->items[i].first) != itemId)
            continue;
        setMenuParamIndex(name, static_cast<std::int32_t>(i));
        return;
    }
    CVxMessageLogger().error("Invalid menu item id %s", itemId.toUtf8().constData());
}
