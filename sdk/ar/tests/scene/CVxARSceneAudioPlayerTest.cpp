/*
 * Checks which calls a scene's audio player makes on its sound and music players, and in what
 * order. A description loaded from a short document fills the player's table through setAudios(),
 * and the requests that follow are carried out by a worker thread, which records them in the
 * fixture's list. Since the worker runs beside the test, the list is read after a waited stop or
 * after the player is destroyed, when all earlier requests are done. Lists read after a waited
 * stop therefore end with the two stopAll calls of that stop.
 */
#include "CVxARSceneAudioPlayer.h"
#include "ARSceneTest.h"
#include "RecordingAudioPlayers.h"

#include <chrono>

namespace {

class CVxARSceneAudioPlayerTest : public ARSceneTest {
protected:
    // The player is given makers instead of finished players, so that the sound and music players
    // come into being on the worker's thread once it starts.
    std::unique_ptr<CVxARSceneAudioPlayer> RecordingPlayer()
    {
        return std::make_unique<CVxARSceneAudioPlayer>(RecordingPlayerMakers(calls));
    }
    // The calls up to a waited stop, which the worker answers after all before it.
    std::vector<std::string> CallsAfterStop(CVxARSceneAudioPlayer& player)
    {
        // Taking the list also empties it, so a second call in the same test sees just what
        // happened since the first.
        player.stopAll(true);
        return calls.taken();
    }
    std::string In(const std::string& name) const { return files.Path("scene/" + name).toStdString(); }

    // Outlives the players, which are locals of the tests and still record their destruction here.
    CAudioCalls calls;
};

const char* const kSoundsAndMusic = "<sound name='a' source='a.wav'/><sound name='b' source='b.wav'/>"
                                    "<music name='m' source='tune.mp3'/>";

} // namespace

TEST_F(CVxARSceneAudioPlayerTest, ADescriptionsSoundsArePreloadedTogether)
{
    const auto description = Load(kSoundsAndMusic);
    const auto player = RecordingPlayer();
    EXPECT_FALSE(player->hasWorker());
    player->setAudios(description->audios(), description->folder());
    ASSERT_EQ(player->audios().size(), 3u);
    EXPECT_EQ(player->audios().at(CVxString("a")).path.toStdString(), In("a.wav"));
    EXPECT_FALSE(player->audios().at(CVxString("b")).isMusic);
    EXPECT_EQ(player->audios().at(CVxString("m")).path.toStdString(), In("tune.mp3"));
    EXPECT_TRUE(player->audios().at(CVxString("m")).isMusic);
    // The two sounds go into one preload call in document order; the music is not preloaded.
    EXPECT_EQ(CallsAfterStop(*player),
        (std::vector<std::string> { "sound made on AR Audio Worker", "music made",
            "preload " + In("a.wav") + " " + In("b.wav"), "sound stopAll", "music stopAll" }));

    // The repeat counts 3 and -1 arrive unchanged. The last two requests reach no player: "a" is a
    // sound and not music, and "missing" is not in the table.
    player->play(CVxString("a"), 3);
    player->play(CVxString("m"), -1);
    player->stopMusic(CVxString("m"));
    player->stopMusic(CVxString("a"));
    player->play(CVxString("missing"), 1);
    EXPECT_EQ(CallsAfterStop(*player),
        (std::vector<std::string> { "sound play " + In("a.wav") + " 3", "music play " + In("tune.mp3") + " -1",
            "music stop", "sound stopAll", "music stopAll" }));
}

TEST_F(CVxARSceneAudioPlayerTest, TheWorkerStartsOnTheFirstRequestThatNeedsIt)
{
    const auto description = Load("<music name='m' source='m.mp3'/><sound name='a' source='a.wav' />");
    const auto music = Load("<music name='m' source='m.mp3'/>");
    const auto player = RecordingPlayer();
    // With no worker there is nothing to wait for, so even a waited stop returns without starting
    // one. The table that follows holds no sound to preload and needs none either.
    player->stopAll(true);
    player->setAudios(music->audios(), music->folder());
    player->play(CVxString("nothing"), 1);
    player->stopMusic(CVxString("nothing"));
    EXPECT_FALSE(player->hasWorker());
    // A name that the table knows as music is enough to start the worker, although nothing is
    // playing.
    player->stopMusic(CVxString("m"));
    EXPECT_TRUE(player->hasWorker());
    EXPECT_EQ(CallsAfterStop(*player),
        (std::vector<std::string> {
            "sound made on AR Audio Worker", "music made", "music stop", "sound stopAll", "music stopAll" }));

    // A new table stops what plays before its sounds are preloaded.
    player->setAudios(description->audios(), description->folder());
    // The first pair of stops comes from setAudios(), the last from the waited stop. The first
    // table of a player brings no such pair, as no worker is running yet.
    EXPECT_EQ(CallsAfterStop(*player),
        (std::vector<std::string> {
            "sound stopAll", "music stopAll", "preload " + In("a.wav"), "sound stopAll", "music stopAll" }));
}

