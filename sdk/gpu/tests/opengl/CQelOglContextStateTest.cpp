/*
 * Drives the state setters of a CQelOglContext and checks, through a log of GL calls, which of
 * them reach the driver and which the context drops because it already tracks the same value. The
 * fixture hooks a CGLCallLog into the function table behind gl(), and the tests compare the text
 * returned by Take with expected calls or ask GL itself for the resulting state. Take also empties
 * the log, so calls made while preparing a test have to be taken before the measured part starts.
 * State changed directly through gl() bypasses the tracking, and ForgetTrackedState makes the next
 * unforced setter send again.
 */
#include "CGLCallLog.h"
#include "OglContextTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using Strings = std::vector<std::string>;

// Gives each test a call log over the fixture context's function table. The log lives strictly
// inside the lifetime of that context: it is made after the base SetUp and destroyed before the
// base TearDown.
class CQelOglContextStateTest : public OglContextTest {
protected:
    void SetUp() override
    {
        // The base goes first because the next line already needs the function table that gl()
        // returns.
        OglContextTest::SetUp();
        log = std::make_unique<CGLCallLog>(gl());
// The expansion ends in a semicolon, which is why the list below has none. Only functions named in
// the list show up in the log. glBindBufferRange and glBindFramebuffer are not among them, so
// calls to those two never appear in the expected strings of this fixture; a new setter case needs
// its GL function added here first.
#define WATCH(name) VX_WATCH_GL(*log, name);
        WATCH(glViewport)
        WATCH(glClearColor)
        WATCH(glColorMask)
        WATCH(glEnable)
        WATCH(glDisable)
        WATCH(glBlendEquation)
        WATCH(glBlendEquationSeparate)
        WATCH(glBlendFuncSeparate)
        WATCH(glBlendColor)
        WATCH(glDepthRange)
        WATCH(glClearDepth)
        WATCH(glDepthFunc)
        WATCH(glDepthMask)
        WATCH(glPolygonOffset)
        WATCH(glClearStencil)
        WATCH(glStencilMaskSeparate)
        WATCH(glStencilFuncSeparate)
        WATCH(glStencilOpSeparate)
        WATCH(glCullFace)
        WATCH(glFrontFace)
        WATCH(glDrawBuffers)
        WATCH(glReadBuffer)
        WATCH(glPixelStorei)
        WATCH(glUseProgram)
        WATCH(glBindVertexArray)
        WATCH(glActiveTexture)
        WATCH(glBindSampler)
        WATCH(glEnableVertexAttribArray)
        WATCH(glDisableVertexAttribArray)
        WATCH(glVertexAttribDivisor)
        WATCH(glBindBuffer)
        WATCH(glFramebufferRenderbuffer)
        WATCH(glFramebufferTexture2D)
        WATCH(glBindRenderbuffer)
#undef WATCH
    }
    void TearDown() override
    {
        // Destroying the log puts the original entries back into the function table, so it has to
        // happen while the context that owns the table still exists.
        log.reset();
        OglContextTest::TearDown();
    }

    // Reads one integer of GL state from the driver, past the context's tracking. Use it only for
    // names that yield a single value, since there is room for just one.
    GLint Integer(GLenum name) const
    {
        // A failed query leaves the output untouched, so the -1 stays and fails the comparison
        // instead of passing as a plausible 0.
        GLint value = -1;
        gl().glGetIntegerv(name, &value);
        return value;
    }

    std::unique_ptr<CGLCallLog> log;
};

// Pairs a setter call with the exact log line it should cause. The force flag stays a parameter so
// that the same values can be sent both ways.
struct SSetterCase {
    const char* call;
    std::function<void(CQelOglContext&, bool force)> set;
};

} // namespace

