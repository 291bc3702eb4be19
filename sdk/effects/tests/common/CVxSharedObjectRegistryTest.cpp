// The sharing of loaded objects by key: uses counted until the last put, refused adds and puts that
// leave the registry as it was, the clean-up of what users forgot, and users on many threads.
#include "CVxSharedObjectRegistry.h"
#include "LoggerTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Counts how many of its kind are alive, so a test sees exactly what the registry destroyed.
struct SCountedDescription {
    explicit SCountedDescription(int tag)
        : tag(tag)
    {
        ++alive;
    }
    ~SCountedDescription() { --alive; }
    SCountedDescription(const SCountedDescription&) = delete;
    SCountedDescription& operator=(const SCountedDescription&) = delete;

    const int tag;
    static std::atomic<int> alive;
};
std::atomic<int> SCountedDescription::alive { 0 };

using CDescriptionRegistry = CVxSharedObjectRegistry<SCountedDescription>;

class CVxSharedObjectRegistryTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        VxSetLogToFile(true);
        SCountedDescription::alive = 0;
    }

    static std::unique_ptr<SCountedDescription> Loaded(int tag) { return std::make_unique<SCountedDescription>(tag); }

    static std::string Logged()
    {
        std::string all;
        for (const std::string& record : fileRecords())
            all += record + "\n";
        return all;
    }
};

} // namespace

TEST_F(CVxSharedObjectRegistryTest, UsersOfOneKeyShareItsObjectUntilTheLastPutsItBack)
{
    CDescriptionRegistry registry;
    const CVxString path("/scenes/a.xml");
    EXPECT_EQ(registry.acquire(path), nullptr);
    auto loaded = Loaded(7);
    SCountedDescription* first = loaded.get();
    ASSERT_TRUE(registry.add(path, loaded));
    EXPECT_EQ(loaded, nullptr);
    EXPECT_EQ(registry.acquire(path), first);
    EXPECT_EQ(registry.acquire(path), first);
    EXPECT_EQ(registry.acquire(CVxString("/scenes/A.xml")), nullptr) << "keys compare exactly";

    registry.put(first);
    registry.put(first);
    EXPECT_EQ(SCountedDescription::alive, 1);
    EXPECT_EQ(first->tag, 7);
    registry.put(first);
    EXPECT_EQ(SCountedDescription::alive, 0);
    EXPECT_EQ(registry.acquire(path), nullptr);
    EXPECT_EQ(Logged(), "");
    registry.put(first);
    EXPECT_EQ(Logged(), "Invalid object!!!\n");
}

TEST_F(CVxSharedObjectRegistryTest, ALoaderThatLostTheRaceGivesUpItsCopyForTheRegisteredOne)
{
    CDescriptionRegistry registry;
    const CVxString path("/scenes/a.xml");
    auto theirs = Loaded(1);
    SCountedDescription* registered = theirs.get();
    ASSERT_TRUE(registry.add(path, theirs));
    SCountedDescription* mine = registry.addOrAcquire(path, Loaded(2));
    EXPECT_EQ(mine, registered);
    EXPECT_EQ(SCountedDescription::alive, 1) << "the copy is destroyed";
    fileRecords().clear();
    registry.put(mine);
    EXPECT_EQ(SCountedDescription::alive, 1) << "the first user still holds it";
    registry.put(registered);
    EXPECT_EQ(SCountedDescription::alive, 0);
    EXPECT_EQ(Logged(), "") << "every use given back was one the registry knew";
    EXPECT_EQ(registry.addOrAcquire(path, nullptr), nullptr);
    EXPECT_EQ(Logged(), "Try to add a null object!\n");
    SCountedDescription* fresh = registry.addOrAcquire(path, Loaded(3));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->tag, 3) << "a free key takes the loaded one";
    registry.put(fresh);
}

