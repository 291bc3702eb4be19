/* Effect plug-ins for the host's tests, speaking only the plug-in interface. One source, three
 * builds: PLUX_TEST_OK (a filter at two versions and a transition), PLUX_TEST_BAD (every invalid
 * record and every failed description check, and a newer version of the ok build's filter) and
 * PLUX_TEST_NOSYM (no pluxGetPlugin). The filter draws its Source inverted into Output, the
 * transition mixes SourceFrom into SourceTo by its "Progress", both with OpenGL on the host's
 * textures. An instance misbehaves as its string parameter "behaviour" says: "keep" keeps the
 * Source frame, "twice" gives it back twice, "fail" fails Render and CreateInstance, "initfail"
 * fails InitInstance, "pass:" and a pin name answers QueryPassThrough with that pin. */
#define _GNU_SOURCE
#include "PluxPlugin.h"
#include "PluxTestPluginLog.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <pthread.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

/* Keeps the exported functions visible to symbol lookup even in a build that hides symbols by
   default. */
#define PLUX_TEST_EXPORT __attribute__((visibility("default")))
/* The log has a fixed size, and actions beyond it are not recorded. */
#define PLUX_TEST_MAX_RECORDS 65536
/* The nosym build reads its records nowhere but keeps them like the others. */
#define PLUX_TEST_RECORDS __attribute__((used))

/* All records share these pointers, and setHostOf fills them. It must run before any action that
   comes with an object or an argument set, since even logging such an action calls the suites. */
static const PluxPropertySuite* g_properties;
static const PluxParameterSuite* g_parameters;
static const PluxEffectSuite* g_effects;

/* Guards g_log and g_logCount, as the host may call actions on several threads at once. */
static pthread_mutex_t g_logMutex = PTHREAD_MUTEX_INITIALIZER;
static PluxTestActionRecord g_log[PLUX_TEST_MAX_RECORDS];
static int32_t g_logCount;

/* Hands out the live array with the count as it stands now. Entries are only appended and not
   changed afterwards, so a caller may read those below the count without the lock while other
   threads go on logging. */
PLUX_TEST_EXPORT const PluxTestActionRecord* pluxTestActionLog(int32_t* count)
{
    pthread_mutex_lock(&g_logMutex);
    *count = g_logCount;
    pthread_mutex_unlock(&g_logMutex);
    return g_log;
}

/* Fills a record on the stack from the action's arguments and appends it to the log. Both handles
   may be NULL, as they are for setHost. */
static void logAction(int32_t action, int32_t record, PluxObjectHandle object, PluxPropertySetHandle in)
{
    PluxTestActionRecord entry;
    PluxPropertySetHandle properties = NULL;
    memset(&entry, 0, sizeof entry);
    entry.action = action;
    entry.record = record;
    /* The -1 values stay where there is nothing to read: without an object, without an argument
       set or, for the duration, when the object is not an effect instance. */
    entry.objectType = -1;
    /* The kernel's thread id, through the raw system call because older C libraries have no
       wrapper for it. */
    entry.thread = (uint64_t)syscall(SYS_gettid);
    entry.inTime = -1;
    entry.duration = -1;
    /* The host is asked before the mutex is taken, so the lock is not held during a call into the
       host. Entries from different threads therefore stand in the order they were appended, which
       need not be the order the actions began. */
    if (object && g_effects->getEffectPropertySet(object, &properties) == kPluxResultOk) {
        g_properties->getIntProperty(properties, kPluxPropObjectType, 0, &entry.objectType);
        if (entry.objectType == kPluxObjectEffectInstance)
            g_properties->getDoubleProperty(properties, kPluxPropEffectDuration, 0, &entry.duration);
    }
    if (in)
        g_properties->getDoubleProperty(in, kPluxArgEffectTime, 0, &entry.inTime);
    pthread_mutex_lock(&g_logMutex);
    /* A full log drops the entry, so the index stays inside the array. */
    if (g_logCount < PLUX_TEST_MAX_RECORDS)
        g_log[g_logCount++] = entry;
    pthread_mutex_unlock(&g_logMutex);
}