// Runs each setter through the same sequence: twice unforced, once forced, then once after
// forgetting. The expected lists hold one entry each, so both a missing call and a surplus one
// fail.
TEST_F(CQelOglContextStateTest, ASetterSkipsAValueItSentUnlessForcedOrForgotten)
{
    // The draw buffer case captures this array by reference, so it has to stay alive until the
    // loop below has finished. The log prints the pointer as a plain p; the array's contents are
    // not compared here.
    const GLenum attachments[] = { GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1 };
    // In the log, enums, masks, object names and unsigned indexes appear in hex, signed integers
    // and floats in decimal. Unit 5 becomes 0x84c5 because GL_TEXTURE0 is 0x84c0, and sampler unit
    // 11 is printed as 0xb. Sampler unit 11 and vertex attribute 7 are the highest indexes
    // accepted; 12 and 8 are refused in a later test. Several cases set what is GL's default
    // anyway, such as program 0, which shows that a forgotten value counts as unknown rather than
    // as the default.
    const SSetterCase cases[] = {
        { "glViewport(1,2,30,40)", [](CQelOglContext& c, bool f) { c.SetViewport(1, 2, 30, 40, f); } },
        { "glClearColor(0.25,0.5,0.75,1)",
            [](CQelOglContext& c, bool f) { c.SetClearColor(0.25f, 0.5f, 0.75f, 1, f); } },
        { "glColorMask(0x1,0x0,0x1,0x0)",
            [](CQelOglContext& c, bool f) { c.SetColorMask(true, false, true, false, f); } },
        { "glEnable(0xbe2)", [](CQelOglContext& c, bool f) { c.SetBlendEnabled(true, f); } },
        { "glBlendEquation(0x8007)", [](CQelOglContext& c, bool f) { c.SetBlendEquation(GL_MIN, f); } },
        { "glBlendFuncSeparate(0x302,0x303,0x1,0x0)",
            [](CQelOglContext& c, bool f) {
                c.SetBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO, f);
            } },
        { "glBlendColor(1,0,0,1)", [](CQelOglContext& c, bool f) { c.SetBlendColor(1, 0, 0, 1, f); } },
        { "glEnable(0xb71)", [](CQelOglContext& c, bool f) { c.SetDepthTestEnabled(true, f); } },
        // The desktop forms receive the float setters' values.
        { "glDepthRange(0.25,0.75)", [](CQelOglContext& c, bool f) { c.SetDepthRange(0.25f, 0.75f, f); } },
        { "glClearDepth(0.5)", [](CQelOglContext& c, bool f) { c.SetClearDepth(0.5f, f); } },
        { "glDepthFunc(0x203)", [](CQelOglContext& c, bool f) { c.SetDepthFunc(GL_LEQUAL, f); } },
        { "glDepthMask(0x0)", [](CQelOglContext& c, bool f) { c.SetDepthMask(false, f); } },
        { "glEnable(0x8037)", [](CQelOglContext& c, bool f) { c.SetPolygonOffsetFillEnabled(true, f); } },
        { "glPolygonOffset(1,2)", [](CQelOglContext& c, bool f) { c.SetPolygonOffset(1, 2, f); } },
        { "glEnable(0xb90)", [](CQelOglContext& c, bool f) { c.SetStencilTestEnabled(true, f); } },
        { "glClearStencil(3)", [](CQelOglContext& c, bool f) { c.SetClearStencil(3, f); } },
        { "glStencilMaskSeparate(0x404,0xf0)", [](CQelOglContext& c, bool f) { c.SetStencilMask(true, 0xF0, f); } },
        { "glStencilMaskSeparate(0x405,0xf)", [](CQelOglContext& c, bool f) { c.SetStencilMask(false, 0x0F, f); } },
        { "glStencilFuncSeparate(0x404,0x202,1,0xff)",
            [](CQelOglContext& c, bool f) { c.SetStencilFunc(true, GL_EQUAL, 1, 0xFF, f); } },
        { "glStencilOpSeparate(0x405,0x1e00,0x1e01,0x1e02)",
            [](CQelOglContext& c, bool f) { c.SetStencilOp(false, GL_KEEP, GL_REPLACE, GL_INCR, f); } },
        { "glEnable(0xc11)", [](CQelOglContext& c, bool f) { c.SetScissorTestEnabled(true, f); } },
        { "glEnable(0xb44)", [](CQelOglContext& c, bool f) { c.SetCullFaceEnabled(true, f); } },
        { "glCullFace(0x404)", [](CQelOglContext& c, bool f) { c.SetCullFace(GL_FRONT, f); } },
        { "glFrontFace(0x900)", [](CQelOglContext& c, bool f) { c.SetFrontFace(GL_CW, f); } },
        { "glDrawBuffers(2,p)", [&](CQelOglContext& c, bool f) { c.SetDrawBuffers(2, attachments, f); } },
        { "glReadBuffer(0x8ce1)", [](CQelOglContext& c, bool f) { c.SetReadBuffer(GL_COLOR_ATTACHMENT1, f); } },
        { "glPixelStorei(0xcf5,1)", [](CQelOglContext& c, bool f) { c.SetPixelStore(GL_UNPACK_ALIGNMENT, 1, f); } },
        { "glPixelStorei(0xcf2,64)", [](CQelOglContext& c, bool f) { c.SetPixelStore(GL_UNPACK_ROW_LENGTH, 64, f); } },
        { "glPixelStorei(0xd05,2)", [](CQelOglContext& c, bool f) { c.SetPixelStore(GL_PACK_ALIGNMENT, 2, f); } },
        { "glPixelStorei(0xd02,32)", [](CQelOglContext& c, bool f) { c.SetPixelStore(GL_PACK_ROW_LENGTH, 32, f); } },
        { "glUseProgram(0x0)", [](CQelOglContext& c, bool f) { c.UseProgram(0, f); } },
        { "glBindVertexArray(0x0)", [](CQelOglContext& c, bool f) { c.BindVertexArray(0, f); } },
        { "glActiveTexture(0x84c5)", [](CQelOglContext& c, bool f) { c.SetActiveTexture(5, f); } },
        { "glBindSampler(0xb,0x0)", [](CQelOglContext& c, bool f) { c.BindSampler(11, 0, f); } },
        { "glEnableVertexAttribArray(0x7)", [](CQelOglContext& c, bool f) { c.SetVertexAttribEnabled(7, true, f); } },
        { "glVertexAttribDivisor(0x2,0x3)", [](CQelOglContext& c, bool f) { c.SetVertexAttribDivisor(2, 3, f); } },
        { "glBindBuffer(0x8892,0x0)", [](CQelOglContext& c, bool f) { c.BindBuffer(GL_ARRAY_BUFFER, 0, f); } },
        { "glBindBuffer(0x88eb,0x0)", [](CQelOglContext& c, bool f) { c.BindBuffer(GL_PIXEL_PACK_BUFFER, 0, f); } },
        { "glBindBuffer(0x8a11,0x0)", [](CQelOglContext& c, bool f) { c.BindBuffer(GL_UNIFORM_BUFFER, 0, f); } },
        { "glBindBuffer(0x90d2,0x0)", [](CQelOglContext& c, bool f) { c.BindBuffer(GL_SHADER_STORAGE_BUFFER, 0, f); } },
        { "glFramebufferRenderbuffer(0x8d40,0x8d00,0x8d41,0x0)",
            [](CQelOglContext& c, bool f) { c.AttachRenderBuffer(GL_DEPTH_ATTACHMENT, 0, f); } },
        { "glFramebufferTexture2D(0x8d40,0x8ce3,0xde1,0x0,0)",
            [](CQelOglContext& c, bool f) { c.AttachTexture2D(GL_COLOR_ATTACHMENT3, GL_TEXTURE_2D, 0, 0, 1, f); } },
    };
    for (const SSetterCase& c : cases) {
        // Without this, a value tracked since the context was set up could equal the one under
        // test, and the first call would be skipped. The Take after it drops whatever was logged
        // earlier.
        context->ForgetTrackedState();
        log->Take();
        c.set(*context, false);
        c.set(*context, false);
        EXPECT_EQ(log->Take(), Strings { c.call }) << "sent once: " << c.call;
        // The tracked value still equals the one passed, so only the force flag can explain a call
        // here.
        c.set(*context, true);
        EXPECT_EQ(log->Take(), Strings { c.call }) << "forced: " << c.call;
        context->ForgetTrackedState();
        // GL still holds this value, but the context no longer knows that and must send it.
        c.set(*context, false);
        EXPECT_EQ(log->Take(), Strings { c.call }) << "forgotten: " << c.call;
    }
    // The log shows that calls were made, not that GL accepted them. This check catches an
    // argument the driver rejected in one of the cases.
    EXPECT_EQ(gl().glGetError(), GLenum(GL_NO_ERROR));
}

