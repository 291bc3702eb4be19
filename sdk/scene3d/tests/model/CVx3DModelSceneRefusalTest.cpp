/*
 * Checks that model files with excessive nesting, cycles, crowded vertices or references out of
 * their folder are refused with a logged reason, and that files within the limits still pass. The
 * helpers build such files as text or as bytes, among them a small writer for binary FBX records.
 * The tests import them and look at both the scene and the log, which is taken after each import
 * so that messages of one case do not reach the next. The last test calls the depth count for
 * links directly.
 */
#include "CVx3DModelScene.h"

#include "Model3DSceneTest.h"
#include "Vx3DLinkDepth_p.h"

#include <assimp/material.h>
#include <assimp/scene.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <string>

namespace {

using namespace Model3DFiles;

class CVx3DModelSceneRefusalTest : public Model3DSceneTest { };

// Makes a single line of nodes, each with the next index as its child and an empty node at the
// end. A count of 3 gives children 1, then children 2, then {}.
std::string gltfChainOfNodes(int count)
{
    std::string nodes;
    for (int i = 0; i + 1 < count; ++i)
        nodes += "{\"children\":[" + std::to_string(i + 1) + "]},";
    return "{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[0]}],\"nodes\":[" + nodes + "{}]}";
}

const char kFbxTextHeader[] = "; FBX 7.4.0 project file\nFBXHeaderExtension:  {\n    FBXHeaderVersion: 1003\n"
                              "    FBXVersion: 7400\n}\n";

// Models each under the one before, the first under the root object; back links to earlier ones.
std::string fbxTextChainOfModels(int count, int backTo = -1)
{
    std::string objects = "Objects:  {\n";
    // A connection names the child first and then the parent; id 0 is the root object.
    std::string connections = "Connections:  {\n    C: \"OO\",1000,0\n";
    for (int i = 0; i < count; ++i) {
        objects += "    Model: " + std::to_string(1000 + i) + ", \"Model::m" + std::to_string(i)
            + "\", \"Null\" {\n    }\n";
        // Model i has the id 1000 + i, so 999 + i is the model before it.
        if (i > 0)
            connections += "    C: \"OO\"," + std::to_string(1000 + i) + "," + std::to_string(999 + i) + "\n";
    }
    // Puts an earlier model under the last one as well. With a count of 3 and backTo 0, model 1000
    // goes under 1002, which closes the ring 1000, 1001, 1002. The default of -1 adds no such
    // link.
    if (backTo >= 0)
        connections += "    C: \"OO\"," + std::to_string(1000 + backTo) + "," + std::to_string(999 + count) + "\n";
    return kFbxTextHeader + objects + "}\n" + connections + "}\n";
}

// A record of a binary FBX (7.4, 32-bit offsets): its properties already encoded, and the records
// nested in it.
struct SFbxRecord {
    std::string name;
    std::string properties;
    int propertyCount = 0;
    std::vector<SFbxRecord> nested;
};

std::string fbxWord(std::uint32_t value)
{
    // Copies the bytes as the machine holds them, which is the order the format wants on a
    // little-endian machine.
    return std::string(reinterpret_cast<const char*>(&value), 4);
}

// The record at the file offset; a nested list ends with a null record.
std::string fbxBinaryRecord(const SFbxRecord& record, std::size_t at)
{
    // Three words of 4 bytes and one byte for the length of the name make 13, followed by the name
    // itself.
    const std::size_t header = 13 + record.name.size();
    std::string nested;
    // Offsets count from the start of the file, so each nested record has to know its own
    // position, including the siblings already written before it.
    for (const SFbxRecord& inner : record.nested)
        nested += fbxBinaryRecord(inner, at + header + record.properties.size() + nested.size());
    if (!record.nested.empty())
        nested += std::string(13, '\0');
    // Known only once the nested records are built. A record "A" without properties at offset 27
    // has a header of 14 bytes and ends at 41. With one such record nested in it, it ends at 41 +
    // 14 + 13 = 68.
    const std::size_t end = at + header + record.properties.size() + nested.size();
    // The length of the name is a single byte, so names have to stay below 256 characters.
    return fbxWord(std::uint32_t(end)) + fbxWord(std::uint32_t(record.propertyCount))
        + fbxWord(std::uint32_t(record.properties.size())) + char(record.name.size()) + record.name + record.properties
        + nested;
}

std::string fbxBinaryFile(const std::vector<SFbxRecord>& records)
{
    // The length is given because the signature contains zero bytes, at the first of which the
    // string would otherwise end. With the version word the first record starts at offset 27.
    std::string file = std::string("Kaydara FBX Binary  \0\x1a\0", 23) + fbxWord(7400);
    for (const SFbxRecord& record : records)
        file += fbxBinaryRecord(record, file.size());
    // The top-level list ends with a null record too, even when it is empty.
    return file + std::string(13, '\0');
}

SFbxRecord fbxNestedRecords(int depth)
{
    SFbxRecord record { "A", "", 0, {} };
    // Wraps the record from the inside out, so a depth of 3 gives A in A in A, and a depth of 1
    // the bare record.
    for (int level = 1; level < depth; ++level)
        record = SFbxRecord { "A", "", 0, { record } };
    return record;
}

// "Connections" with a "C" record a link: "OO", the child's id, the parent's id.
SFbxRecord fbxConnections(const std::vector<std::pair<std::int64_t, std::int64_t>>& links)
{
    SFbxRecord connections { "Connections", "", 0, {} };
    for (const auto& [child, parent] : links) {
        // An "L" marks a property as an integer of 8 bytes, and the "S" below marks a string that
        // begins with its length. The string and the two ids are the three properties counted in
        // the record.
        const auto id = [](std::int64_t value) { return "L" + std::string(reinterpret_cast<const char*>(&value), 8); };
        connections.nested.push_back({ "C", "S" + fbxWord(2) + "OO" + id(child) + id(parent), 3, {} });
    }
    return connections;
}

std::vector<std::pair<std::int64_t, std::int64_t>> fbxChainOfLinks(int count)
{
    // The first object hangs under the root, id 0. A count of 3 gives 1000 under 0, 1001 under
    // 1000 and 1002 under 1001.
    std::vector<std::pair<std::int64_t, std::int64_t>> links { { 1000, 0 } };
    for (int i = 1; i < count; ++i)
        links.emplace_back(1000 + i, 999 + i);
    return links;
}

std::string coincidentFaces(int faces)
{
    // OBJ counts vertices from 1. All faces use the same three, so 20000 faces put 60000 corners
    // on three positions.
    std::string obj = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    for (int i = 0; i < faces; ++i)
        obj += "f 1 2 3\n";
    return obj;
}

// What a hostile or foreign file gets before the importer recurses or loops over it: a refusal
// that says why, at once, and the program lives on.
TEST_F(CVx3DModelSceneRefusalTest, HostileFilesAreRefusedWithTheirFault)
{
    // A folder with the ending of a model file, for the last case: its name passes, and only the
    // kind of file gives it away.
    folder.makeFolder("folder.obj");
    struct SCase {
        std::string name;
        std::string contents;
        // The text expected after the name of the file in the log, so a refusal for another reason
        // fails the case.
        std::string fault;
    };
    const SCase cases[] = {
        { "deep.gltf", gltfChainOfNodes(20000), "its nodes nest deeper than 256" },
        { "cycle.gltf",
            "{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[0]}],"
            "\"nodes\":[{\"children\":[1]},{\"children\":[2]},{\"children\":[0]}]}",
            "its node children lead back to a node above them" },
        { "deep-json.gltf",
            "{\"asset\":{\"version\":\"2.0\"},\"extras\":" + std::string(5000, '[') + std::string(5000, ']') + "}",
            "its JSON nests too deeply" },
        { "version1.gltf",
            "{\"asset\":{\"version\":\"1.0\"},\"nodes\":{\"a\":{\"children\":[\"b\"]},\"b\":{\"children\":[\"a\"]}}}",
            "its node children lead back to a node above them" },
        { "garbage.glb", "glTF\x02\0\0\0garbage", "it has no binary glTF header" },
        { "deep-scopes.fbx",
            std::string(kFbxTextHeader) + "A: {\n" + std::string(100, '{') + std::string(100, '}') + "}\n",
            "its scopes nest deeper than 64" },
        { "deep-chain.fbx", fbxTextChainOfModels(20000), "its connections nest deeper than 256" },
        { "cycle.fbx", fbxTextChainOfModels(3, 0), "its connections lead back to an object above them" },
        { "deep-scopes-binary.fbx", fbxBinaryFile({ fbxNestedRecords(100) }), "its scopes nest deeper than 64" },
        { "deep-chain-binary.fbx", fbxBinaryFile({ fbxConnections(fbxChainOfLinks(300)) }),
            "its connections nest deeper than 256" },
        { "cycle-binary.fbx", fbxBinaryFile({ fbxConnections({ { 1, 0 }, { 2, 1 }, { 1, 2 } }) }),
            "its connections lead back to an object above them" },
        { "coincident.obj", coincidentFaces(20000), "its vertices crowd together" },
        { "model.stl", "solid s\nendsolid s\n", "only glTF, glb, OBJ and FBX files are read" },
        { "folder.obj", "", "it is not a regular file" },
    };
    // Without the refusal the coincident faces take seconds at this smoothing angle.
    folder.makeFile("coincident.obj.json", "{\"maxSmoothAngle\": 60}");
    for (const SCase& c : cases) {
        // Empty contents mark the case whose path already exists as a folder; only its path is
        // needed.
        const CVxString path = c.contents.empty() ? folder.pathOf(c.name) : folder.makeFile(c.name, c.contents);
        CVx3DModelScene scene(path, nullptr, nullptr, 0);
        // A refusal leaves neither a scene nor an importer behind, and the object can still be
        // queried and destroyed.
        EXPECT_EQ(scene.scene(), nullptr) << c.name;
        EXPECT_EQ(scene.importer(), nullptr) << c.name;
        const std::string log = TakeLogged();
        EXPECT_NE(log.find("Refused the 3D model " + folder.bytesOf(c.name) + ": " + c.fault), std::string::npos)
            << c.name << ":\n"
            << log;
    }
}

// What passes the checks: the writers' files of each format, and nested binary records and
// connections within the limits.
TEST_F(CVx3DModelSceneRefusalTest, FilesWithinTheLimitsPassTheChecks)
{
    // Stays just below both limits: 60 nested scopes against 64 and a chain of 250 connections
    // against 256.
    const CVxString binary = folder.makeFile(
        "shallow-binary.fbx", fbxBinaryFile({ fbxNestedRecords(60), fbxConnections(fbxChainOfLinks(250)) }));
    CVx3DModelScene shallow(binary, nullptr, nullptr, 0);
    EXPECT_EQ(TakeLoggedWith("Refused"), "") << "left to the reader, which finds no scene in it";
    // The same model is written in each format, so a difference between the cases comes from the
    // format alone.
    for (const char* name : { "walk.glb", "walk.gltf", "walk.obj" }) {
        const auto scene = Import(WriteModel(SkinnedMorphingAnimated(), name));
        ASSERT_TRUE(scene->scene()) << name;
        EXPECT_GE(scene->meshes().size(), 1u) << name;
    }
    EXPECT_EQ(TakeLoggedWith("Refused"), "");
}

// An OBJ's material library and a glTF's buffer are opened only inside the model's folder, and
// only as regular files.
TEST_F(CVx3DModelSceneRefusalTest, FilesAModelNamesStayInsideItsFolder)
{
    // Lies beside the model folder, not in it. Its material is red and the allowed one green, so
    // the colour found later tells which file was read.
    folder.makeFile("secret.mtl", "newmtl leaked\nKd 1 0 0\n");
    // 36 bytes are three positions of three 4-byte floats, the size that the glTF below declares.
    folder.makeFile("secret.bin", std::string(36, '\0'));
    folder.makeFolder("model");
    folder.makeFolder("model/folder.mtl");
    folder.makeFile("model/own.mtl", "newmtl own\nKd 0 1 0\n");
    // The name of the link lies inside the folder and only its target outside, so comparing the
    // path text alone would not catch it.
    ASSERT_EQ(symlink(folder.bytesOf("secret.mtl").c_str(), folder.bytesOf("model/link.mtl").c_str()), 0);
    const std::string triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    struct SCase {
        const char* library;
        const char* material;
        const char* fault; // null: read
    };
    const SCase cases[] = {
        { "../secret.mtl", "leaked", "it lies outside the model's folder" },
        { "../../../../../../../../../../etc/passwd", "root", "it lies outside the model's folder" },
        { "link.mtl", "leaked", "it is reached through a symbolic link" },
        { "folder.mtl", "leaked", "it is not a regular file" },
        { "own.mtl", "own", nullptr },
    };
    for (const SCase& c : cases) {
        // Each case overwrites the same model with another library and material.
        const CVxString path = folder.makeFile(
            "model/m.obj", std::string("mtllib ") + c.library + "\nusemtl " + c.material + "\n" + triangle);
        const auto scene = Import(path);
        // Refusing the library does not refuse the model: its geometry is still imported.
        ASSERT_TRUE(scene->scene()) << c.library;
        // The reader makes a material of the name anyway: its colour tells whether the file was read.
        const aiColor3D written = c.fault ? aiColor3D(1, 0, 0) : aiColor3D(0, 1, 0);
        // Looks through all materials, since the position of the one in question is not given.
        bool read = false;
        for (unsigned m = 0; m < scene->scene()->mNumMaterials; ++m) {
            // Starts out black and stays so when a material has no diffuse colour, so it matches
            // neither red nor green.
            aiColor3D diffuse;
            scene->scene()->mMaterials[m]->Get(AI_MATKEY_COLOR_DIFFUSE, diffuse);
            read = read || diffuse == written;
        }
        EXPECT_EQ(read, c.fault == nullptr) << c.library;
        const std::string refused = TakeLoggedWith("Refused to open 3D scene file");
        if (c.fault)
            EXPECT_NE(refused.find(std::string(": ") + c.fault), std::string::npos) << c.library << ":\n" << refused;
        else
            EXPECT_EQ(refused, "") << c.library;
    }
    const std::string buffer
        = "{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[0]}],"
          "\"nodes\":[{\"mesh\":0}],\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":0}}]}],"
          "\"accessors\":[{\"bufferView\":0,\"componentType\":5126,\"count\":3,\"type\":\"VEC3\","
          "\"max\":[0,0,0],\"min\":[0,0,0]}],\"bufferViews\":[{\"buffer\":0,\"byteLength\":36}],"
          "\"buffers\":[{\"byteLength\":36,\"uri\":\"URI\"}]}";
    // The second path climbs to the file system root and names a device that never ends, so it has
    // to be turned down before any reading.
    for (const char* uri : { "../secret.bin", "../../../../../../../../../../dev/zero" }) {
        std::string text = buffer;
        // The search respects case, so it finds the placeholder and not the "uri" key before it.
        text.replace(text.find("URI"), 3, uri);
        CVx3DModelScene scene(folder.makeFile("model/m.gltf", text), nullptr, nullptr, 0);
        EXPECT_NE(TakeLoggedWith("Refused to open 3D scene file").find("it lies outside the model's folder"),
            std::string::npos)
            << uri;
    }
}

