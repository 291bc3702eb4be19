/*
 * Fills the tables that say, for each object type, which properties exist, their value type,
 * whether they are read-only, how many values they hold and their defaults. The host's constructor
 * calls the one public function, which hands short rows to a helper that registers them one by
 * one. Parameters get two tables per type, one for the descriptor and one for the instance, built
 * from common rows plus the rows of that type. Several properties that are writable on a
 * descriptor are read-only on the instance.
 */
#include "VxPluxHostDefinitions_p.h"

#include "VxPluxDefinitionTables.h"

#include <cfloat>
#include <climits>

namespace {

// One property of a table. A count of -1 marks lists of open length, such as menu items or frame
// planes. The braces below fill the fields by position, so moving or inserting a field changes the
// meaning of every row.
struct SPluxHostDefinitionRow {
    std::int32_t id;
    std::int32_t type;
    bool readOnly;
    std::int32_t count;
    std::vector<CVxVariant> defaults;
};

// May be called more than once for a table: the parameter tables get their common rows first and
// the rows of their type second.
void definitionsRegisterRows(CPluxPropertyDefinitionTable* table, const std::vector<SPluxHostDefinitionRow>& rows)
{
    for (const SPluxHostDefinitionRow& row : rows)
        registerPropertyDefinition(*table, row.id, row.type, row.readOnly, row.count, row.defaults);
}

std::vector<CVxVariant> definitionsTypeCode(std::int32_t objectType)
{
    return { CVxVariant(int(objectType)) };
}

// The rows a parameter of the type has beyond the common ones; writable on a descriptor.
std::vector<SPluxHostDefinitionRow> definitionsParameterTypeRows(std::int32_t parameterType, bool readOnly)
{
    const std::int32_t I = kPluxValueInt;
    const std::int32_t D = kPluxValueDouble;
    const std::int32_t S = kPluxValueString;
    switch (parameterType) {
    case kPluxParamInteger:
        return { { kPluxPropParamDefault, I, readOnly, 1, {} },
            { kPluxPropParamMin, I, readOnly, 1, { CVxVariant(INT_MIN) } },
            { kPluxPropParamMax, I, readOnly, 1, { CVxVariant(INT_MAX) } } };
    case kPluxParamDouble:
        // The bounds start as the whole range of a double. The lower one is -DBL_MAX because
        // DBL_MIN is the smallest positive normal value, not the lowest one.
        return { { kPluxPropParamDefault, D, readOnly, 1, {} },
            { kPluxPropParamMin, D, readOnly, 1, { CVxVariant(-DBL_MAX) } },
            { kPluxPropParamMax, D, readOnly, 1, { CVxVariant(DBL_MAX) } } };
    case kPluxParamBoolean:
        return { { kPluxPropParamDefault, I, readOnly, 1, {} }, { kPluxPropParamMin, I, readOnly, 1, {} },
            { kPluxPropParamMax, I, readOnly, 1, { CVxVariant(1) } } };
    case kPluxParamMenu:
        return { { kPluxPropParamDefault, I, readOnly, 1, {} }, { kPluxPropParamMin, I, readOnly, 1, {} },
            { kPluxPropParamMax, I, readOnly, 1, { CVxVariant(INT_MAX) } },
            { kPluxPropParamMenuItems, S, readOnly, -1, {} } };
    // A colour holds four doubles, so the default of its maximum lists 1.0 four times, one for
    // each value.
    case kPluxParamColor:
        return { { kPluxPropParamDefault, D, readOnly, 4, {} }, { kPluxPropParamMin, D, readOnly, 4, {} },
            { kPluxPropParamMax, D, readOnly, 4, { CVxVariant(1.0), CVxVariant(1.0), CVxVariant(1.0), CVxVariant(1.0) } } };
    // Takes the string type, and would also take any type number without a case of its own.
    default:
        return { { kPluxPropParamDefault, S, readOnly, 1, {} },
            { kPluxPropParamStringKind, I, readOnly, 1, { CVxVariant(0) } } };
    }
}

void definitionsRegisterParameterTables(std::int32_t parameterType)
{
    // The flag also serves as the read-only flag for the extra integer and the type's rows: a
    // default or bound can be written on the descriptor and is fixed on the instance. The label
    // and the extra text stay writable on both.
    for (const bool instance : { false, true }) {
        CPluxPropertyDefinitionTable* table = instance ? VxPluxParameterInstanceTable(parameterType)
                                                       : VxPluxParameterDescriptorTable(parameterType);
        const std::int32_t objectType = instance ? kPluxObjectParameterInstance : kPluxObjectParameterDescriptor;
        definitionsRegisterRows(table,
            { { kPluxPropObjectType, kPluxValueInt, true, 1, definitionsTypeCode(objectType) },
                { kPluxPropName, kPluxValueString, true, 1, {} }, { kPluxPropLabel, kPluxValueString, false, 1, {} },
                { kPluxPropParamType, kPluxValueInt, true, 1, {} },
                { kPluxPropParamExtraInt, kPluxValueInt, instance, 1, {} },
                { kPluxPropParamExtraText, kPluxValueString, false, 1, {} } });
        definitionsRegisterRows(table, definitionsParameterTypeRows(parameterType, instance));
    }
}

} // namespace