// Covers cases where a repeated or similar call must still be sent: a value that compares unequal
// to itself, a pair of values only half of which matches, and targets outside the tracking.
TEST_F(CQelOglContextStateTest, ValuesThatNeverMatchTheirTrackedOnes)
{
    // A NaN never equals itself.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    context->SetClearColor(nan, 0, 0, 0);
    context->SetClearColor(nan, 0, 0, 0);
    EXPECT_EQ(log->Take().size(), 2u);

    // One equation for both is a change from two different ones.
    context->SetBlendEquationSeparate(GL_FUNC_ADD, GL_MAX);
    // The RGB half already is GL_FUNC_ADD, but alpha is tracked as GL_MAX, so the call has to go
    // out. It updates both halves, and the separate call on the next line therefore matches and is
    // dropped.
    context->SetBlendEquation(GL_FUNC_ADD);
    context->SetBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    EXPECT_EQ(log->Take(), (Strings { "glBlendEquationSeparate(0x8006,0x8008)", "glBlendEquation(0x8006)" }));

    // Disabling after enabling, and any untracked target, reach the driver.
    context->SetBlendEnabled(true);
    context->SetBlendEnabled(false);
    context->BindBuffer(GL_COPY_READ_BUFFER, 0);
    context->BindBuffer(GL_COPY_READ_BUFFER, 0);
    context->SetPixelStore(GL_UNPACK_SKIP_ROWS, 0);
    context->SetPixelStore(GL_UNPACK_SKIP_ROWS, 0);
    EXPECT_EQ(log->Take(),
        (Strings { "glEnable(0xbe2)", "glDisable(0xbe2)", "glBindBuffer(0x8f36,0x0)", "glBindBuffer(0x8f36,0x0)",
            "glPixelStorei(0xcf3,0)", "glPixelStorei(0xcf3,0)" }));
}

