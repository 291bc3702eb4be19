#include "CVxString.h"

#include "VxTestText.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

using FrameFunction = int (*)(const CVxString&, CVxString*);

TEST(CVxStringExport, PluginWithoutTheLibraryRunsOnTheProgramsMembers)
{
    // RTLD_NOW: a member the program does not export fails the load, not a later call.
    void* plugin = dlopen(VX_STRING_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(plugin, nullptr) << dlerror();
    auto frame = reinterpret_cast<FrameFunction>(dlsym(plugin, "vxStringPluginFrame"));
    ASSERT_NE(frame, nullptr) << dlerror();

    CVxString name = makeString(u"Tarnelo");
    CVxString framed;
    EXPECT_EQ(frame(name, &framed), 0);
    EXPECT_EQ(textOf(framed), u"[Tarnelo]");
    EXPECT_EQ(framed.capacity(), 9);
    EXPECT_EQ(name.data_ptr()->ref.load(), 1); // the plug-in dropped its copies
    EXPECT_EQ(dlclose(plugin), 0);
}

TEST(CVxStringExport, ProgramExportsTheStringButNotTheBlockRoutines)
{
    EXPECT_NE(dlsym(RTLD_DEFAULT, "_ZNK9CVxString6isNullEv"), nullptr); // CVxString::isNull
    EXPECT_NE(dlsym(RTLD_DEFAULT, "_ZN9CVxString11reallocDataEjb"), nullptr); // private, called inline
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "_ZN12SVxArrayData10staticNullEv"), nullptr); // SVxArrayData::staticNull
}

} // namespace