/* What a record's Describe declares. */
enum Shape {
    /* The first two shapes are complete declarations and the rest each spoil one point.
       SHAPE_NO_SOURCE_TO, SHAPE_INTEGER_PROGRESS and SHAPE_NO_PROGRESS are built on the
       transition, those that get as far as declaring anything else on the filter. */
    SHAPE_FILTER,
    SHAPE_TRANSITION,
    /* Describes itself like a filter, but its Load answers 8. */
    SHAPE_FAIL_LOAD,
    SHAPE_FAIL_DESCRIBE,
    SHAPE_NO_CONTEXT,
    SHAPE_OTHER_CONTEXT,
    SHAPE_OTHER_KIND,
    SHAPE_NO_SOURCE,
    SHAPE_SOURCE_IS_OUTPUT,
    SHAPE_NO_SOURCE_TO,
    SHAPE_INTEGER_PROGRESS,
    SHAPE_NO_PROGRESS,
    SHAPE_NO_OUTPUT
};

static PluxPropertySetHandle defineParameter(PluxObjectHandle set, const char* name, int32_t type)
{
    /* Starts as NULL so that a definition which stores no handle does not return an undefined one. */
    PluxPropertySetHandle properties = NULL;
    g_parameters->defineParameter(set, name, type, &properties);
    return properties;
}

static void defineFilterParameters(PluxObjectHandle set)
{
    /* Static, so the pointers stay good after the return, whether or not the host copies the
       items. */
    static const char* const menu[] = { "A", "B", "C" };
    static const double tint[] = { 1, 0.5, 0, 1 };
    PluxPropertySetHandle p = defineParameter(set, "amount", kPluxParamDouble);
    g_properties->setDoubleProperty(p, kPluxPropParamDefault, 0, 0.5);
    g_properties->setDoubleProperty(p, kPluxPropParamMin, 0, 0);
    g_properties->setDoubleProperty(p, kPluxPropParamMax, 0, 2);
    p = defineParameter(set, "count", kPluxParamInteger);
    g_properties->setIntProperty(p, kPluxPropParamDefault, 0, 3);
    g_properties->setIntProperty(p, kPluxPropParamMin, 0, 1);
    g_properties->setIntProperty(p, kPluxPropParamMax, 0, 9);
    p = defineParameter(set, "invert", kPluxParamBoolean);
    g_properties->setIntProperty(p, kPluxPropParamDefault, 0, 1);
    p = defineParameter(set, "tint", kPluxParamColor);
    g_properties->setDoublePropertyArray(p, kPluxPropParamDefault, 4, tint);
    p = defineParameter(set, "label", kPluxParamString);
    g_properties->setStringProperty(p, kPluxPropParamDefault, 0, "hello");
    g_properties->setIntProperty(p, kPluxPropParamStringKind, 0, 2);
    g_properties->setStringProperty(p, kPluxPropLabel, 0, "Label");
    /* behaviourOf looks this parameter up by name, so both parameter lists must define it under
       the same spelling. */
    defineParameter(set, "behaviour", kPluxParamString);
    p = defineParameter(set, "mode", kPluxParamMenu);
    g_properties->setStringPropertyArray(p, kPluxPropParamMenuItems, 3, menu);
    g_properties->setIntProperty(p, kPluxPropParamDefault, 0, 1);
}

/* A negative progressType leaves "Progress" out. Other values are passed on as its type, so
   kPluxParamInteger declares one that the host should refuse. */
