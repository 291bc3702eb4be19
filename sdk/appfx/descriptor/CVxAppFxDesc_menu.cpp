/*
 * Declares menu parameters on a descriptor, either over a built-in parameter found by its id or
 * from a definition that the caller supplies. Both paths refuse a name already in m_menus, declare
 * the underlying parameter next and enter the menu last, so an entry in m_menus implies that its
 * parameter declaration succeeded.
 */
#include "CVxAppFxDesc.h"

#include "CVxMessageLogger.h"

namespace {

// Reads exactly count entries, so the array must hold at least that many; declareMenuParam passes
// the built-in item count, not a length given by its caller.
std::vector<SVxAppFxMenuItem> menuItems(const SVxAppFxMenuItemText* items, std::uint32_t count)
{
    std::vector<SVxAppFxMenuItem> result;
    result.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        result.emplace_back(CVxByteArray(items[i].id), CVxString::fromUtf8(items[i].label));
    return result;
}

} // namespace

bool CVxAppFxDesc::declareMenuParam(const CVxByteArray& name, const CVxString& text, std::int32_t id,
    const SVxAppFxMenuItemText* items, std::int32_t defaultIndex)
{
    if (name.isEmpty() || !items)
        return false;
    if (m_menus.count(name)) {
        CVxMessageLogger().error("Menu id %s has already been defined for %s", name.constData(), getName().constData());
        return false;
    }
    const SVxEffectParamDef* def = builtinParamDef(id);
    if (!def) {
        CVxMessageLogger().error("Invalid effect parameter id %d for %s", id, getName().constData());
        return false;
    }
    if (def->type != VxParamTypeMenu)
        return false;
    // Only the upper bound is tested, as a negative index selects the built-in default: with 4
    // items, 4 is refused, while 3 and -1 go on.
    if (defaultIndex >= static_cast<std::int32_t>(def->menuItemCount)) {
        CVxMessageLogger().error("Default menu item index of %dfor %sout of range!", id, getName().constData());
        return false;
    }
    if (!declareParam(name, text, id))
        return false;

    SVxAppFxMenuDef menu { name, text, menuItems(items, def->menuItemCount), {}, 0, id };
    menu.defaultIndex = defaultIndex < 0 ? static_cast<std::int32_t>(def->menuDefault) : defaultIndex;
    // An index equal to the built-in default needs no preset. With menuDefault 0, an index of 2
    // goes through checkParamValue, while 0 and -1 skip it.
    if (defaultIndex >= 0 && static_cast<std::uint32_t>(defaultIndex) != def->menuDefault) {
        SVxFxParamVal preset;
        preset.type = VxParamTypeMenu;
        preset.value.menuValue = static_cast<std::uint32_t>(defaultIndex);
        if (!checkParamValue(id, preset, false))
            return false;
    }
    if (menu.defaultIndex >= 0 && menu.defaultIndex < static_cast<std::int32_t>(menu.items.size()))
        menu.defaultItemId = menu.items[menu.defaultIndex].first;
    m_menus.emplace(name, std::move(menu));
    return true;
}

bool CVxAppFxDesc::declareMenuParamFromDef(
    const CVxByteArray& name, const SVxEffectParamDef& definition, const std::vector<CVxByteArray>& items)
{
    if (name.isEmpty() || m_menus.count(name) || !declareParamFromDef(name, definition))
        return false;
    const CVxString text = CVxString::fromLatin1(name);
    SVxAppFxMenuDef menu { name, text, {}, {}, std::int32_t(definition.menuDefault), definition.id };
    // The items come without labels, so each id doubles as its own label.
    for (const CVxByteArray& item : items)
        menu.items.emplace_back(item, CVxString::fromUtf8(item));
    if (menu.defaultIndex < std::int32_t(menu.items.size()))
        menu.defaultItemId = menu.items[std::size_t(menu.defaultIndex)].first;
    m_menus.emplace(name, std::move(menu));
    return true;
}
