/* The binary interface between the effect plug-in host and plug-in libraries built apart from the
 * SDK: the two exports of a library, its plug-in records, the host record, the entry call and its
 * actions, the shared codes and property ids, and the three host suites. Plain C (C99 and C++17);
 * 64-bit, natural alignment. The layout checks at the end keep the records as libraries see them. */
#ifndef PLUX_PLUGIN_H
#define PLUX_PLUGIN_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Opaque to plug-ins: an object of the host and the property set that each object carries. */
typedef struct PluxObjectOpaque* PluxObjectHandle;
/* Both handle types point to structs that are only declared, so C++ rejects an object handle
   passed where a property set is due. */
typedef struct PluxPropertySetOpaque* PluxPropertySetHandle;

/* The answer is untyped, so the caller casts it to the suite struct that belongs to the id it
   asked for, such as PluxEffectSuite for 2. A wrong pairing still compiles and then calls through
   the wrong slots. */
typedef const void* (*PluxFetchSuiteFunction)(PluxPropertySetHandle host, int32_t suiteId);

/* The two fields go together: host is the first argument that fetchSuite expects. */
typedef struct PluxHostInfo {
    PluxPropertySetHandle host;
    PluxFetchSuiteFunction fetchSuite;
} PluxHostInfo;

/* One function serves every action, so a plug-in switches on the first argument. Actions and
   results cross the boundary as int32_t because C leaves the width of an enum type to the
   compiler. */
typedef int32_t (*PluxEntryFunction)(
    int32_t action, PluxObjectHandle object, PluxPropertySetHandle in, PluxPropertySetHandle out);

/* kind takes four bytes and the pointer after it needs 8-byte alignment, so four bytes of padding
   lie between them. Fields may not be moved, resized or inserted, since built libraries hand over
   exactly this layout. */
typedef struct PluxPlugin {
    int32_t kind; /* only 0 is accepted */
    const char* identifier;
    uint32_t versionMajor;
    uint32_t versionMinor;
    void (*setHost)(PluxHostInfo* host);
    PluxEntryFunction entry;
} PluxPlugin;

/* The exports of a plug-in library, by these names. */
typedef int32_t (*PluxGetNumberOfPluginsFunction)(void);
typedef PluxPlugin* (*PluxGetPluginFunction)(int32_t index);

/* The numbers are compiled into plug-in libraries, so a new action takes a new number and leaves
   the existing ones alone. */
enum PluxAction {
    kPluxActionLoad = 0,
    kPluxActionUnload = 1,
    kPluxActionDescribe = 2,
    kPluxActionCreateInstance = 3,
    kPluxActionDestroyInstance = 4,
    kPluxActionInitInstance = 5,
    kPluxActionCleanupInstance = 6,
    kPluxActionReleaseCachedResources = 7,
    kPluxActionQueryPassThrough = 8,
    kPluxActionRender = 9
};

/* The parameter objects publish this number as their read-only kPluxPropObjectType, and their sets
   also select their definition table by it. */
enum PluxObjectType {
    kPluxObjectHost = 0,
    kPluxObjectEffectDescriptor = 1,
    kPluxObjectEffectInstance = 2,
    kPluxObjectPinDescriptor = 3,
    kPluxObjectPinInstance = 4,
    kPluxObjectParameterSetDescriptor = 5,
    kPluxObjectParameterSetInstance = 6,
    kPluxObjectParameterDescriptor = 7,
    kPluxObjectParameterInstance = 8,
    kPluxObjectVideoFrame = 9
};

/* CPluxPropertySet accepts a type by the range from pointer to int, so the values must stay
   contiguous with those two at the ends. */
enum PluxValueType { kPluxValuePointer = 0, kPluxValueString = 1, kPluxValueDouble = 2, kPluxValueInt = 3 };

/* Property sets answer 3 for an unknown id or a write to a read-only one, 10 for an index or count
   out of range, and 11 for a wrong value type or a null output. */
enum PluxResult {
    kPluxResultOk = 0,
    kPluxResultFailed = 1,
    kPluxResultUnsupported = 3,
    kPluxResultCannotCreate = 6,
    kPluxResultBadHandle = 9,
    kPluxResultOutOfRange = 10,
    kPluxResultBadArgument = 11
};

enum PluxRenderContext { kPluxRenderContextOpenGL = 1, kPluxRenderContextOther = 2 };

enum PluxEffectKind { kPluxEffectFilter = 0, kPluxEffectTransition = 1 };

/* CPluxParameterSetDescriptor::defineParameter accepts the range from integer to string, so a type
   added after string needs that test widened too. */
enum PluxParameterType {
    kPluxParamInteger = 0,
    kPluxParamDouble = 1,
    kPluxParamBoolean = 2,
    kPluxParamMenu = 3,
    kPluxParamColor = 4,
    kPluxParamString = 5
};

