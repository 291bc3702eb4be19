/*
 * Compares a descriptor with the tables that the declaration tests write down.
 * VxExpectAppFxDeclarations creates it, then checks presets, parameters and the two flags in turn.
 * For each parameter row, expectKind reads the definition in words and expectMenu compares the
 * menu's items. The helpers return void because ASSERT needs that, and a failed ASSERT leaves only
 * the helper it stands in.
 */
#include "SVxExpectedAppFxDeclarations.h"
#include "VxAppFxRegistry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

// The parameters that every descriptor lists besides its own. It has to change along with that
// common set, or the count fails for each effect.
constexpr std::size_t kCommonParamCount = 10;

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream stream(text);
    // An empty text gives no parts, and a separator at the very end adds no empty one: "YUV|HSV"
    // and "YUV|HSV|" both give two.
    for (std::string part; std::getline(stream, part, separator);)
        parts.push_back(part);
    return parts;
}

// The numbers of "D [MIN, MAX]" or "(A, B, C)", in order.
std::vector<double> numbersOf(const std::string& text)
{
    std::vector<double> numbers;
    const char* cursor = text.c_str();
    while (*cursor) {
        char* end = nullptr;
        const double number = std::strtod(cursor, &end);
        // strtod converted nothing here, so one character such as '[' or ',' is skipped. "0 [-20,
        // 20]" gives 0, -20 and 20, the minus sign staying with its number.
        if (end == cursor) {
            ++cursor;
            continue;
        }
        numbers.push_back(number);
        cursor = end;
    }
    return numbers;
}

std::string bytes(const CVxByteArray& array)
{
    // The size is passed along, so a zero byte inside the array doesn't cut the text short.
    return std::string(array.constData(), static_cast<std::size_t>(array.size()));
}

void expectKind(const SVxEffectParamDef& def, const std::string& kind)
{
    const std::string word = kind.substr(0, kind.find(' '));
    // A single word such as "object" has no rest, and substr from one past its end would throw.
    const std::string rest = kind.size() > word.size() ? kind.substr(word.size() + 1) : std::string();
    const std::vector<double> numbers = numbersOf(rest);
    if (word == "float") {
        ASSERT_EQ(def.type, VxParamTypeFloat);
        ASSERT_EQ(numbers.size(), 3u);
        // Compared without tolerance, so the default must be exactly the double that strtod reads.
        EXPECT_EQ(def.floatDefault, numbers[0]);
        EXPECT_EQ(def.floatMinimum, numbers[1]);
        EXPECT_EQ(def.floatMaximum, numbers[2]);
    } else if (word == "int") {
        ASSERT_EQ(def.type, VxParamTypeInt);
        ASSERT_EQ(numbers.size(), 3u);
        EXPECT_EQ(def.intDefault, numbers[0]);
        EXPECT_EQ(def.intMinimum, numbers[1]);
        EXPECT_EQ(def.intMaximum, numbers[2]);
    } else if (word == "bool") {
        ASSERT_EQ(def.type, VxParamTypeBoolean);
        // Only the low byte of the flag is compared. Any word but "true" expects 0.
        EXPECT_EQ(def.booleanDefault & 0xff, rest == "true" ? 1 : 0);
    } else if (word == "string") {
        ASSERT_EQ(def.type, VxParamTypeString);
        // Drops the first and last character, the quotes around the text.
        const std::string text = rest.empty() ? std::string() : rest.substr(1, rest.size() - 2);
        EXPECT_EQ(def.defaultString.toStdString(), text);
    } else if (word == "colour" || word == "pos2D" || word == "pos3D") {
        ASSERT_EQ(def.type,
            word == "colour"      ? VxParamTypeColor
                : word == "pos2D" ? VxParamTypePosition2D
                                  : VxParamTypePosition3D);
        // Narrowed to float because 0.1 as a double is not equal to 0.1f.
        for (std::size_t i = 0; i < numbers.size(); ++i)
            EXPECT_EQ(def.vectorDefault[i], static_cast<float>(numbers[i])) << "component " << i;
    } else if (word == "object") {
        EXPECT_EQ(def.type, VxParamTypeObject);
    } else {
        ASSERT_EQ(word, "menu");
        EXPECT_EQ(def.type, VxParamTypeMenu);
    }
}

