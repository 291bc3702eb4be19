/*
 * Feeds a scene context hand-written detections and reads back which audio files were started. Use
 * loads a description, Evaluate runs one frame of events against it, and Played empties the shared
 * call log, so each result covers only what was recorded since the previous one.
 */
#include "ARSceneContextTest.h"

#include "CVxARSceneDescription.h"
#include "CVxStringRef.h"

void ARSceneContextTest::TearDown()
{
    context->Cleanup(nullptr, nullptr, nullptr);
    context.reset();
    ARSceneTest::TearDown();
}

void ARSceneContextTest::Use(const std::string& children, bool* changed)
{
    context->loadDescription(&host, files.Write("scene/scene.arscene", "<arscene>" + children + "</arscene>"), changed);
}

std::int32_t ARSceneContextTest::ActionIndex(const char* name) const
{
    const CVxString text(name);
    return registry.faceActionDetectorIndex(registry.faceActionType(CVxStringRef(&text, 0, text.size())));
}

void ARSceneContextTest::Evaluate(std::int32_t time, const std::vector<SFace>& faces)
{
    detection.faces.resize(faces.size());
    posedFaces.clear();
    for (std::size_t i = 0; i < faces.size(); ++i) {
        SVxFaceDetection& face = detection.faces[i];
        face.id = faces[i].id;
        // Elements survive the resize from the frame before, so an action not named this time must
        // go back to 0.
        face.faceActions.fill(0);
        // A negative index would turn into a huge std::size_t, which at() rejects by throwing.
        for (const auto& [name, value] : faces[i].actions)
            face.faceActions.at(std::size_t(ActionIndex(name))) = value;
        if (faces[i].posed)
            posedFaces.push_back(face.id);
    }
    context->evaluateEvents({ time, &detection, &posedFaces });
}

std::vector<std::string> ARSceneContextTest::Played()
{
    host.player.stopAll(true);
    std::vector<std::string> played;
    for (const std::string& call : calls.taken()) {
        // Any call that is not a sound play is tested against the music prefix, so stops and
        // preloads drop out below.
        const std::string prefix = call.rfind("sound play ", 0) == 0 ? "sound play " : "music play ";
        if (call.rfind(prefix, 0) != 0)
            continue;
        // The last space splits off the loop count, so a path with spaces stays whole: "sound play
        // a/my hit.wav 2" gives "a/my hit.wav", then "my hit".
        const std::string path = call.substr(prefix.size(), call.rfind(' ') - prefix.size());
        const std::size_t slash = path.rfind('/');
        // Without a slash, npos + 1 wraps to 0 and the whole path is the file name.
        const std::string file = path.substr(slash + 1);
        played.push_back(file.substr(0, file.rfind('.')));
    }
    return played;
}

const CVxARSceneEffect* ARSceneContextTest::Sub(const char* name) const
{
    return context->description()->findEffect(CVxString(name));
}