/* The values skip 1 and 3, so they do not form a dense range to loop over. */
enum PluxPixelFormat {
    kPluxPixelFormatRGBA8 = 0,
    kPluxPixelFormatRGB24 = 2,
    kPluxPixelFormatYUV420P = 4,
    kPluxPixelFormatNV12 = 5,
    kPluxPixelFormatNV21 = 6,
    kPluxPixelFormatGray8 = 7,
    kPluxPixelFormatRGBA16F = 8
};

/* Ids of the owner-less argument sets of QueryPassThrough and Render. */
enum PluxArgumentProperty { kPluxArgEffectTime = 0, kPluxArgPassThroughPin = 2 };

/* CPluxPropertySet::defineValue takes ids from 0 to 49999 only. The number 2 is both kPluxPropName
   and kPluxArgPassThroughPin; they do not clash because the argument ids live in sets without an
   owner, which have no definition table. */
enum PluxProperty {
    kPluxPropObjectType = 1,
    kPluxPropName = 2,
    kPluxPropLabel = 3,
    kPluxPropHostVersion = 1000,
    kPluxPropHostRenderContexts = 1001,
    kPluxPropEffectKind = 2000,
    kPluxPropEffectExtraText = 2001,
    kPluxPropInstanceData = 2002,
    kPluxPropRenderContexts = 2003,
    kPluxPropRenderContext = 2004,
    kPluxPropEffectDuration = 2005,
    kPluxPropInputOrientation = 2006,
    kPluxPropPinIsInput = 3000,
    kPluxPropParamType = 5000,
    kPluxPropParamDefault = 5001,
    kPluxPropParamMenuItems = 5002,
    kPluxPropParamMin = 5003,
    kPluxPropParamMax = 5004,
    kPluxPropParamStringKind = 5005,
    kPluxPropParamExtraInt = 5006,
    kPluxPropParamExtraText = 5007,
    kPluxPropFramePixelAspectRatio = 6000,
    kPluxPropFrameProxyScale = 6001,
    kPluxPropFrameLocation = 6002,
    kPluxPropFrameReserved = 6003,
    kPluxPropFramePixelFormat = 6004,
    kPluxPropFrameRect = 6005,
    kPluxPropFramePlanes = 6006,
    kPluxPropFramePitches = 6007,
    kPluxPropFrameTexture = 6008,
    kPluxPropFrameUpsideDown = 6009,
    kPluxPropFrameTextureTarget = 6010
};

enum PluxSuiteId { kPluxSuiteProperty = 0, kPluxSuiteParameter = 1, kPluxSuiteEffect = 2 };

/* Suite 0. */
typedef struct PluxPropertySuite {
    int32_t (*setPointerProperty)(PluxPropertySetHandle set, int32_t id, int32_t index, void* value);
    int32_t (*setStringProperty)(PluxPropertySetHandle set, int32_t id, int32_t index, const char* value);
    int32_t (*setDoubleProperty)(PluxPropertySetHandle set, int32_t id, int32_t index, double value);
    int32_t (*setIntProperty)(PluxPropertySetHandle set, int32_t id, int32_t index, int32_t value);
    /* count is the number of entries behind values; the callee has no means to compare it with the
       real length of the array. */
    int32_t (*setPointerPropertyArray)(PluxPropertySetHandle set, int32_t id, int32_t count, void* const* values);
    int32_t (*setStringPropertyArray)(
        PluxPropertySetHandle set, int32_t id, int32_t count, const char* const* values);
    int32_t (*setDoublePropertyArray)(PluxPropertySetHandle set, int32_t id, int32_t count, const double* values);
    int32_t (*setIntPropertyArray)(PluxPropertySetHandle set, int32_t id, int32_t count, const int32_t* values);
    /* The return value is the result code, so the value itself comes back through the last
       argument; use it only after kPluxResultOk. */
    int32_t (*getPointerProperty)(PluxPropertySetHandle set, int32_t id, int32_t index, void** value);
    int32_t (*getStringProperty)(PluxPropertySetHandle set, int32_t id, int32_t index, const char** value);
    int32_t (*getDoubleProperty)(PluxPropertySetHandle set, int32_t id, int32_t index, double* value);
    int32_t (*getIntProperty)(PluxPropertySetHandle set, int32_t id, int32_t index, int32_t* value);
    int32_t (*getPointerPropertyArray)(PluxPropertySetHandle set, int32_t id, int32_t count, void** values);
    int32_t (*getStringPropertyArray)(PluxPropertySetHandle set, int32_t id, int32_t count, const char** values);
    int32_t (*getDoublePropertyArray)(PluxPropertySetHandle set, int32_t id, int32_t count, double* values);
    int32_t (*getIntPropertyArray)(PluxPropertySetHandle set, int32_t id, int32_t count, int32_t* values);
    int32_t (*resetProperty)(PluxPropertySetHandle set, int32_t id);
    int32_t (*getPropertyCount)(PluxPropertySetHandle set, int32_t id, int32_t* count);
} PluxPropertySuite;