static void defineTransitionParameters(PluxObjectHandle set, int32_t progressType)
{
    static const char* const menu[] = { "Wipe", "Slide", "Fade" };
    static const double tint[] = { 0, 0, 1, 1 };
    PluxPropertySetHandle p;
    if (progressType >= 0)
        defineParameter(set, "Progress", progressType);
    p = defineParameter(set, "mode", kPluxParamMenu);
    g_properties->setStringPropertyArray(p, kPluxPropParamMenuItems, 3, menu);
    p = defineParameter(set, "tint", kPluxParamColor);
    g_properties->setDoublePropertyArray(p, kPluxPropParamDefault, 4, tint);
    p = defineParameter(set, "caption", kPluxParamString);
    g_properties->setStringProperty(p, kPluxPropParamDefault, 0, "title");
    defineParameter(set, "behaviour", kPluxParamString);
}

static void definePin(PluxObjectHandle effect, const char* name, int32_t isInput)
{
    PluxPropertySetHandle properties = NULL;
    g_effects->defineEffectPin(effect, name, isInput, &properties);
}

/* Declares label, contexts, kind, pins and parameters on the effect, with the shape deciding which
   of them are left out or wrong. Results of the host's calls are not passed on: apart from
   SHAPE_FAIL_DESCRIBE the answer is 0, and judging the declaration is left to the host. */
static int32_t describe(enum Shape shape, PluxObjectHandle effect)
{
    static const int32_t openGL[] = { kPluxRenderContextOpenGL };
    static const int32_t both[] = { kPluxRenderContextOther, kPluxRenderContextOpenGL };
    static const int32_t other[] = { kPluxRenderContextOther };
    PluxPropertySetHandle properties = NULL;
    PluxObjectHandle parameters = NULL;
    /* Selects the transition's label, kind, pins and parameters for the four shapes built on it. */
    const int transition = shape == SHAPE_TRANSITION || shape == SHAPE_NO_SOURCE_TO
        || shape == SHAPE_INTEGER_PROGRESS || shape == SHAPE_NO_PROGRESS;
    /* Fails before anything is declared on the effect. */
    if (shape == SHAPE_FAIL_DESCRIBE)
        return 5;
    g_effects->getEffectPropertySet(effect, &properties);
    g_effects->getEffectParameterSet(effect, &parameters);
    g_properties->setStringProperty(properties, kPluxPropLabel, 0, transition ? "Test Transition" : "Test Filter");
    /* The filter names OpenGL second, so a host that looks only at the first context would miss
       it. SHAPE_NO_CONTEXT passes all three branches and leaves the property unset. */
    if (shape == SHAPE_FILTER)
        g_properties->setIntPropertyArray(properties, kPluxPropRenderContexts, 2, both);
    else if (shape == SHAPE_OTHER_CONTEXT)
        g_properties->setIntPropertyArray(properties, kPluxPropRenderContexts, 1, other);
    else if (shape != SHAPE_NO_CONTEXT)
        g_properties->setIntPropertyArray(properties, kPluxPropRenderContexts, 1, openGL);
    /* SHAPE_OTHER_KIND declares kind 2 but is otherwise complete, with the filter's pins and
       parameters. */
    g_properties->setIntProperty(properties, kPluxPropEffectKind, 0,
        shape == SHAPE_OTHER_KIND ? 2 : (transition ? kPluxEffectTransition : kPluxEffectFilter));
    if (transition) {
        g_properties->setIntProperty(properties, kPluxPropInputOrientation, 0, 1);
        definePin(effect, "SourceFrom", 1);
        if (shape != SHAPE_NO_SOURCE_TO)
            definePin(effect, "SourceTo", 1);
        /* SHAPE_NO_PROGRESS passes -1 for no parameter, SHAPE_INTEGER_PROGRESS the wrong type, and
           the two others the double that draw reads. */
        defineTransitionParameters(parameters,
            shape == SHAPE_NO_PROGRESS ? -1 : (shape == SHAPE_INTEGER_PROGRESS ? kPluxParamInteger : kPluxParamDouble));
    } else {
        /* SHAPE_SOURCE_IS_OUTPUT has a pin of the right name but the wrong direction, unlike
           SHAPE_NO_SOURCE, which has none. */
        if (shape != SHAPE_NO_SOURCE)
            definePin(effect, "Source", shape == SHAPE_SOURCE_IS_OUTPUT ? 0 : 1);
        defineFilterParameters(parameters);
    }
    if (shape != SHAPE_NO_OUTPUT)
        definePin(effect, "Output", 0);
    return 0;
}