TEST(Vx3DLinkDepthTest, FollowsTheLongestChainAndFindsCycles)
{
    struct SCase {
        const char* what;
        // Entry i lists the objects that object i links to.
        std::vector<std::vector<int>> links;
        std::vector<int> roots;
        int limit;
        // Counts objects, not links, so a lone root has a depth of 1. With several ways to an
        // object the longest counts: from 0 straight to 3 is 2, but 0, 1, 2, 3 is 4.
        int depth;
    };
    // Links and roots that name no object are passed over, as with 7, -1 and 9. A chain of four
    // with a limit of 3 gives 4, which is above the limit. In the last case the first root has no
    // links, so the cycle is found only if the second is followed too.
    const SCase cases[] = {
        { "a lone root", { {} }, { 0 }, 8, 1 },
        { "a chain", { { 1 }, { 2 }, {} }, { 0 }, 8, 3 },
        { "the longer of two ways to one object", { { 1, 3 }, { 2 }, { 3 }, {} }, { 0 }, 8, 4 },
        { "links out of range", { { 7, -1 } }, { 0, 9 }, 8, 1 },
        { "a chain past the limit", { { 1 }, { 2 }, { 3 }, {} }, { 0 }, 3, 4 },
        { "a cycle", { { 1 }, { 2 }, { 0 } }, { 0 }, 8, kVx3DLinksCycle },
        { "a link to itself", { { 0 } }, { 0 }, 8, kVx3DLinksCycle },
        { "a cycle below a second root", { {}, { 1 } }, { 0, 1 }, 8, kVx3DLinksCycle },
    };
    for (const SCase& c : cases)
        EXPECT_EQ(Vx3DLinkDepth(c.links, c.roots, c.limit), c.depth) << c.what;
}

} // namespace