TEST_F(CVxSharedObjectRegistryTest, RefusedAddsAndPutsChangeNothing)
{
    CDescriptionRegistry registry;
    const CVxString path("/scenes/a.xml");
    auto loaded = Loaded(1);
    SCountedDescription* held = loaded.get();
    ASSERT_TRUE(registry.add(path, loaded));

    auto again = Loaded(2);
    EXPECT_FALSE(registry.add(path, again));
    ASSERT_NE(again, nullptr) << "a refused object stays with the caller";
    EXPECT_EQ(registry.acquire(path), held);
    registry.put(held);
    EXPECT_EQ(Logged(), "Try to add an object whose key already existed!\n");

    fileRecords().clear();
    // Only a misbehaving caller can offer an object the registry holds; it must not be taken twice.
    std::unique_ptr<SCountedDescription> alias(held);
    EXPECT_FALSE(registry.add(CVxString("/scenes/b.xml"), alias));
    EXPECT_EQ(alias.release(), held);
    EXPECT_EQ(registry.acquire(CVxString("/scenes/b.xml")), nullptr);
    EXPECT_EQ(Logged(), "Try to add an object which already existed!\n");

    fileRecords().clear();
    std::unique_ptr<SCountedDescription> none;
    EXPECT_FALSE(registry.add(CVxString("/scenes/c.xml"), none));
    registry.put(again.get());
    registry.put(nullptr);
    EXPECT_EQ(Logged(), "Try to add a null object!\nInvalid object!!!\nTry to put null object!!!\n");
    EXPECT_EQ(SCountedDescription::alive, 2);

    // The one real use is still there: one put destroys the object.
    registry.put(held);
    EXPECT_EQ(SCountedDescription::alive, 1);
}

TEST_F(CVxSharedObjectRegistryTest, DestroyingTheRegistryDestroysWhatUsersForgot)
{
    {
        CDescriptionRegistry registry;
        for (int i = 0; i < 2; ++i) {
            auto loaded = Loaded(i);
            ASSERT_TRUE(registry.add(CVxString::number(i), loaded));
        }
        registry.acquire(CVxString::number(0));
        EXPECT_EQ(SCountedDescription::alive, 2);
    }
    EXPECT_EQ(SCountedDescription::alive, 0);
    EXPECT_EQ(Logged(), "2 object(s) have not been destroyed yet!!!\n");

    fileRecords().clear();
    {
        CDescriptionRegistry empty;
    }
    EXPECT_EQ(Logged(), "");
}

// The users of a few keys on several threads at once: each gets the object of its own key, racing
// loaders keep their refused copies, and everything is destroyed once all is put back.
TEST(CVxSharedObjectRegistryThreadsTest, UsersOnManyThreadsLeaveNothingBehind)
{
    SCountedDescription::alive = 0;
    constexpr int kThreads = 8;
    constexpr int kRounds = 400;
    constexpr int kPaths = 3;
    std::atomic<int> wrongObjects { 0 };
    {
        CDescriptionRegistry registry;
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (int round = 0; round < kRounds; ++round) {
                    const int tag = (t + round) % kPaths;
                    const CVxString path = CVxString::number(tag);
                    SCountedDescription* used = registry.acquire(path);
                    std::unique_ptr<SCountedDescription> refused;
                    if (!used) {
                        refused = std::make_unique<SCountedDescription>(tag);
                        used = refused.get();
                        if (registry.add(path, refused))
                            refused = nullptr;
                    }
                    if (used->tag != tag)
                        ++wrongObjects;
                    if (!refused)
                        registry.put(used);
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(SCountedDescription::alive, 0);
    }
    EXPECT_EQ(wrongObjects, 0);
}

// Four users hold one key at the same time: whoever loads first registers, the others share that
// object, and it is destroyed exactly once, by the last put.
TEST(CVxSharedObjectRegistryThreadsTest, FourUsersRacingForOneKeyShareOneObject)
{
    constexpr int kUsers = 4;
    for (int round = 0; round < 200; ++round) {
        SCountedDescription::alive = 0;
        std::atomic<int> registered { 0 };
        std::atomic<int> waiting { kUsers };
        std::atomic<int> holding { kUsers };
        CDescriptionRegistry registry;
        const CVxString path("/scenes/shared.xml");
        std::vector<SCountedDescription*> used(kUsers, nullptr);
        std::vector<std::thread> users;
        for (int u = 0; u < kUsers; ++u) {
            users.emplace_back([&, u] {
                --waiting;
                while (waiting > 0) { }
                SCountedDescription* object = registry.acquire(path);
                while (!object) {
                    auto loaded = std::make_unique<SCountedDescription>(u);
                    SCountedDescription* mine = loaded.get();
                    if (registry.add(path, loaded)) {
                        ++registered;
                        object = mine;
                        break;
                    }
                    // Another user registered the key meanwhile: drop this copy and share theirs.
                    loaded.reset();
                    object = registry.acquire(path);
                }
                used[std::size_t(u)] = object;
                // Everybody holds the object before anybody lets go, so it cannot vanish between users.
                --holding;
                while (holding > 0) { }
                registry.put(object);
            });
        }
        for (std::thread& user : users)
            user.join();
        EXPECT_EQ(registered, 1);
        for (SCountedDescription* object : used)
            EXPECT_EQ(object, used[0]);
        EXPECT_EQ(SCountedDescription::alive, 0);
        EXPECT_EQ(registry.acquire(path), nullptr);
    }
}
