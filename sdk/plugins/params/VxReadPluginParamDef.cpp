/*
 * Reads a parameter's declared properties through the property suite functions and fills the
 * fields of the definition that belong to its type. The type is set before the reads, so after a
 * false answer the definition may be partly filled and should not be used.
 */
#include "VxReadPluginParamDef.h"

#include "VxPluxHostSuites.h"

bool ReadPluginParamDef(PluxPropertySetHandle properties, std::int32_t type, SVxParamDef* def)
{
    switch (type) {
    case kPluxParamInteger:
        def->type = VxParamTypeInt;
        // The reads stop at the first failure: if the minimum cannot be read, the default is
        // already stored and the maximum is left as it was.
        return pluxGetIntProperty(properties, kPluxPropParamDefault, 0, &def->intDefault) == kPluxResultOk
            && pluxGetIntProperty(properties, kPluxPropParamMin, 0, &def->intMinimum) == kPluxResultOk
            && pluxGetIntProperty(properties, kPluxPropParamMax, 0, &def->intMaximum) == kPluxResultOk;
    case kPluxParamDouble:
        def->type = VxParamTypeFloat;
        return pluxGetDoubleProperty(properties, kPluxPropParamDefault, 0, &def->floatDefault) == kPluxResultOk
            && pluxGetDoubleProperty(properties, kPluxPropParamMin, 0, &def->floatMinimum) == kPluxResultOk
            && pluxGetDoubleProperty(properties, kPluxPropParamMax, 0, &def->floatMaximum) == kPluxResultOk;
    case kPluxParamBoolean: {
        std::int32_t value = 0;
        def->type = VxParamTypeBoolean;
        if (pluxGetIntProperty(properties, kPluxPropParamDefault, 0, &value) != kPluxResultOk)
            return false;
        // Any number other than 0 counts as true, so 2 and -1 do as well.
        def->booleanDefault = value != 0;
        return true;
    }
    case kPluxParamColor: {
        double rgba[4] = {};
        def->type = VxParamTypeColor;
        // All four components are read in one call, so a failure leaves vectorDefault untouched.
        if (pluxGetDoublePropertyArray(properties, kPluxPropParamDefault, 4, rgba) != kPluxResultOk)
            return false;
        for (int c = 0; c < 4; ++c)
            def->vectorDefault[c] = float(rgba[c]);
        return true;
    }
    case kPluxParamString: {
        const char* text = nullptr;
        std::int32_t kind = 0;
        def->type = VxParamTypeString;
        if (pluxGetStringProperty(properties, kPluxPropParamDefault, 0, &text) != kPluxResultOk
            || pluxGetIntProperty(properties, kPluxPropParamStringKind, 0, &kind) != kPluxResultOk)
            return false;
        def->defaultString = CVxString::fromUtf8(text ? text : "");
        // A kind of 3 is kept, while 5 or -1 becomes 0 and does not make the read fail.
        def->stringKind = kind >= 1 && kind <= 4 ? kind : 0;
        return true;
    }
    default:
        return false;
    }
}