TEST_F(CVxARSceneAudioPlayerTest, TheFirstAudioOfANameIsPlayedAndEverySoundPreloaded)
{
    // Of the six entries two can be played, "a" and "win". The second sound named "a" is still
    // preloaded, but the unnamed one is not, and the one that climbs out of the scene's folder is
    // dropped. The backslash in the last source becomes a slash.
    const auto description
        = Load("<sound name='a' source='first.wav'/><music name='a' source='tune.mp3'/>"
               "<sound name='a' source='second.wav'/><sound source='unnamed.wav'/>"
               "<sound name='up' source='../../outside.wav'/><sound name='win' source='sub\\w.wav'/>");
    TakeLogged();
    const auto player = RecordingPlayer();
    player->setAudios(description->audios(), description->folder());
    EXPECT_EQ(player->audios().size(), 2u);
    player->play(CVxString("a"), 0);
    player->play(CVxString("up"), 0);
    EXPECT_EQ(CallsAfterStop(*player),
        (std::vector<std::string> { "sound made on AR Audio Worker", "music made",
            "preload " + In("first.wav") + " " + In("second.wav") + " " + In("sub/w.wav"),
            "sound play " + In("first.wav") + " 0", "sound stopAll", "music stopAll" }));
}

// A player made without makers still starts its worker and takes requests. The waited stop must
// return too, or the test would hang.
TEST_F(CVxARSceneAudioPlayerTest, WithoutPlayersEveryRequestIsAnswered)
{
    const auto description = Load(kSoundsAndMusic);
    CVxARSceneAudioPlayer player;
    player.setAudios(description->audios(), description->folder());
    player.play(CVxString("a"), 2);
    player.play(CVxString("m"), 2);
    player.stopMusic(CVxString("m"));
    player.stopAll(true);
    player.stopAll(false);
    EXPECT_TRUE(player.hasWorker());
}

TEST_F(CVxARSceneAudioPlayerTest, DestroyingThePlayerWaitsForTheRequestInHand)
{
    const auto description = Load(kSoundsAndMusic);
    // Makes a play last long enough for the player to be destroyed while requests are still
    // waiting.
    calls.playTime = std::chrono::milliseconds(100);
    auto player = RecordingPlayer();
    player->setAudios(description->audios(), description->folder());
    player->play(CVxString("a"), 1);
    player->play(CVxString("b"), 1);
    player.reset();
    const std::vector<std::string> recorded = calls.taken();
    ASSERT_EQ(recorded.size(), 9u);
    // The first three calls make the players and preload. Both plays are carried out, also the one
    // still queued, then everything is stopped, and the players go in the reverse order of their
    // making.
    EXPECT_EQ(std::vector<std::string>(recorded.begin() + 3, recorded.end()),
        (std::vector<std::string> { "sound play " + In("a.wav") + " 1", "sound play " + In("b.wav") + " 1",
            "sound stopAll", "music stopAll", "music destroyed", "sound destroyed" }));
}

TEST_F(CVxARSceneAudioPlayerTest, RequestsFromTheRenderThreadMeetABusyWorker)
{
    const auto first = Load(kSoundsAndMusic);
    const auto second = Load("<sound name='a' source='other.wav'/><music name='m' source='other.mp3'/>");
    calls.playTime = std::chrono::milliseconds(1);
    const auto player = RecordingPlayer();
    for (int round = 0; round < 50; ++round) {
        const auto& description = round % 2 ? second : first;
        player->setAudios(description->audios(), description->folder());
        player->play(CVxString("a"), round);
        player->play(CVxString("m"), round);
        player->stopMusic(CVxString("m"));
        // Rounds 0, 5 and so on up to 45 wait for the worker to catch up; between them requests
        // pile up behind it while the table changes each round.
        if (round % 5 == 0)
            player->stopAll(true);
    }
    player->stopAll(true);
    const std::vector<std::string> recorded = calls.taken();
    // Counted by prefix, as path and repeat count differ from round to round. No play may be lost
    // when a new table arrives before the worker got to it. The music stops below are compared as
    // whole texts, which keeps "music stopAll" out of their count.
    EXPECT_EQ(std::count_if(recorded.begin(), recorded.end(),
                  [](const std::string& call) { return call.rfind("sound play", 0) == 0; }),
        50);
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), "music stop"), 50);
    EXPECT_EQ(recorded.back(), "music stopAll");
}