void expectMenu(const CVxAppFxDesc& desc, const SVxExpectedAppFxParam& row)
{
    const SVxAppFxMenuDef* menu = desc.findMenuDef(CVxByteArray(row.name));
    ASSERT_NE(menu, nullptr);
    const std::vector<std::string> items = split(row.menuItems, '|');
    const std::vector<std::string> labels = row.menuLabels ? split(row.menuLabels, '|') : items;
    // Both sizes are asserted before the loop indexes by them.
    ASSERT_EQ(menu->items.size(), items.size());
    ASSERT_EQ(labels.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(bytes(menu->items[i].first), items[i]);
        EXPECT_EQ(menu->items[i].second.toStdString(), labels[i]);
    }
    EXPECT_EQ(bytes(menu->defaultItemId), row.menuDefault);
    // The default is kept as a name and as an index, and both must lead to the same item.
    EXPECT_EQ(bytes(menu->items[menu->defaultIndex].first), row.menuDefault);
    EXPECT_EQ(menu->paramId, row.id);
}

void expectParams(const CVxAppFxDesc& desc, const std::vector<SVxExpectedAppFxParam>& rows)
{
    for (const SVxExpectedAppFxParam& row : rows) {
        SCOPED_TRACE(row.name);
        const SVxAppFxParamDef* param = desc.findParamDef(CVxByteArray(row.name));
        // Ends this helper at the first name not found, so later rows are not checked.
        ASSERT_NE(param, nullptr);
        EXPECT_EQ(param->definition.id, row.id);
        EXPECT_TRUE(param->text.isEmpty());
        expectKind(param->definition, row.kind);
        if (row.menuItems)
            expectMenu(desc, row);
        else
            EXPECT_EQ(desc.findMenuDef(CVxByteArray(row.name)), nullptr);
    }
    std::vector<SVxAppFxParamInfo> all;
    desc.getAllParamsDef(&all);
    // Catches what the row loop can't: a published name that no row mentions. Three rows demand
    // 13.
    EXPECT_EQ(all.size(), rows.size() + kCommonParamCount);
}

void expectPresets(const CVxAppFxDesc& desc, const std::vector<SVxExpectedAppFxPreset>& rows)
{
    const std::vector<SVxAppFxPresetValue>& presets = desc.presets();
    ASSERT_EQ(presets.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const SVxAppFxPresetValue& preset = presets[i];
        EXPECT_EQ(preset.paramId, rows[i].id);
        // Asserted because the type decides which member is read below.
        ASSERT_EQ(preset.value.type, rows[i].type);
        EXPECT_EQ(preset.aspectRatioPath, rows[i].aspectRatioPath);
        if (rows[i].type == VxParamTypeString)
            EXPECT_EQ(preset.value.stringValue.toStdString(), rows[i].text);
        else if (rows[i].type == VxParamTypeBoolean)
            EXPECT_EQ(preset.value.value.booleanValue, rows[i].number != 0.0 ? 1 : 0);
        else if (rows[i].type == VxParamTypeMenu)
            EXPECT_EQ(preset.value.value.menuValue, rows[i].number);
        else if (rows[i].type == VxParamTypeInt)
            EXPECT_EQ(preset.value.value.intValue, rows[i].number);
        else
            EXPECT_EQ(preset.value.value.floatValue, rows[i].number);
    }
}

} // namespace

void VxExpectAppFxDeclarations(const SVxExpectedAppFxEffect& effect)
{
    SCOPED_TRACE(effect.displayName);
    const auto desc
        = effect.video ? createVideoAppFxDesc(effect.displayName) : createAudioAppFxDesc(effect.displayName);
    ASSERT_NE(desc, nullptr);
    expectPresets(*desc, effect.presets);
    expectParams(*desc, effect.params);
    // Confirms that the descriptor agrees with the registry it came from.
    EXPECT_EQ(desc->isVideoFx(), effect.video);
    EXPECT_EQ(desc->isTransition(), effect.transition);
}

std::unique_ptr<CVxAppFxDesc> VxCreateAppFxDescForTest(const char* displayName)
{
    std::unique_ptr<CVxAppFxDesc> desc = createVideoAppFxDesc(displayName);
    // EXPECT, not ASSERT, because the function returns a value; the result can be null and callers
    // must check it.
    EXPECT_NE(desc, nullptr) << displayName;
    return desc;
}
