/*
 * Players that make no sound and write each request as a line of text into a shared CAudioCalls.
 * Sound and music lines start with their own word, except for preloads, and plays end with the
 * loop count, a layout that readers of the log split by prefix and last space.
 */
#include "RecordingAudioPlayers.h"

#include "CVxThread.h"

#include <algorithm>
#include <thread>

namespace {

std::string threadName()
{
    return CVxThread::currentThread()->objectName().toStdString();
}

class CRecordingSoundPlayer : public IVxARSceneSoundPlayer {
public:
    explicit CRecordingSoundPlayer(CAudioCalls& calls)
        : m_calls(calls)
    {
        // Taken in the constructor, so it names the thread that ran the maker.
        m_calls.add("sound made on " + threadName());
    }
    ~CRecordingSoundPlayer() override { m_calls.add("sound destroyed"); }
    void stopAll() override { m_calls.add("sound stopAll"); }
    void preload(const std::unordered_set<CVxString>& paths) override
    {
        // An unordered set has no fixed order; sorting makes the line predictable, so paths b and
        // a give "preload a b".
        std::vector<std::string> sorted;
        for (const CVxString& path : paths)
            sorted.push_back(path.toStdString());
        std::sort(sorted.begin(), sorted.end());
        std::string call = "preload";
        for (const std::string& path : sorted)
            call += " " + path;
        m_calls.add(call);
    }
    void play(const CVxString& path, std::int32_t numLoops) override
    {
        // The wait comes before the record, so a play still in progress is not yet in the log.
        std::this_thread::sleep_for(m_calls.playTime);
        m_calls.add("sound play " + path.toStdString() + " " + std::to_string(numLoops));
    }

private:
    CAudioCalls& m_calls;
};

class CRecordingMusicPlayer : public IVxARSceneMusicPlayer {
public:
    explicit CRecordingMusicPlayer(CAudioCalls& calls)
        : m_calls(calls)
    {
        m_calls.add("music made");
    }
    ~CRecordingMusicPlayer() override { m_calls.add("music destroyed"); }
    void stopAll() override { m_calls.add("music stopAll"); }
    void play(const CVxString& path, std::int32_t numLoops) override
    {
        m_calls.add("music play " + path.toStdString() + " " + std::to_string(numLoops));
    }
    void stop() override { m_calls.add("music stop"); }

private:
    CAudioCalls& m_calls;
};

} // namespace

SVxARScenePlayerMakers RecordingPlayerMakers(CAudioCalls& calls)
{
    SVxARScenePlayerMakers makers;
    // Players are made when the maker is called, not here. They keep a reference to calls and
    // write to it even from their destructors, so calls must outlive the makers and the players.
    makers.sound = [&calls] { return std::make_unique<CRecordingSoundPlayer>(calls); };
    makers.music = [&calls] { return std::make_unique<CRecordingMusicPlayer>(calls); };
    return makers;
}
