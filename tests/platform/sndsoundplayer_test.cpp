#include "sndsoundplayer.h"

#include "platform/testwaves.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The build machines have no audio output. Where there is one, a play may
// succeed; what must hold everywhere is that every call returns, nothing
// crashes, and what cannot be played gives false.
namespace {

bool HaveAudioOutput() {
    return !QMediaDevices::defaultAudioOutput().isNull();
}

// A twentieth of a second of a tone.
QByteArray ShortClip() {
    return testwaves::PcmWave(1, 8000, testwaves::Sine(1, 8000, 400));
}

TEST(SndSoundPlayer, RefusesWhatCannotBePlayed) {
    CSndSoundPlayer player;
    const unsigned flagSets[] = {CSoundPlayer::Sync, CSoundPlayer::Async | CSoundPlayer::NoDefault,
                                 CSoundPlayer::Async | CSoundPlayer::Loop};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (unsigned flags : flagSets) {
        EXPECT_FALSE(player.PlayMemory(QByteArray(), flags | CSoundPlayer::Memory));
        EXPECT_FALSE(player.PlayMemory(QByteArrayLiteral("RIFF\x10\0\0\0WAVEjunkjunkjunk"), flags));
        EXPECT_FALSE(player.PlayMemory(ShortClip().left(30), flags));
        EXPECT_FALSE(player.PlayFile(dir.filePath("Infbeg.wav"), flags));
        EXPECT_FALSE(player.PlayFile(QString(), flags));
        EXPECT_FALSE(player.IsPlaying());
    }
}

TEST(SndSoundPlayer, PlaysOrReportsTheMissingDevice) {
    const bool output = HaveAudioOutput();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("clip.wav");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ShortClip());
    file.close();

    CSndSoundPlayer player;
    // Synchronous: returns once the clip is over (or at once without a device).
    EXPECT_EQ(player.PlayMemory(ShortClip(), CSoundPlayer::Sync), output);
    EXPECT_EQ(player.PlayFile(path, CSoundPlayer::Sync), output);
    EXPECT_FALSE(player.IsPlaying());

    // Asynchronous and looping: runs until stopped.
    EXPECT_EQ(player.PlayMemory(ShortClip(), CSoundPlayer::Async | CSoundPlayer::Loop), output);
    EXPECT_EQ(player.IsPlaying(), output);
    // NoStop does not interrupt it.
    EXPECT_FALSE(player.PlayFile(path, CSoundPlayer::Async | CSoundPlayer::NoStop));
    EXPECT_EQ(player.IsPlaying(), output);
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    player.Stop();

    // A looping synchronous play would never return: it plays once.
    EXPECT_EQ(player.PlayMemory(ShortClip(), CSoundPlayer::Sync | CSoundPlayer::Loop), output);

    // Nothing playing: NoStop plays.
    EXPECT_EQ(player.PlayFile(path, CSoundPlayer::Async | CSoundPlayer::NoStop), output);
    // ... and the player goes while it plays.
}

} // namespace