/* The instance's "behaviour" text, asked of the instance's user. */
static const char* behaviourOf(PluxObjectHandle instance)
{
    /* Goes from the instance to its parameter set, then to the parameter and its value, and stops
       at the first step that fails. The result is never NULL, so callers can pass it straight to
       strcmp. The text comes from the host and is not freed here. */
    PluxObjectHandle parameters = NULL;
    PluxObjectHandle parameter = NULL;
    const char* text = NULL;
    if (g_effects->getEffectParameterSet(instance, &parameters) != kPluxResultOk
        || g_parameters->getParameter(parameters, "behaviour", &parameter, NULL) != kPluxResultOk
        || g_parameters->getParameterValue(parameter, &text) != kPluxResultOk || !text)
        return "";
    return text;
}


/* The GL objects of one instance, made at InitInstance in the host's context. */
typedef struct GLState {
    /* The instance carries a pointer to this struct in kPluxPropInstanceData, where glStateOf
       finds it. */
    GLuint program;
    GLuint vertexArray;
    GLuint framebuffer;
} GLState;

/* Makes one triangle from the vertex number alone, without a vertex buffer: vertices 0, 1 and 2
   lie at (-1, -1), (3, -1) and (-1, 3). It covers the whole viewport, and what sticks out is
   clipped. */
static const char* const g_vertexShader = "#version 330 core\n"
                                          "void main() {\n"
                                          "    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);\n"
                                          "    gl_Position = vec4(p, 0.0, 1.0);\n"
                                          "}\n";
/* Texel for texel, so the output keeps the rows of the inputs. */
static const char* const g_fragmentShader = "#version 330 core\n"
                                            "uniform sampler2D from;\n"
                                            "uniform sampler2D to;\n"
                                            "uniform float progress;\n"
                                            "uniform int invert;\n"
                                            "out vec4 color;\n"
                                            "void main() {\n"
                                            "    ivec2 p = ivec2(gl_FragCoord.xy);\n"
                                            "    vec4 a = texelFetch(from, p, 0);\n"
                                            "    color = invert == 1 ? vec4(1.0 - a.rgb, a.a)\n"
                                            "                        : mix(a, texelFetch(to, p, 0), progress);\n"
                                            "}\n";

static GLuint compileShader(GLenum type, const char* source)
{
    GLuint shader = glCreateShader(type);
    /* With NULL for the lengths, GL reads the source up to its terminating zero. */
    glShaderSource(shader, 1, &source, NULL);
    glCompileShader(shader);
    return shader;
}

/* Gives NULL when no state is stored. The render functions use that to see whether there is
   anything to draw with, and cleanupInstance to see whether there is anything to free. */
static GLState* glStateOf(PluxObjectHandle instance)
{
    PluxPropertySetHandle properties = NULL;
    void* state = NULL;
    g_effects->getEffectPropertySet(instance, &properties);
    g_properties->getPointerProperty(properties, kPluxPropInstanceData, 0, &state);
    return (GLState*)state;
}

/* Needs the GL context current on the calling thread. The instance owns the state from here on,
   until cleanupInstance frees it. */
static int32_t initInstance(PluxObjectHandle instance)
{
    PluxPropertySetHandle properties = NULL;
    GLState* state = (GLState*)calloc(1, sizeof(GLState));
    GLuint vertex = compileShader(GL_VERTEX_SHADER, g_vertexShader);
    GLuint fragment = compileShader(GL_FRAGMENT_SHADER, g_fragmentShader);
    state->program = glCreateProgram();
    glAttachShader(state->program, vertex);
    glAttachShader(state->program, fragment);
    glLinkProgram(state->program);
    /* A shader attached to a program is only marked here and goes away with the program, so
       cleanup need not know about it. */
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    /* A core profile context does not draw without a vertex array bound, even though the shader
       reads no attributes. */
    glGenVertexArrays(1, &state->vertexArray);
    glGenFramebuffers(1, &state->framebuffer);
    g_effects->getEffectPropertySet(instance, &properties);
    /* From here on glStateOf finds the state, and the render functions start to draw. */
    g_properties->setPointerProperty(properties, kPluxPropInstanceData, 0, state);
    return 0;
}

