/*
 * Checks what a parameter registry holds after construction: the built-in effect definitions, the
 * entries that the 2D and 3D forms share or keep to themselves, the filters added by an installed
 * plug-in source, and the easing curve names. The built-in definitions are turned into text and
 * compared line by line with a data file, so the helpers must reproduce its notation exactly. The
 * plug-in source is installed globally and consulted while a registry is constructed, so it has to
 * be in place before that and removed afterwards.
 */
#include "CVxStoryboardParamRegistry.h"

#include "EVxStoryboardCurveMode.h"
#include "IVxStoryboardPluginFilterDefs.h"
#include "StoryboardDocuments.h"
#include "StoryboardLogTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Numbers as the tables write them: integers without a point, others in the fewest digits that
// read back the same.
std::string numberText(double value)
{
    char text[40];
    // The cast is defined only for values within the range of long long. Negative zero equals 0
    // and is written without its sign.
    if (value == double(static_cast<long long>(value))) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
        return text;
    }
    // For 0.375 the tries are 0.4, 0.38 and 0.375, and the third reads back equal. 17 significant
    // digits are enough for any double, so the loop ends with an exact text.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::stod(text) == value)
            break;
    }
    return text;
}

// The wording, spacing and brackets are part of the comparison with the data file, so a change
// here needs the same change there.
std::string paramText(const SVxStoryboardParamDef& def)
{
    const std::string name = "\"" + def.name.toStdString() + "\" ";
    switch (def.type) {
    case VxStoryboardParamFloat:
        return name + numberText(def.defaultValue) + " [" + numberText(def.minValue) + ", " + numberText(def.maxValue)
            + "]";
    case VxStoryboardParamBoolean:
        return name + "boolean " + (def.defaultBool ? "true" : "false");
    case VxStoryboardParamColor:
        return name + "colour (" + numberText(def.defaultColor.red) + ", " + numberText(def.defaultColor.green) + ", "
            + numberText(def.defaultColor.blue) + ", " + numberText(def.defaultColor.alpha) + ")";
    case VxStoryboardParamString:
        return name + "string (kind " + std::to_string(def.stringKind) + ") "
            + (def.defaultString.isEmpty() ? "empty" : "\"" + def.defaultString.toStdString() + "\"");
    case VxStoryboardParamArbitrary:
        // The short form needs both a parser and no default object; if either condition fails, the
        // longer text is written.
        return name + (def.parser && !def.defaultObject ? "arbitrary" : "arbitrary with a default");
    default:
        return name + "of type " + std::to_string(def.type);
    }
}

