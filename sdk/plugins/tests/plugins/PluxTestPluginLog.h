/* The action log of the test plug-ins, read by the tests through the export
 * PLUX_TEST_ACTION_LOG_EXPORT (the host never calls it). */
#ifndef PLUX_TEST_PLUGIN_LOG_H
#define PLUX_TEST_PLUGIN_LOG_H

#include <stdint.h>

/* Not an action: the host handed the record its PluxHostInfo. */
#define PLUX_TEST_SET_HOST 100
#define PLUX_TEST_ACTION_LOG_EXPORT "pluxTestActionLog"

typedef struct PluxTestActionRecord {
    int32_t action;
    /* Index of the PluxPlugin record the call came through. */
    int32_t record;
    /* kPluxPropObjectType of the object, -1 without one. */
    int32_t objectType;
    int32_t reserved;
    /* The system's id of the calling thread (never reused while the tests run). */
    uint64_t thread;
    /* Property 0 of the in-set, -1 without one. */
    double inTime;
    /* kPluxPropEffectDuration of the instance during the action, -1 for other objects. */
    double duration;
} PluxTestActionRecord;

/* The records so far, in order; *count receives their number. */
typedef const PluxTestActionRecord* (*PluxTestActionLogFunction)(int32_t* count);

#endif