/* Frees what initInstance made. It may run twice, as CleanupInstance and then DestroyInstance both
   come here; the second call finds no state and returns. */
static int32_t cleanupInstance(PluxObjectHandle instance)
{
    PluxPropertySetHandle properties = NULL;
    GLState* state = glStateOf(instance);
    if (!state)
        return 0;
    /* Vertex arrays and framebuffers belong to a single context, so the one used in initInstance
       must be current here too. */
    glDeleteProgram(state->program);
    glDeleteVertexArrays(1, &state->vertexArray);
    glDeleteFramebuffers(1, &state->framebuffer);
    free(state);
    g_effects->getEffectPropertySet(instance, &properties);
    /* Clearing the pointer is what makes a second call harmless; left in place, it would lead to a
       double free. */
    g_properties->setPointerProperty(properties, kPluxPropInstanceData, 0, NULL);
    return 0;
}

/* The pin's frame, held until releasePinFrame; NULL without one. */
static PluxPropertySetHandle pinFrame(PluxObjectHandle instance, const char* name)
{
    /* A missing pin and a pin without a frame both give NULL, and then there is nothing to
       release. */
    PluxObjectHandle pin = NULL;
    PluxPropertySetHandle frame = NULL;
    if (g_effects->getEffectPin(instance, name, &pin, NULL) != kPluxResultOk
        || g_effects->getPinFrame(pin, &frame) != kPluxResultOk)
        return NULL;
    return frame;
}

/* Gives 0 for a missing frame, which GL takes as no texture and render takes as nothing to draw. */
static GLuint frameTexture(PluxPropertySetHandle frame)
{
    int32_t texture = 0;
    if (frame)
        g_properties->getIntProperty(frame, kPluxPropFrameTexture, 0, &texture);
    return (GLuint)texture;
}

/* The program must already be in use, because glUniform1i sets the current program's uniform. The
   sampler takes the plain unit number, 0 or 1, while glActiveTexture wants it added to
   GL_TEXTURE0. */
