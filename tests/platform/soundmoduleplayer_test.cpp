#include "soundmoduleplayer.h"

#include "recordingsoundplayer.h"

#include <gtest/gtest.h>

namespace {

// A player made by a factory that counts its calls and hands out a
// recording player (or none, when the module is missing).
class SoundModulePlayerTest : public ::testing::Test {
protected:
    CSoundModulePlayer::Factory Factory() {
        return [this](QString& error) -> std::unique_ptr<CSoundPlayer> {
            ++made;
            if (missing) {
                error = QStringLiteral("zorvik-sound.so: cannot open shared object file");
                return nullptr;
            }
            auto player = std::make_unique<CRecordingSoundPlayer>();
            recording = player.get();
            return player;
        };
    }

    int made = 0;
    bool missing = false;
    CRecordingSoundPlayer* recording = nullptr;
};

} // namespace

TEST_F(SoundModulePlayerTest, NothingIsLoadedUntilAPlayAndHeldPlaysWaitForResume) {
    CSoundModulePlayer player(Factory());
    player.Hold();
    EXPECT_TRUE(player.PlayMemory("first", CSoundPlayer::Async));
    EXPECT_TRUE(player.PlayFile(QStringLiteral("/sounds/second.wav"), CSoundPlayer::Async));
    EXPECT_FALSE(player.PlayMemory("third", CSoundPlayer::Async | CSoundPlayer::NoStop))
        << "a waiting play counts as playing";
    EXPECT_EQ(made, 0) << "the module is not loaded while plays wait";

    player.Resume();
    EXPECT_EQ(made, 1);
    ASSERT_NE(recording, nullptr);
    ASSERT_EQ(recording->Requests().size(), 1) << "only the last play asked for";
    EXPECT_EQ(recording->Requests()[0].path, QStringLiteral("/sounds/second.wav"));
    EXPECT_EQ(recording->Requests()[0].flags, unsigned(CSoundPlayer::Async));

    // Once resumed, plays go straight on; the module is loaded once.
    EXPECT_TRUE(player.PlayMemory("fourth", CSoundPlayer::Async));
    EXPECT_EQ(recording->Requests().size(), 2);
    EXPECT_EQ(made, 1);
}

TEST_F(SoundModulePlayerTest, StopDropsAWaitingPlayAndSynchronousOrProtectedPlaysAreNotHeld) {
    CSoundModulePlayer player(Factory());
    player.Hold();
    EXPECT_TRUE(player.PlayMemory("dropped", CSoundPlayer::Async));
    player.Stop();
    EXPECT_TRUE(player.PlayMemory("at once", CSoundPlayer::Sync));
    ASSERT_NE(recording, nullptr);
    EXPECT_EQ(recording->Requests().size(), 1);
    // A play that must not cut off one already playing (the reminder's chime)
    // is the real player's to judge.
    EXPECT_TRUE(player.PlayMemory("word", CSoundPlayer::Async | CSoundPlayer::NoStop));
    EXPECT_EQ(recording->Requests().size(), 2);
    player.Resume();
    EXPECT_EQ(recording->Requests().size(), 2) << "nothing was waiting";
}

TEST_F(SoundModulePlayerTest, AMissingModuleMeansNoSoundNotAFailureOfTheProgram) {
    missing = true;
    CSoundModulePlayer player(Factory());
    EXPECT_FALSE(player.PlayMemory("clip", CSoundPlayer::Sync));
    EXPECT_FALSE(player.PlayFile(QStringLiteral("/sounds/a.wav"), CSoundPlayer::Async));
    player.Hold();
    EXPECT_TRUE(player.PlayMemory("clip", CSoundPlayer::Async));
    player.Resume();
    player.Stop();
    EXPECT_EQ(made, 1) << "the module is looked for once";
}

TEST(SoundModule, TheBuiltModuleLoadsAndMakesAPlayer) {
    QString error;
    const std::unique_ptr<CSoundPlayer> player = CSoundModulePlayer::LoadModule(error);
    ASSERT_NE(player, nullptr) << qPrintable(error);
    // Not a wave: refused by the module's decoder, whatever the audio device.
    EXPECT_FALSE(player->PlayMemory("not a wave", CSoundPlayer::Async));
}