// Checks the limits of the tracking itself. Most calls past a limit are dropped with a debug
// message, while too many draw buffers are cut down to the number tracked.
TEST_F(CQelOglContextStateTest, RefusesIndexesBeyondWhatItTracks)
{
    // The driver must allow more than the context tracks. With at least 32 units and 8 draw
    // buffers, the refusal of unit 12 and the cut from five buffers to four come from the context
    // and not from GL.
    ASSERT_GE(Integer(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS), 32);
    ASSERT_GE(Integer(GL_MAX_DRAW_BUFFERS), 8);
    // Each index is the first one past the end: 12 for texture units 0 to 11, and 8 for vertex
    // attributes 0 to 7. The last entry asks for 4 samples on a texture attachment, which this
    // context turns down as unsupported.
    const std::pair<std::function<void()>, const char*> refused[] = {
        { [&] { context->SetActiveTexture(12); }, "Exceed maximum tracked texture units count!\n" },
        { [&] { context->BindSampler(12, 0); }, "Binding sampler exceed maximum tracked texture units count!\n" },
        { [&] { context->SetVertexAttribEnabled(8, true); }, "Exceed maximum tracked vertex attributes count!\n" },
        { [&] { context->SetVertexAttribDivisor(8, 1); }, "Exceed maximum tracked vertex attributes count!\n" },
        { [&] { context->AttachTexture2D(GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0, 4); },
            "EXT_multisampled_render_to_texture is not supported in this device!\n" },
    };
    for (const auto& [call, message] : refused) {
        EXPECT_EQ(debugOutputOf(call), message);
        // A refused call must not touch GL at all; the message is its only effect.
        EXPECT_TRUE(log->Take().empty()) << message;
    }

    const GLenum five[] = { GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1, GL_COLOR_ATTACHMENT2, GL_COLOR_ATTACHMENT3,
        GL_COLOR_ATTACHMENT4 };
    // Unlike the refusals above, this call still goes out, with the count lowered from 5 to 4.
    EXPECT_EQ(debugOutputOf([&] { context->SetDrawBuffers(5, five); }), "Exceed maximum tracked draw buffers count!\n");
    EXPECT_EQ(log->Take(), Strings { "glDrawBuffers(4,p)" });
    EXPECT_EQ(Integer(GL_DRAW_BUFFER3), GL_COLOR_ATTACHMENT3);
    // glDrawBuffers sets the outputs it is not given to GL_NONE, so this shows that the fifth
    // attachment never reached the driver.
    EXPECT_EQ(Integer(GL_DRAW_BUFFER4), GL_NONE);
}