/* Suite 1. getParameterValue takes output pointers by the parameter's type: one int32_t* for
 * integer, boolean and menu, one double* for floating point, four double* for a colour, one
 * const char** for a string. */
typedef struct PluxParameterSuite {
    /* The new parameter's property set comes back through properties, for the plug-in to fill in
       its bounds, default or menu items. */
    int32_t (*defineParameter)(
        PluxObjectHandle parameterSet, const char* name, int32_t type, PluxPropertySetHandle* properties);
    int32_t (*getParameter)(PluxObjectHandle parameterSet, const char* name, PluxObjectHandle* parameter,
        PluxPropertySetHandle* properties);
    int32_t (*getParameterSetPropertySet)(PluxObjectHandle parameterSet, PluxPropertySetHandle* properties);
    int32_t (*getParameterPropertySet)(PluxObjectHandle parameter, PluxPropertySetHandle* properties);
    /* The compiler cannot check the variable arguments, so the caller must know the parameter's
       type first. A colour read with a single double* would make the callee take three more
       pointers that were never passed. */
    int32_t (*getParameterValue)(PluxObjectHandle parameter, ...);
} PluxParameterSuite;

/* Suite 2. */
typedef struct PluxEffectSuite {
    int32_t (*getEffectPropertySet)(PluxObjectHandle effect, PluxPropertySetHandle* properties);
    int32_t (*getEffectParameterSet)(PluxObjectHandle effect, PluxObjectHandle* parameterSet);
    int32_t (*defineEffectPin)(
        PluxObjectHandle effect, const char* name, int32_t isInput, PluxPropertySetHandle* properties);
    int32_t (*getEffectPin)(
        PluxObjectHandle effect, const char* name, PluxObjectHandle* pin, PluxPropertySetHandle* properties);
    int32_t (*getPinPropertySet)(PluxObjectHandle pin, PluxPropertySetHandle* properties);
    /* A frame is handed over as a property set without an object handle, and releasePinFrame takes
       that kind of handle back. */
    int32_t (*getPinFrame)(PluxObjectHandle pin, PluxPropertySetHandle* frame);
    int32_t (*releasePinFrame)(PluxPropertySetHandle frame);
} PluxEffectSuite;

/* A negative array size stops the build when a layout drifts (C99 has no static assertion). */
#define PLUX_LAYOUT_CHECK(name, condition) typedef char plux_layout_check_##name[(condition) ? 1 : -1]

/* With 8-byte pointers the sum is 4 + 4 of padding + 8 + 4 + 4 + 8 + 8 = 40; a build with 4-byte
   pointers stops here. */
PLUX_LAYOUT_CHECK(plugin_size, sizeof(PluxPlugin) == 40);
PLUX_LAYOUT_CHECK(plugin_identifier, offsetof(PluxPlugin, identifier) == 8);
PLUX_LAYOUT_CHECK(plugin_version_major, offsetof(PluxPlugin, versionMajor) == 16);
/* The two 32-bit versions fill bytes 16 to 23 together, so setHost follows at 24 without a gap. */
PLUX_LAYOUT_CHECK(plugin_version_minor, offsetof(PluxPlugin, versionMinor) == 20);
PLUX_LAYOUT_CHECK(plugin_set_host, offsetof(PluxPlugin, setHost) == 24);
PLUX_LAYOUT_CHECK(plugin_entry, offsetof(PluxPlugin, entry) == 32);
PLUX_LAYOUT_CHECK(host_info_size, sizeof(PluxHostInfo) == 16);
PLUX_LAYOUT_CHECK(host_info_fetch_suite, offsetof(PluxHostInfo, fetchSuite) == 8);
/* The suite checks only count function pointers: 18, 5 and 7. Two swapped members of a suite would
   still pass, so their order has to be kept by hand. */
PLUX_LAYOUT_CHECK(property_suite_size, sizeof(PluxPropertySuite) == 18 * sizeof(void*));
PLUX_LAYOUT_CHECK(parameter_suite_size, sizeof(PluxParameterSuite) == 5 * sizeof(void*));
PLUX_LAYOUT_CHECK(effect_suite_size, sizeof(PluxEffectSuite) == 7 * sizeof(void*));

#ifdef __cplusplus
}
#endif

#endif /* PLUX_PLUGIN_H */