static void bindInput(GLuint program, const char* name, GLint unit, PluxPropertySetHandle frame)
{
    glActiveTexture((GLenum)(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, frameTexture(frame));
    glUniform1i(glGetUniformLocation(program, name), unit);
}

/* Draws into Output; the output's rows run as those of the first input. */
static int32_t draw(PluxObjectHandle instance, PluxPropertySetHandle from, PluxPropertySetHandle to, int invert)
{
    /* With invert 1 the shader inverts from and ignores to; with 0 it mixes the two. The caller
       keeps both input frames and releases them itself, while Output is taken and released here. */
    GLState* state = glStateOf(instance);
    PluxPropertySetHandle output = pinFrame(instance, "Output");
    int32_t rect[4] = { 0, 0, 0, 0 };
    int32_t upsideDown = 0;
    double progress = 0;
    PluxObjectHandle parameters = NULL;
    PluxObjectHandle parameter = NULL;
    /* Both callers have already checked the state, so 4 in effect reports an Output without a
       frame. */
    if (!state || !output)
        return 4;
    /* Only the transition has "Progress"; for the filter it stays 0 and the shader does not use
       it. The value is read into a double, the type the transition declares. At 0.25 the result is
       three quarters from and one quarter to. */
    if (!invert && g_effects->getEffectParameterSet(instance, &parameters) == kPluxResultOk
        && g_parameters->getParameter(parameters, "Progress", &parameter, NULL) == kPluxResultOk)
        g_parameters->getParameterValue(parameter, &progress);
    g_properties->getIntPropertyArray(output, kPluxPropFrameRect, 4, rect);
    glBindFramebuffer(GL_FRAMEBUFFER, state->framebuffer);
    /* Attached anew for each draw, since the output frame may come with another texture each time. */
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameTexture(output), 0);
    /* Only the size of the rectangle counts, as drawing starts at the texture's own corner: 10,
       20, 110, 70 gives a viewport of 100 by 50. */
    glViewport(0, 0, rect[2] - rect[0], rect[3] - rect[1]);
    glUseProgram(state->program);
    bindInput(state->program, "from", 0, from);
    /* The filter has no second input, so its only one is bound to both units and the sampler "to"
       still has a texture. */
    bindInput(state->program, "to", 1, to ? to : from);
    glUniform1f(glGetUniformLocation(state->program, "progress"), (float)progress);
    glUniform1i(glGetUniformLocation(state->program, "invert"), invert);
    glBindVertexArray(state->vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    /* The shader copies row for row, so the output is upside down exactly when the first input is,
       and the flag has to go along with the pixels. */
    g_properties->getIntProperty(from, kPluxPropFrameUpsideDown, 0, &upsideDown);
    g_properties->setIntProperty(output, kPluxPropFrameUpsideDown, 0, upsideDown);
    g_effects->releasePinFrame(output);
    return 0;
}

static int32_t renderTransition(PluxObjectHandle instance)
{
    /* Either frame may be missing, so each is released on its own below; with only one present
       nothing is drawn, but that one still goes back. */
    PluxPropertySetHandle from = pinFrame(instance, "SourceFrom");
    PluxPropertySetHandle to = pinFrame(instance, "SourceTo");
    /* Without GL objects (no InitInstance) nothing is drawn, as without frames. */
    int32_t result = from && to && glStateOf(instance) ? draw(instance, from, to, 0) : 0;
    if (from)
        g_effects->releasePinFrame(from);
    if (to)
        g_effects->releasePinFrame(to);
    return result;
}

/* Takes the Source frame, draws it inverted and gives it back, unless the instance's behaviour
   changes one of these steps. The transition goes its own way. */
static int32_t render(enum Shape shape, PluxObjectHandle instance)
{
    PluxPropertySetHandle frame = NULL;
    const char* behaviour = behaviourOf(instance);
    int32_t result = 0;
    /* Fails before a frame is taken, so none is left to release. */
    if (strcmp(behaviour, "fail") == 0)
        return 3;
    /* The transition branches off here, so "keep" and "twice" affect only the filter. */
    if (shape == SHAPE_TRANSITION)
        return renderTransition(instance);
    frame = pinFrame(instance, "Source");
    /* An input without a frame is not an error. */
    if (!frame)
        return 0;
    /* A frame without a texture, or an instance without GL state, skips the drawing but still goes
       through the release steps below. */
    if (frameTexture(frame) != 0 && glStateOf(instance))
        result = draw(instance, frame, NULL, 1);
    /* The frame is drawn as usual and only its release is left out, so the host still holds it as
       taken when Render returns. */
    if (strcmp(behaviour, "keep") == 0)
        return result;
    g_effects->releasePinFrame(frame);
    /* The answer depends on the host's reply to the second release alone: 0 if it was accepted,
       otherwise 4. The result of the draw is dropped. */
    if (strcmp(behaviour, "twice") == 0)
        return g_effects->releasePinFrame(frame) == kPluxResultOk ? 0 : 4;
    return result;
}

static int32_t queryPassThrough(PluxObjectHandle instance, PluxPropertySetHandle out)
{
    const char* behaviour = behaviourOf(instance);
    /* Without the prefix out is left untouched, so no pin is named. */
    if (strncmp(behaviour, "pass:", 5) != 0)
        return 0;
    /* Skips the five characters of the prefix, so "pass:Source" answers "Source". The name is not
       checked, which lets a test name a pin that does not exist. */
    return g_properties->setStringProperty(out, kPluxArgPassThroughPin, 0, behaviour + 5);
}

/* Handles the actions of all records; record goes only into the log, and shape decides how Load,
   Describe and Render act. */
static int32_t entryOf(
    int32_t record, enum Shape shape, int32_t action, PluxObjectHandle object, PluxPropertySetHandle in,
    PluxPropertySetHandle out)
{
    /* Logged before acting, so failing actions appear too and an instance's properties are read
       before its destruction is handled. */
    logAction(action, record, object, in);
    switch (action) {
    case kPluxActionLoad:
        return shape == SHAPE_FAIL_LOAD ? 8 : 0;
    case kPluxActionDescribe:
        return describe(shape, object);
    case kPluxActionCreateInstance:
        /* Create, Init and Render fail with 7, 5 and 3, so a test can tell from the code which of
           them failed. */
        return strcmp(behaviourOf(object), "fail") == 0 ? 7 : 0;
    case kPluxActionInitInstance:
        /* "initfail" returns before any GL object is made, so a later cleanup finds nothing to
           free. */
        return strcmp(behaviourOf(object), "initfail") == 0 ? 5 : initInstance(object);
    case kPluxActionCleanupInstance:
        return cleanupInstance(object);
    case kPluxActionDestroyInstance:
        /* An instance destroyed without CleanupInstance still frees its state. */
        cleanupInstance(object);
        return 0;
    case kPluxActionQueryPassThrough:
        return queryPassThrough(object, out);
    case kPluxActionRender:
        return render(shape, object);
    /* Actions without a case of their own are logged and succeed. */
    default:
        return 0;
    }
}

static void setHostOf(int32_t record, PluxHostInfo* host)
{
    /* Fetched before the logging below. Each record's setHost overwrites the pointers of the one
       before, so all records use the suites fetched last. */
    g_properties = (const PluxPropertySuite*)host->fetchSuite(host->host, kPluxSuiteProperty);
    g_parameters = (const PluxParameterSuite*)host->fetchSuite(host->host, kPluxSuiteParameter);
    g_effects = (const PluxEffectSuite*)host->fetchSuite(host->host, kPluxSuiteEffect);
    logAction(PLUX_TEST_SET_HOST, record, NULL, NULL);
}

/* Each record has its own entry and setHost, since the calls do not say which record they are for. */
#define PLUX_TEST_RECORD_FUNCTIONS(index, shape)                                                                 \
    static int32_t entry##index(                                                                                 \
        int32_t action, PluxObjectHandle object, PluxPropertySetHandle in, PluxPropertySetHandle out)            \
    {                                                                                                            \
        return entryOf(index, shape, action, object, in, out);                                                   \
    }                                                                                                            \
    static void setHost##index(PluxHostInfo* host) { setHostOf(index, host); }

