// The declaration operations that subclasses call from DeclareParams.
#include "CVxBaseEffectDescriptor.h"

namespace {

// Sets the two fields common to all kinds; each caller then fills the ones its type uses.
std::unique_ptr<SVxParamDef> newParamDef(std::int32_t id, std::int32_t type)
{
    auto def = std::make_unique<SVxParamDef>();
    def->id = id;
    def->type = type;
    return def;
}

} // namespace

void CVxBaseEffectDescriptor::appendParamDef(std::unique_ptr<SVxParamDef> def)
{
    // The map borrows the pointer, so it is entered before the move empties def; the object itself
    // stays put when the vector grows. emplace keeps an existing entry: declaring id 3 twice lists
    // two definitions, while GetParamDef(3) still gives the first.
    m_paramDefsById.emplace(def->id, def.get());
    m_paramDefs.push_back(std::move(def));
}

void CVxBaseEffectDescriptor::DeclareObjectParam(std::int32_t id, CVxRefCountedObjBase* object)
{
    // Checked before addRef, so a dropped declaration leaves the object's count as it was.
    if (id <= 0)
        return;
    auto def = newParamDef(id, VxParamTypeObject);
    // This reference belongs to the definition, and the caller keeps its own. A null object is
    // accepted and declares a parameter without a default object.
    if (object)
        object->addRef();
    def->defaultObject.reset(object);
    appendParamDef(std::move(def));
}

void CVxBaseEffectDescriptor::DeclareIntParam(
    std::int32_t id, std::int32_t defaultValue, std::int32_t minimum, std::int32_t maximum)
{
    // Both ends belong to the range: with 5 to 10, a default of 5 passes and 4 is dropped. A
    // reversed range such as 10 to 5 fails for every default, so it needs no test of its own.
    if (id <= 0 || defaultValue < minimum || defaultValue > maximum)
        return;
    auto def = newParamDef(id, VxParamTypeInt);
    def->intDefault = defaultValue;
    def->intMinimum = minimum;
    def->intMaximum = maximum;
    appendParamDef(std::move(def));
}

void CVxBaseEffectDescriptor::DeclareFloatParam(std::int32_t id, double defaultValue, double minimum, double maximum)
{
    // Written so that a NaN anywhere fails the rule.
    if (id <= 0 || !(minimum <= maximum) || !(minimum <= defaultValue) || !(defaultValue <= maximum))
        return;
    // Infinite limits pass the test above, so a range may be open at either end.
    auto def = newParamDef(id, VxParamTypeFloat);
    def->floatDefault = defaultValue;
    def->floatMinimum = minimum;
    def->floatMaximum = maximum;
    appendParamDef(std::move(def));
}

void CVxBaseEffectDescriptor::DeclareBooleanParam(std::int32_t id, std::int32_t defaultValue)
{
    if (id <= 0)
        return;
    auto def = newParamDef(id, VxParamTypeBoolean);
    // Kept as given, not reduced to 0 or 1.
    def->booleanDefault = defaultValue;
    appendParamDef(std::move(def));
}

void CVxBaseEffectDescriptor::DeclareMenuParam(std::int32_t id, std::uint32_t defaultIndex, std::uint32_t itemCount)
{
    // Indices count from 0: with 3 items, 2 is the last valid default and 3 is dropped.
    if (id <= 0 || itemCount == 0 || defaultIndex >= itemCount)
        return;
    auto def = newParamDef(id, VxParamTypeMenu);
    def->menuDefault = defaultIndex;
    def->menuItemCount = itemCount;
    appendParamDef(std::move(def));
}

void CVxBaseEffectDescriptor::DeclareStringParam(
    std::int32_t id, std::int32_t stringKind, const CVxString& defaultValue)
{
    if (id <= 0)
        return;
    auto def = newParamDef(id, VxParamTypeString);
    def->stringKind = stringKind;
    def->defaultString = defaultValue;
    appendParamDef(std::move(def));
}

void CVxBaseEffectDescriptor::DeclareColorParam(std::int32_t id, float r, float g, float b, float a)
{
    if (id <= 0)
        return;
    auto def = newParamDef(id, VxParamTypeColor);
    // Colours and positions share this array, told apart by the type. No range is checked, so
    // components above 1 are kept.
    def->vectorDefault[0] = r;
    def->vectorDefault[1] = g;
    def->vectorDefault[2] = b;
    def->vectorDefault[3] = a;
    appendParamDef(std::move(def));
}

void CVxBaseEffectDescriptor::DeclarePosition2DParam(std::int32_t id, float x, float y)
{
    if (id <= 0)
        return;
    auto def = newParamDef(id, VxParamTypePosition2D);
    def->vectorDefault[0] = x;
    def->vectorDefault[1] = y;
    appendParamDef(std::move(def));
}

void CVxBaseEffectDescriptor::DeclarePosition3DParam(std::int32_t id, float x, float y, float z)
{
    if (id <= 0)
        return;
    auto def = newParamDef(id, VxParamTypePosition3D);
    def->vectorDefault[0] = x;
    def->vectorDefault[1] = y;
    def->vectorDefault[2] = z;
    appendParamDef(std::move(def));
}

void CVxBaseEffectDescriptor::declareSpecialParam(std::int32_t id, std::int32_t kind)
{
    // The opposite sign rule to the other declarations keeps the two tables' ids apart; 0 fits
    // neither.
    if (id >= 0)
        return;
    // If -2 is declared as an int array and then as a float array, it stays an int array.
    m_specialParams.emplace(id, kind);
}

void CVxBaseEffectDescriptor::DeclareIntArrayParam(std::int32_t id)
{
    declareSpecialParam(id, VxSpecialParamIntArray);
}

void CVxBaseEffectDescriptor::DeclareFloatArrayParam(std::int32_t id)
{
    declareSpecialParam(id, VxSpecialParamFloatArray);
}
