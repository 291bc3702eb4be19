// The custom makeup built from the application's makeup value: which features and layers it keeps,
// and the values its views hand the makeup effect.
#include "CVxCustomMakeupDescription.h"
#include "CVxMakeupEffectInfo.h"
#include "LoggedFileTest.h"

#include <gtest/gtest.h>

namespace {

// Colour and furtherValue stay at the item's defaults, so a test that checks them sets them on the
// returned item.
SVxMakeupItem customLayer(const char* id, std::int32_t kind, const char* source, float intensity)
{
    SVxMakeupItem item;
    item.text = CVxString(id);
    item.kind = kind;
    item.secondText = CVxString(source);
    item.intensity = intensity;
    return item;
}

using CVxCustomMakeupDescriptionTest = LoggedFileTest;

} // namespace

TEST_F(CVxCustomMakeupDescriptionTest, KeepsTheFeaturesWithLayersAndTheLayersOfKnownKinds)
{
    CVxMakeupEffectInfo info;
    SVxMakeup lip { CVxString("lip"), {}, { 0.8f, 0.1f, 0.2f, 1 }, 0.9f };
    SVxMakeupItem tinted = customLayer("t", 0, "lip_tex.png", 0.5f);
    tinted.colour = { 1, 0, 0, 0.5f };
    tinted.furtherValue = 3;
    // Kinds 0 and 1 are known, 2 is not. The second "t" repeats an id under another kind, to show
    // that a repeated id is reported but its layer kept: items t, l, x, t become layers t, l, t.
    lip.items = { tinted, customLayer("l", 1, "lip.zvlut", 0.75f), customLayer("x", 2, "any", 1),
        customLayer("t", 1, "again.zvlut", 1) };
    SVxMakeup onlyOther { CVxString("eyebrow"), { customLayer("x", 5, "any", 1) } };
    SVxMakeup empty { CVxString("blusher"), {} };
    SVxMakeup secondLip { CVxString("lip"), { customLayer("", 1, "second.zvlut", 1) } };
    // The order fixes the indexes checked below: with blusher dropped, lip is 0, eyebrow 1 and the
    // second lip 2.
    info.makeups() = { lip, onlyOther, empty, secondLip };

    const CVxCustomMakeupDescription description(info);
    // The whole log is compared, so this also shows that unknown kinds and the repeated feature id
    // lip leave no record.
    EXPECT_EQ(TakeLogged(), "Makeup: more than one layer has the Id: t\n");
    ASSERT_EQ(description.effects().size(), 3u) << "a feature without layers is left out";
    EXPECT_TRUE(description.effects()[1]->layers().empty()) << "a feature whose layers are all unknown stays";
    const CVxCustomMakeupEffect* found = description.findEffect(CVxString("lip"));
    // Both lips have the same id, so comparing addresses is what tells which one was found.
    ASSERT_EQ(found, description.effects()[0].get()) << "the first of an id is found";
    EXPECT_EQ(description.findEffect(CVxString("blusher")), nullptr);

    ASSERT_EQ(found->layers().size(), 3u);
    EXPECT_EQ(found->findLayer(CVxString("t")), found->layers()[0].get());
    const SVxCustomMakeupLayerSet& set = found->layerSet();
    EXPECT_EQ(set.typeName, CVxString("lip"));
    EXPECT_EQ(set.folder, CVxString(":/ar/makeup"));
    EXPECT_EQ(set.colour, (std::array<float, 4> { 0.8f, 0.1f, 0.2f, 1 }));
    EXPECT_FLOAT_EQ(set.intensity, 0.9f);
    ASSERT_EQ(set.layers.size(), 3u);
    EXPECT_EQ(set.layers[0].kind, VxCustomMakeupLayer3D);
    EXPECT_EQ(set.layers[0].source, CVxString("lip_tex.png"));
    EXPECT_EQ(set.layers[0].colour, (std::array<float, 4> { 1, 0, 0, 0.5f }));
    EXPECT_FLOAT_EQ(set.layers[0].furtherValue, 3);
    EXPECT_EQ(set.layers[1].kind, VxCustomMakeupLayerLut);
    EXPECT_FLOAT_EQ(set.layers[1].intensity, 0.75f);
    // Ids count the layers kept, not the items given: the second "t" is item 3 but layer 2,
    // because x was dropped before it.
    EXPECT_EQ(set.layers[2].id, 2);
}

TEST_F(CVxCustomMakeupDescriptionTest, NeutralAndEmptyLayersFollowTheirKind)
{
    struct SRow {
        std::int32_t kind;
        const char* source;
        float intensity;
        bool empty;
        bool neutral;
    };
    // An empty source makes a 3D layer neutral but a LUT layer empty. Intensity is judged by its
    // distance from zero: 0.00001 counts as none while -0.00002 does not, so a plain "below a
    // limit" test would fail the fourth row.
    const SRow rows[] = {
        { 0, "tex.png", 1, false, false },
        { 0, "", 1, false, true },
        { 0, "tex.png", 0.00001f, false, true },
        { 0, "tex.png", -0.00002f, false, false },
        { 1, "", 1, true, false },
        { 1, "a.zvlut", 0.000005f, false, true },
        { 1, "a.zvlut", 0.5f, false, false },
    };
    for (const SRow& row : rows) {
        CVxMakeupEffectInfo info;
        info.makeups() = { { CVxString("lip"), { customLayer("a", row.kind, row.source, row.intensity) } } };
        const CVxCustomMakeupDescription description(info);
        // Indexing without a size check relies on neutral and empty layers being kept when the
        // description is built.
        const CVxCustomMakeupEffectLayer& layer = *description.effects()[0]->layers()[0];
        EXPECT_EQ(layer.isEmpty(), row.empty) << row.kind << " " << row.source << " " << row.intensity;
        EXPECT_EQ(layer.isNeutral(), row.neutral) << row.kind << " " << row.source << " " << row.intensity;
    }
}