void VxPluxRegisterHostDefinitions()
{
    const std::int32_t P = kPluxValuePointer;
    const std::int32_t S = kPluxValueString;
    const std::int32_t D = kPluxValueDouble;
    const std::int32_t I = kPluxValueInt;
    definitionsRegisterRows(VxPluxObjectDefinitionTable(kPluxObjectHost),
        { { kPluxPropObjectType, I, true, 1, definitionsTypeCode(kPluxObjectHost) }, { kPluxPropHostVersion, I, true, -1, {} },
            { kPluxPropHostRenderContexts, I, true, -1, {} } });
    // Counts through the type numbers, so a type gets its tables only if it lies between these
    // two; one added beyond the last needs a new bound.
    for (std::int32_t parameterType = kPluxParamInteger; parameterType <= kPluxParamString; ++parameterType)
        definitionsRegisterParameterTables(parameterType);
    for (const std::int32_t setType : { kPluxObjectParameterSetDescriptor, kPluxObjectParameterSetInstance })
        definitionsRegisterRows(VxPluxObjectDefinitionTable(setType), { { kPluxPropObjectType, I, true, 1, definitionsTypeCode(setType) } });
    // The writable rows are what a plug-in fills in during Describe; describePlugin then reads
    // back the label, the kind and the list of render contexts.
    definitionsRegisterRows(VxPluxObjectDefinitionTable(kPluxObjectEffectDescriptor),
        { { kPluxPropObjectType, I, true, 1, definitionsTypeCode(kPluxObjectEffectDescriptor) },
            { kPluxPropLabel, S, false, 1, {} }, { kPluxPropEffectKind, I, false, 1, { CVxVariant(0) } },
            { kPluxPropEffectExtraText, S, false, 1, {} }, { kPluxPropRenderContexts, I, false, -1, {} },
            { kPluxPropInputOrientation, I, false, 1, { CVxVariant(0) } } });
    // A running instance has a single render context in place of the descriptor's list, and its
    // data pointer is the only row open to writing.
    definitionsRegisterRows(VxPluxObjectDefinitionTable(kPluxObjectEffectInstance),
        { { kPluxPropObjectType, I, true, 1, definitionsTypeCode(kPluxObjectEffectInstance) },
            { kPluxPropEffectKind, I, true, 1, {} }, { kPluxPropInstanceData, P, false, 1, {} },
            { kPluxPropRenderContext, I, true, 1, {} }, { kPluxPropEffectDuration, D, true, 1, {} } });
    // Both pin types share these rows and differ only in the type code.
    for (const std::int32_t pinType : { kPluxObjectPinDescriptor, kPluxObjectPinInstance })
        definitionsRegisterRows(VxPluxObjectDefinitionTable(pinType),
            { { kPluxPropObjectType, I, true, 1, definitionsTypeCode(pinType) }, { kPluxPropName, S, true, 1, {} },
                { kPluxPropLabel, S, false, 1, {} }, { kPluxPropPinIsInput, I, true, 1, {} } });
    // Planes and pitches are open lists, while the rectangle is fixed at four integers and the
    // aspect ratio and proxy scale at two each.
    definitionsRegisterRows(VxPluxObjectDefinitionTable(kPluxObjectVideoFrame),
        { { kPluxPropObjectType, I, true, 1, definitionsTypeCode(kPluxObjectVideoFrame) },
            { kPluxPropFramePixelAspectRatio, I, true, 2, {} }, { kPluxPropFrameProxyScale, I, true, 2, {} },
            { kPluxPropFrameLocation, I, true, 1, {} }, { kPluxPropFrameReserved, I, true, 1, {} },
            { kPluxPropFramePixelFormat, I, true, 1, {} }, { kPluxPropFrameRect, I, true, 4, {} },
            { kPluxPropFramePlanes, P, true, -1, {} }, { kPluxPropFramePitches, I, true, -1, {} },
            { kPluxPropFrameTexture, I, true, 1, {} }, { kPluxPropFrameUpsideDown, I, false, 1, {} },
            { kPluxPropFrameTextureTarget, I, true, 1, { CVxVariant(3553) } } });
}