// An attachment point can be emptied as a render buffer or as a texture, and GL ends up in the
// same state. The context has to treat both as equal, yet still notice when a real texture sits
// there.
TEST_F(CQelOglContextStateTest, EmptyAttachmentsMatchWhicheverKindLeftThemEmpty)
{
    GLuint texture = 0;
    gl().glGenTextures(1, &texture);
    // A generated name becomes a texture object only when it is first bound, and attaching it
    // needs the object.
    gl().glBindTexture(GL_TEXTURE_2D, texture);
    gl().glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    log->Take();

    context->AttachRenderBuffer(GL_COLOR_ATTACHMENT0, 0);
    context->AttachTexture2D(GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0, 1);
    context->AttachRenderBuffer(GL_COLOR_ATTACHMENT0, 0);
    // Three requests to empty the same attachment, switching kind each time, lead to a single
    // call.
    EXPECT_EQ(log->Take().size(), 1u);

    context->AttachTexture2D(GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0, 1);
    // An attachment belongs to the bound framebuffer, so the context's own one has to be bound for
    // the query below to look at the right object.
    EXPECT_EQ(GLuint(Integer(GL_FRAMEBUFFER_BINDING)), context->GetFramebuffer());
    GLint attached = 0;
    gl().glGetFramebufferAttachmentParameteriv(
        GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &attached);
    EXPECT_EQ(GLuint(attached), texture);
    context->AttachTexture2D(GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0, 1);
    context->AttachRenderBuffer(GL_COLOR_ATTACHMENT0, 0);
    // The two calls are the attaching of the real texture and its removal with texture 0. The
    // render buffer 0 that follows finds the attachment empty and is dropped.
    EXPECT_EQ(log->Take().size(), 2u) << "texture 0 over a texture is sent";

    // Attachments the cache does not track are always sent.
    context->AttachRenderBuffer(GL_COLOR_ATTACHMENT4, 0);
    context->AttachRenderBuffer(GL_COLOR_ATTACHMENT4, 0);
    EXPECT_EQ(log->Take().size(), 2u);
    gl().glDeleteTextures(1, &texture);
}