#ifdef PLUX_TEST_BAD
/* The number is what the log shows as the record, and here it follows the shape, not the place in
   g_records: "com.test.bad.load" stands at index 5 but logs 1. Records whose fault lies in the
   record itself borrow the functions of number 0, as does the newer filter at the end. */
PLUX_TEST_RECORD_FUNCTIONS(0, SHAPE_FILTER)
PLUX_TEST_RECORD_FUNCTIONS(1, SHAPE_FAIL_LOAD)
PLUX_TEST_RECORD_FUNCTIONS(2, SHAPE_FAIL_DESCRIBE)
PLUX_TEST_RECORD_FUNCTIONS(3, SHAPE_NO_CONTEXT)
PLUX_TEST_RECORD_FUNCTIONS(4, SHAPE_OTHER_CONTEXT)
PLUX_TEST_RECORD_FUNCTIONS(5, SHAPE_OTHER_KIND)
PLUX_TEST_RECORD_FUNCTIONS(6, SHAPE_NO_SOURCE)
PLUX_TEST_RECORD_FUNCTIONS(7, SHAPE_SOURCE_IS_OUTPUT)
PLUX_TEST_RECORD_FUNCTIONS(8, SHAPE_NO_SOURCE_TO)
PLUX_TEST_RECORD_FUNCTIONS(9, SHAPE_INTEGER_PROGRESS)
PLUX_TEST_RECORD_FUNCTIONS(10, SHAPE_NO_PROGRESS)
PLUX_TEST_RECORD_FUNCTIONS(11, SHAPE_NO_OUTPUT)