// One definition in the notation of the tables: name, index, then each parameter in declaration order.
std::string definitionText(const CVxStoryboardEffectDef& def)
{
    std::string text = "- \"" + def.name().toStdString() + "\" (" + std::to_string(def.index()) + "): ";
    // Without this return, the replacement below would cut the colon and space off the heading
    // instead of a trailing separator.
    if (def.paramDefs().empty())
        return text + "no parameters.";
    for (const SVxStoryboardParamDef& param : def.paramDefs())
        text += paramText(param) + "; ";
    // Each parameter ends in a semicolon and a space; the last pair becomes the full stop.
    text.replace(text.size() - 2, 2, ".");
    return text;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // A newline at the end of the text adds no empty last line, so the count matches the number of
    // definitions.
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// "14 to 31, 33, ..." as the indices it names.
std::vector<int> indicesOf(const std::string& text)
{
    std::vector<int> indices;
    std::istringstream stream(text);
    for (std::string item; std::getline(stream, item, ',');) {
        int first = 0;
        int last = 0;
        // "34 to 39" fills both numbers and gives six indices. "33" fills only the first, so the
        // range shrinks to that one index. %d skips the space left after the comma.
        if (std::sscanf(item.c_str(), "%d to %d", &first, &last) != 2)
            last = first;
        for (int index = first; index <= last; ++index)
            indices.push_back(index);
    }
    return indices;
}

std::vector<int> registeredIndices(const CVxStoryboardParamRegistry& registry)
{
    std::vector<int> indices;
    for (const auto& def : registry.effectDefs())
        indices.push_back(def->index());
    return indices;
}

TEST(CVxStoryboardParamRegistry, BuiltinTablesMatchTheirText)
{
    std::vector<std::string> dumped;
    // An index without a definition gives null and adds no line, so the dump lists the existing
    // ones in ascending order.
    for (int index = -1; index <= 87; ++index) {
        if (const auto def = CVxStoryboardParamRegistry::CreateBuiltinEffectDef(index))
            dumped.push_back(definitionText(*def));
    }
    const std::vector<std::string> expected = linesOf(ReadTestData("builtin-effect-defs.txt"));
    // Stops the test on a difference in size, since the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(dumped.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(dumped[i], expected[i]);
    for (const int missing : { 63, 64, 65, 69 })
        EXPECT_FALSE(CVxStoryboardParamRegistry::CreateBuiltinEffectDef(missing)) << missing;
}

TEST(CVxStoryboardParamRegistry, EachFormRegistersItsEntriesInOrder)
{
    // The order is that of registration, not of the numbers: 33 comes before 32. The list names 69
    // indices, which are 14 to 86 without 63, 64, 65 and 69. With its own entries in front, the 2D
    // form has 72 and the 3D form 80.
    const std::vector<int> shared = indicesOf("14 to 31, 33, 32, 34 to 39, 80, 40, 43, 44, 45, 46, 47, 41, 42, 78, "
                                              "48 to 55, 72, 56 to 61, 79, 62, 66, 67, 68, 85, 70, 77, 71, 73, 74, "
                                              "81, 75, 76, 82, 83, 84, 86");
    std::vector<int> flat = indicesOf("0 to 2");
    flat.insert(flat.end(), shared.begin(), shared.end());
    std::vector<int> scene = indicesOf("3 to 13");
    scene.insert(scene.end(), shared.begin(), shared.end());

    const CVxStoryboardParamRegistry registry2D(false);
    const CVxStoryboardParamRegistry registry3D(true);
    EXPECT_EQ(registeredIndices(registry2D), flat);
    EXPECT_EQ(registeredIndices(registry3D), scene);

    const struct {
        const char* name;
        int category;
        bool in2D;
        bool in3D;
    } cases[] = {
        { "alphaPattern", VxStoryboardTrackEffect, true, false },
        { "timeRemap", VxStoryboardTrackEffect, true, false },
        { "camera", VxStoryboardSceneObject3D, false, true },
        { "geometryLoader", VxStoryboardGeometry3D, false, true },
        { "textAnimRangeSelector", VxStoryboardTextAnimatorPart, true, true },
        { "matte", VxStoryboardFilter, true, true },
        { "pixelGapFill", VxStoryboardFilter, true, true },
        { "Matte", VxStoryboardFilter, false, false },
        { "plugin:", VxStoryboardFilter, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CVxStoryboardEffectDef* flatDef = registry2D.FindEffectDef(CVxString(c.name));
        const CVxStoryboardEffectDef* sceneDef = registry3D.FindEffectDef(CVxString(c.name));
        EXPECT_EQ(flatDef != nullptr, c.in2D);
        EXPECT_EQ(sceneDef != nullptr, c.in3D);
        // Either form will do for the category, as a name found in both must agree with the same
        // row. Names found in neither skip these checks.
        const CVxStoryboardEffectDef* def = flatDef ? flatDef : sceneDef;
        if (def) {
            EXPECT_EQ(def->category(), c.category);
            EXPECT_FALSE(def->singleInstance());
        }
    }
}

// Stands in for a plug-in source: it offers one new filter and one whose name is already built in,
// and counts how often a registry asks.
class CFakePluginFilters final : public IVxStoryboardPluginFilterDefs {
public:
    void AddPluginFilterDefs(CVxStoryboardParamRegistry& registry) override
    {
        ++calls;
        auto blur = std::make_unique<CVxStoryboardEffectDef>(
            CVxStoryboardEffectDef::kPluginIndex, VxStoryboardFilter, CVxString("plugin:com.example.blur"), false);
        // Parameters are declared before the move, which hands the definition to the registry and
        // leaves blur null.
        blur->DeclareFloatParam(CVxString("amount"), 2, 0, 10);
        registry.RegisterEffectDef(std::move(blur));
        // A plug-in cannot take a built-in name over.
        registry.RegisterEffectDef(std::make_unique<CVxStoryboardEffectDef>(
            CVxStoryboardEffectDef::kPluginIndex, VxStoryboardFilter, CVxString("vortex"), false));
    }

    int calls = 0;
};

TEST(CVxStoryboardParamRegistry, PluginFiltersComeAfterTheBuiltinTable)
{
    EXPECT_FALSE(CVxStoryboardParamRegistry(false).FindEffectDef(CVxString("plugin:com.example.blur")));
    CFakePluginFilters plugins;
    // The pointer refers to a local object, so it is reset below before that object goes away.
    // Both registries are built in between, which accounts for the two calls.
    VxInstallStoryboardPluginFilterDefs(&plugins);
    CVxStoryboardParamRegistry registry(false);
    const CVxStoryboardParamRegistry scene(true);
    VxInstallStoryboardPluginFilterDefs(nullptr);

    EXPECT_EQ(plugins.calls, 2);
    ASSERT_FALSE(registry.effectDefs().empty());
    // The refused "vortex" was offered after the blur filter, so finding blur last shows that
    // nothing was appended for it.
    const CVxStoryboardEffectDef& last = *registry.effectDefs().back();
    EXPECT_EQ(last.name(), CVxString("plugin:com.example.blur"));
    EXPECT_EQ(last.index(), CVxStoryboardEffectDef::kPluginIndex);
    EXPECT_EQ(registry.FindEffectDef(CVxString("vortex"))->index(), 36);
    ASSERT_TRUE(scene.FindEffectDef(CVxString("plugin:com.example.blur")));

    // A registry built after the reset no longer has the filter, while the earlier ones keep
    // theirs.
    EXPECT_FALSE(CVxStoryboardParamRegistry(false).FindEffectDef(CVxString("plugin:com.example.blur")));

    // Its parameters are animated like any other.
    const auto set = ReadEffect(registry, "plugin:com.example.blur",
        "<animation paramName=\"amount\"><key time=\"0\" value=\"20\"/><key time=\"10\" value=\"0\"/></animation>");
    // The key value 20 is limited to the declared maximum of 10 before interpolation, so halfway
    // from 10 to 0 gives 5. Limiting only the result would give 10.
    EXPECT_EQ(set->GetFloat(CVxString("amount"), 5, nullptr), 5);
}

class CurveModeNamesTest : public StoryboardLogTest { };

TEST_F(CurveModeNamesTest, NamesAreMatchedExactly)
{
    CVxStoryboardParamRegistry registry(false);
    // A name's position in the table is its code; the rows below also pin some codes by number, so
    // reordering the table is noticed.
    for (int code = 0; code < kVxStoryboardCurveModeCount; ++code)
        EXPECT_EQ(
            registry.easingCurves().ParseEasingCurve(CVxString::fromLatin1(kVxStoryboardCurveModeNames[code])), code);
    const struct {
        const char* name;
        int code;
    } known[] = { { "linear", 0 }, { "inQuad", 1 }, { "outInBounce", 40 }, { "Bezier", 41 }, { "outBack", 34 } };
    for (const auto& c : known)
        EXPECT_EQ(registry.easingCurves().ParseEasingCurve(CVxString(c.name)), c.code) << c.name;
    EXPECT_TRUE(takeLog().empty());
    // An unknown name gives 0, which is also the code of "linear", so only the log record tells
    // them apart. The log is taken on each pass, so a record from one name cannot satisfy the
    // next.
    for (const char* unknown : { "bezier", "InQuad", "linear ", "" }) {
        EXPECT_EQ(registry.easingCurves().ParseEasingCurve(CVxString(unknown)), 0) << unknown;
        EXPECT_NE(takeLog().find(std::string("Invalid curve mode ") + unknown), std::string::npos) << unknown;
    }
}

} // namespace