// glBindBufferRange changes the indexed binding and also the generic binding of the same target.
// The context has to follow both, or it would skip a later BindBuffer in the belief that the old
// buffer is still bound.
TEST_F(CQelOglContextStateTest, BindingARangeMovesTheGenericBindingToo)
{
    GLuint buffers[2] = {};
    gl().glGenBuffers(2, buffers);
    for (GLuint buffer : buffers) {
        gl().glBindBuffer(GL_UNIFORM_BUFFER, buffer);
        // Gives both buffers storage, so that the 64 bytes bound from offset 0 lie inside the 256
        // allocated. Offset 0 also satisfies whatever offset alignment the driver demands.
        gl().glBufferData(GL_UNIFORM_BUFFER, 256, nullptr, GL_STATIC_DRAW);
    }
    for (const GLenum target : { GLenum(GL_UNIFORM_BUFFER), GLenum(GL_SHADER_STORAGE_BUFFER) }) {
        const GLenum query = target == GL_UNIFORM_BUFFER ? GL_UNIFORM_BUFFER_BINDING : GL_SHADER_STORAGE_BUFFER_BINDING;
        context->BindBuffer(target, buffers[0]);
        context->BindBufferRange(target, 1, buffers[1], 0, 64);
        EXPECT_EQ(GLuint(Integer(query)), buffers[1]);
        // The generic binding holds the range's buffer now, so binding the first again is sent.
        context->BindBuffer(target, buffers[0]);
        // If the context had kept buffers[0] as the tracked binding after the range call, the bind
        // above would have been dropped and this query would still return buffers[1].
        EXPECT_EQ(GLuint(Integer(query)), buffers[0]) << std::hex << target;
    }
    gl().glDeleteBuffers(2, buffers);
}

// Changes a wide range of state through gl(), then resets and asks the driver for each value. The
// second half compares the calls sent by an unforced and a forced reset.
TEST_F(CQelOglContextStateTest, ResettingPutsTheGLDefaultsBackWhateverForeignCodeLeft)
{
    GLuint program = gl().glCreateProgram();
    GLuint buffer = 0;
    gl().glGenBuffers(1, &buffer);
    gl().glEnable(GL_BLEND);
    gl().glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    gl().glBlendEquationSeparate(GL_MAX, GL_MIN);
    gl().glEnable(GL_DEPTH_TEST);
    gl().glDepthFunc(GL_GREATER);
    gl().glStencilMaskSeparate(GL_BACK, 0x3);
    gl().glStencilFuncSeparate(GL_FRONT, GL_NEVER, 4, 0x7);
    gl().glEnable(GL_CULL_FACE);
    gl().glFrontFace(GL_CW);
    gl().glPixelStorei(GL_PACK_ALIGNMENT, 8);
    gl().glPixelStorei(GL_UNPACK_ROW_LENGTH, 16);
    gl().glActiveTexture(GL_TEXTURE3);
    gl().glUseProgram(program);
    gl().glBindBuffer(GL_ARRAY_BUFFER, buffer);
    gl().glBindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer);
    gl().glEnableVertexAttribArray(2);
    gl().glClearColor(1, 1, 1, 1);
    gl().glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The reset below is unforced and compares against tracked values. They know nothing of the
    // direct calls above, so keeping them would let the reset skip state that looks like the
    // default but no longer is.
    context->ForgetTrackedState();
    // Makes sure the reset starts with the context's framebuffers unbound, so that the check of
    // the draw framebuffer binding further down shows the reset binding them.
    context->UnbindContextFramebuffers();
    log->Take();

    context->ResetTrackedState(false);
    // The draw and read buffer defaults are GL_COLOR_ATTACHMENT0 because the queries run with the
    // context's framebuffer objects bound; a window's default framebuffer would start with GL_BACK
    // or GL_FRONT instead.
    const std::pair<GLenum, GLint> defaults[] = { { GL_BLEND, GL_FALSE }, { GL_BLEND_SRC_RGB, GL_ONE },
        { GL_BLEND_DST_RGB, GL_ZERO }, { GL_BLEND_DST_ALPHA, GL_ZERO }, { GL_BLEND_EQUATION_RGB, GL_FUNC_ADD },
        { GL_BLEND_EQUATION_ALPHA, GL_FUNC_ADD }, { GL_DEPTH_TEST, GL_FALSE }, { GL_DEPTH_FUNC, GL_LESS },
        { GL_STENCIL_BACK_WRITEMASK,
            0x7FFFFFFF }, // all ones, clamped by the query { GL_STENCIL_FUNC, GL_ALWAYS }, { GL_STENCIL_REF, 0 },
        { GL_CULL_FACE, GL_FALSE }, { GL_FRONT_FACE, GL_CCW }, { GL_PACK_ALIGNMENT, 4 }, { GL_UNPACK_ROW_LENGTH, 0 },
        { GL_ACTIVE_TEXTURE, GL_TEXTURE0 }, { GL_CURRENT_PROGRAM, 0 }, { GL_ARRAY_BUFFER_BINDING, 0 },
        { GL_PIXEL_UNPACK_BUFFER_BINDING, 0 }, { GL_DRAW_BUFFER0, GL_COLOR_ATTACHMENT0 },
        { GL_READ_BUFFER, GL_COLOR_ATTACHMENT0 } };
    for (const auto& [name, value] : defaults)
        EXPECT_EQ(Integer(name), value) << std::hex << name;
    GLint enabled = -1;
    // Array enables are kept per vertex attribute and cannot be read through Integer. Attribute 2
    // is the one switched on above.
    gl().glGetVertexAttribiv(2, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ(enabled, GL_FALSE);
    // Starting from -1 makes the sum -4 if the query writes nothing, so a failed query cannot look
    // like the cleared colour.
    GLfloat clear[4] = { -1, -1, -1, -1 };
    gl().glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[0] + clear[1] + clear[2] + clear[3], 0.0f);
    EXPECT_EQ(GLuint(Integer(GL_DRAW_FRAMEBUFFER_BINDING)), context->GetFramebuffer());
    EXPECT_EQ(gl().glGetError(), GLenum(GL_NO_ERROR));

    // A forced reset sends what a reset from a forgotten state sends; an unforced one only the
    // untracked render buffer binding.
    const Strings fromForgotten = log->Take();
    context->ResetTrackedState(false);
    // Right after a reset the tracked values already are the defaults, so the unforced call drops
    // them all.
    EXPECT_EQ(log->Take(), Strings { "glBindRenderbuffer(0x8d41,0x0)" });
    context->ResetTrackedState(true);
    // The lists are compared entry by entry, so a forced reset has to send the same calls in the
    // same order.
    EXPECT_EQ(log->Take(), fromForgotten);
    gl().glDeleteProgram(program);
    gl().glDeleteBuffers(1, &buffer);
}