/* Index 0 answers no record at all. */
static PluxPlugin g_records[] PLUX_TEST_RECORDS = {
    { 0, "com.test.bad.identifierless", 1, 0, setHost0, entry0 },
    { 0, NULL, 1, 0, setHost0, entry0 },
    { 0, "com.test.bad.entryless", 1, 0, setHost0, NULL },
    { 0, "com.test.bad.sethostless", 1, 0, NULL, entry0 },
    { 1, "com.test.bad.kind", 1, 0, setHost0, entry0 },
    { 0, "com.test.bad.load", 1, 0, setHost1, entry1 },
    { 0, "com.test.bad.describe", 1, 0, setHost2, entry2 },
    { 0, "com.test.bad.nocontext", 1, 0, setHost3, entry3 },
    { 0, "com.test.bad.othercontext", 1, 0, setHost4, entry4 },
    { 0, "com.test.bad.otherkind", 1, 0, setHost5, entry5 },
    { 0, "com.test.bad.nosource", 1, 0, setHost6, entry6 },
    { 0, "com.test.bad.sourceoutput", 1, 0, setHost7, entry7 },
    { 0, "com.test.bad.nosourceto", 1, 0, setHost8, entry8 },
    { 0, "com.test.bad.integerprogress", 1, 0, setHost9, entry9 },
    { 0, "com.test.bad.noprogress", 1, 0, setHost10, entry10 },
    { 0, "com.test.bad.nooutput", 1, 0, setHost11, entry11 },
    { 0, "com.test.filter", 3, 0, setHost0, entry0 },
};
/* The first record is counted but not handed out: of 17 indexes, 0 gives NULL and 1 to 16 give a
   record. */
#define PLUX_TEST_FIRST_RECORD 1
#else
/* Numbers match the places in g_records here. The three filters share an identifier and a shape,
   so only the logged number tells which of them the host called. */
PLUX_TEST_RECORD_FUNCTIONS(0, SHAPE_FILTER)
PLUX_TEST_RECORD_FUNCTIONS(1, SHAPE_FILTER)
PLUX_TEST_RECORD_FUNCTIONS(2, SHAPE_FILTER)
PLUX_TEST_RECORD_FUNCTIONS(3, SHAPE_TRANSITION)

/* 1.10 replaces 1.2; the second 1.10 is ignored. */
static PluxPlugin g_records[] PLUX_TEST_RECORDS = {
    { 0, "com.test.filter", 1, 2, setHost0, entry0 },
    { 0, "com.test.filter", 1, 10, setHost1, entry1 },
    { 0, "com.test.filter", 1, 10, setHost2, entry2 },
    { 0, "com.test.transition", 2, 0, setHost3, entry3 },
};
/* Every record of this build is handed out, from index 0 on. */
#define PLUX_TEST_FIRST_RECORD 0
#endif

/* Counts the whole array, including a first record that pluxGetPlugin withholds, so a host must
   cope with NULL for an index below the count. */
PLUX_TEST_EXPORT int32_t pluxGetNumberOfPlugins(void)
{
    return (int32_t)(sizeof g_records / sizeof g_records[0]);
}

#ifndef PLUX_TEST_NOSYM
/* The record stays the library's own static data, so the pointer is not to be freed and is good
   only while the library is loaded. */
PLUX_TEST_EXPORT PluxPlugin* pluxGetPlugin(int32_t index)
{
    /* Negative indexes and those from the count upwards give NULL; with the four records of the ok
       build, 0 to 3 are valid and 4 is not. */
    if (index < PLUX_TEST_FIRST_RECORD || index >= pluxGetNumberOfPlugins())
        return NULL;
    return &g_records[index];
}
#endif