// In a core profile, attribute arrays and the element array binding belong to a vertex array
// object, which the reset must leave as it is. The disable function is watched only to show that
// it is not called.
TEST_F(CQelOglContextStateTest, ACoreProfileResetLeavesTheVertexArrayStateAlone)
{
    context->DoneCurrent();
    const auto core = MakeOglContext(VxOpenGLCoreProfile);
    ASSERT_NE(core, nullptr);
    ASSERT_TRUE(core->MakeCurrent());
    // Declared after the core context so that it is destroyed first and can still restore that
    // context's function table.
    CGLCallLog coreLog(*core->GL());
    VX_WATCH_GL(coreLog, glBindBuffer);
    VX_WATCH_GL(coreLog, glDisableVertexAttribArray);
    core->ResetTrackedState(false);
    // The three targets are the array, pixel unpack and pixel pack buffers. An element array bind
    // would appear as 0x8893, and a disabled attribute as a glDisableVertexAttribArray entry.
    EXPECT_EQ(coreLog.Take(),
        (Strings { "glBindBuffer(0x8892,0x0)", "glBindBuffer(0x88ec,0x0)", "glBindBuffer(0x88eb,0x0)" }));
    EXPECT_EQ(core->GL()->glGetError(), GLenum(GL_NO_ERROR));
    core->DoneCurrent();
    // The fixture's context was released for the core one and is made current again before the
    // teardown uses it.
    ASSERT_TRUE(context->MakeCurrent());
}
