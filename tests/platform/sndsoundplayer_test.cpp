/*
 * Checks how CSndSoundPlayer decodes wave data and plays it through an audio output. The fixture
 * hands the player a recording output and keeps a plain pointer to it, so each test can compare
 * the bytes, format, starts and stops with the clip. Synchronous plays are complete when the call
 * returns; the end or failure of an asynchronous one arrives through the event loop, hence the
 * calls to Settle. The last test uses the machine's real default device, if it has one.
 */
#include "sndsoundplayer.h"

#include "platform/testwaves.h"
#include "recordingaudiooutput.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QAudioFormat Format(int rate, int channels, QAudioFormat::SampleFormat sampleFormat) {
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    format.setSampleFormat(sampleFormat);
    return format;
}

// A twentieth of a second of a tone at 8000 frames a second, mono.
const QList<qint16>& ShortSamples() {
    // 400 frames at 8000 a second last 0.05 seconds. The list is made once and shared, so the clip
    // and the expected bytes come from the same samples.
    static const QList<qint16> samples = testwaves::Sine(1, 8000, 400);
    return samples;
}

QByteArray ShortClip() {
    return testwaves::PcmWave(1, 8000, ShortSamples());
}

// The samples as an output of 16-bit samples takes them: little-endian.
QByteArray Int16Bytes(const QList<qint16>& samples) {
    // The conversion to unsigned makes the shift well defined for negative samples: -2 is FFFE and
    // becomes the bytes FE FF.
    QByteArray bytes;
    for (const qint16 sample : samples) {
        bytes.append(char(quint16(sample) & 0xFF));
        bytes.append(char(quint16(sample) >> 8));
    }
    return bytes;
}

// The inverse of Int16Bytes. The index counts samples, not frames: in stereo, frame 3 has its
// channels at samples 6 and 7.
qint16 Int16At(const QByteArray& bytes, qsizetype sample) {
    return qint16(quint16(quint8(bytes[2 * sample])) | quint16(quint8(bytes[2 * sample + 1])) << 8);
}

// Turns the event loop for a moment, so that the output's notices arrive.
void Settle() {
    // Several short turns, since handling one event may queue the next; together they take about
    // ten milliseconds.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
}

class SndSoundPlayerTest : public ::testing::Test {
protected:
    SndSoundPlayerTest() {
        auto recording = std::make_unique<CRecordingAudioOutput>();
        // The pointer must be taken before the move, which leaves recording empty. The player owns
        // the output from then on, so output is valid only as long as player lives.
        output = recording.get();
        player = std::make_unique<CSndSoundPlayer>(std::move(recording));
    }

    QString WriteClip(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        // EXPECT and not ASSERT, because an ASSERT cannot leave a function that returns a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir;
    CRecordingAudioOutput* output = nullptr;
    std::unique_ptr<CSndSoundPlayer> player;
};

TEST_F(SndSoundPlayerTest, QueuesTheDecodedSamplesInTheClipsOwnFormat) {
    const QString path = WriteClip("clip.wav", ShortClip());
    EXPECT_TRUE(player->PlayMemory(ShortClip(), CSoundPlayer::Sync));
    EXPECT_TRUE(player->PlayFile(path, CSoundPlayer::Sync));
    ASSERT_EQ(output->Plays().size(), 2);
    for (const CRecordingAudioOutput::Play& play : output->Plays()) {
        EXPECT_EQ(play.format, Format(8000, 1, QAudioFormat::Int16));
        EXPECT_EQ(play.bytes, Int16Bytes(ShortSamples()));
        // The output ran out of data, so the clip came to its end and was not cut off.
        EXPECT_TRUE(play.ranDry);
    }
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(SndSoundPlayerTest, ConvertsToTheOutputsFormatWhenItDoesNotTakeTheClips) {
    const QAudioFormat stereo = Format(16000, 2, QAudioFormat::Int16);
    // With stereo at 16000 as the one supported format, the mono clip at 8000 cannot be passed on
    // as it is.
    output->supported = {stereo};
    output->preferred = stereo;
    EXPECT_TRUE(player->PlayMemory(ShortClip(), CSoundPlayer::Sync));
    ASSERT_EQ(output->Plays().size(), 1);
    const CRecordingAudioOutput::Play& play = output->Plays()[0];
    EXPECT_EQ(play.format, stereo);
    // Twice the frames, each with the mono sample on both channels; every
    // second frame falls on a frame of the clip.
    ASSERT_EQ(play.bytes.size(), 800 * 2 * 2);
    // Frame 6 of the output must equal sample 3 of the clip. Odd frames fall between two samples,
    // so for them only the equality of both channels is checked.
    for (qsizetype frame = 0; frame < 800; ++frame) {
        SCOPED_TRACE(frame);
        ASSERT_EQ(Int16At(play.bytes, 2 * frame), Int16At(play.bytes, 2 * frame + 1));
        if (frame % 2 == 0) {
            ASSERT_EQ(Int16At(play.bytes, 2 * frame), ShortSamples()[frame / 2]);
        }
    }
}

TEST_F(SndSoundPlayerTest, ALoopingClipRepeatsUntilStopped) {
    EXPECT_TRUE(player->PlayMemory(ShortClip(), CSoundPlayer::Async | CSoundPlayer::Loop));
    EXPECT_TRUE(player->IsPlaying());
    ASSERT_EQ(output->Plays().size(), 1);
    const CRecordingAudioOutput::Play& play = output->Plays()[0];
    EXPECT_FALSE(play.ranDry);
    const QByteArray once = Int16Bytes(ShortSamples());
    // A loop has no end, so the recording output stops taking data at a fixed limit, and that
    // limit is the size to expect.
    ASSERT_EQ(play.bytes.size(), CRecordingAudioOutput::kPullLimit);
    // Steps through the recording in whole clips of 800 bytes; a shorter remainder at the end is
    // not compared.
    for (qsizetype at = 0; at + once.size() <= play.bytes.size(); at += once.size())
        ASSERT_EQ(play.bytes.mid(at, once.size()), once) << "at byte " << at;

    // NoStop leaves it playing and starts nothing.
    EXPECT_FALSE(player->PlayMemory(ShortClip(), CSoundPlayer::Async | CSoundPlayer::NoStop));
    EXPECT_EQ(output->Starts(), 1);
    // The events are turned first, so an end that was wrongly on its way would show in the next
    // check.
    Settle();
    EXPECT_TRUE(player->IsPlaying());

    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(output->Stops(), 1);
    // Nothing playing: NoStop plays.
    EXPECT_TRUE(player->PlayMemory(ShortClip(), CSoundPlayer::Async | CSoundPlayer::NoStop));
    EXPECT_EQ(output->Plays().size(), 2);
}

TEST_F(SndSoundPlayerTest, ASynchronousLoopPlaysOnce) {
    // Sync has to override Loop: a call that waits for the end of an endless clip would not
    // return.
    EXPECT_TRUE(player->PlayMemory(ShortClip(), CSoundPlayer::Sync | CSoundPlayer::Loop));
    ASSERT_EQ(output->Plays().size(), 1);
    EXPECT_TRUE(output->Plays()[0].ranDry);
    EXPECT_EQ(output->Plays()[0].bytes, Int16Bytes(ShortSamples()));
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(SndSoundPlayerTest, ANewPlayStopsTheOneBefore) {
    // Half as long as the first clip, so the recorded bytes show which of the two was played.
    const QList<qint16> other = testwaves::Sine(1, 8000, 200, 1000);
    EXPECT_TRUE(player->PlayMemory(ShortClip(), CSoundPlayer::Async | CSoundPlayer::Loop));
    EXPECT_TRUE(player->PlayMemory(testwaves::PcmWave(1, 8000, other), CSoundPlayer::Async));
    // The one stop belongs to the loop; the new clip then starts as the second play.
    EXPECT_EQ(output->Stops(), 1);
    ASSERT_EQ(output->Plays().size(), 2);
    EXPECT_EQ(output->Plays()[1].bytes, Int16Bytes(other));
    // The clip is already handed over, but the notice of its end waits in the event loop until
    // Settle runs.
    EXPECT_TRUE(player->IsPlaying());
    Settle();
    EXPECT_FALSE(player->IsPlaying()) << "the short clip has been handed on in full";
}

TEST_F(SndSoundPlayerTest, AFailingOrMissingDeviceGivesFalseOrEndsThePlay) {
    EXPECT_TRUE(player->PlayMemory(ShortClip(), CSoundPlayer::Async | CSoundPlayer::Loop));
    output->Fail(); // unplugged
    Settle();
    EXPECT_FALSE(player->IsPlaying());
    // NoStop would refuse if the player still took the failed loop for playing, so success shows
    // that its state was cleared.
    EXPECT_TRUE(player->PlayMemory(ShortClip(), CSoundPlayer::Async | CSoundPlayer::NoStop));

    // Now the device exists but does not start, so the player must not be left believing that it
    // plays.
    output->refuse = true;
    EXPECT_FALSE(player->PlayMemory(ShortClip(), CSoundPlayer::Async));
    EXPECT_FALSE(player->IsPlaying());

    output->refuse = false;
    output->device = false;
    // Remembered because earlier plays have already raised the count.
    const int starts = output->Starts();
    EXPECT_FALSE(player->PlayMemory(ShortClip(), CSoundPlayer::Sync));
    EXPECT_FALSE(player->PlayFile(WriteClip("clip.wav", ShortClip()), CSoundPlayer::Async));
    EXPECT_EQ(output->Starts(), starts) << "nothing is queued without a device";
}

TEST_F(SndSoundPlayerTest, RefusesWhatCannotBePlayed) {
    // The refusals must not depend on how the sound would be played, so each bad input is tried
    // with every set.
    const unsigned flagSets[] = {CSoundPlayer::Sync, CSoundPlayer::Async | CSoundPlayer::NoDefault,
                                 CSoundPlayer::Async | CSoundPlayer::Loop};
    ASSERT_TRUE(dir.isValid());
    for (unsigned flags : flagSets) {
        SCOPED_TRACE(flags);
        EXPECT_FALSE(player->PlayMemory(QByteArray(), flags | CSoundPlayer::Memory));
        // The start looks like a wave file, but junk follows where the format should be. The
        // literal macro keeps the NULs in the size field.
        EXPECT_FALSE(
            player->PlayMemory(QByteArrayLiteral("RIFF\x10\0\0\0WAVEjunkjunkjunk"), flags));
        // Thirty bytes end well before the 800 bytes of samples, as in a file cut off while
        // copying.
        EXPECT_FALSE(player->PlayMemory(ShortClip().left(30), flags));
        EXPECT_FALSE(player->PlayFile(dir.filePath("Infbeg.wav"), flags));
        EXPECT_FALSE(player->PlayFile(QString(), flags));
        EXPECT_FALSE(player->IsPlaying());
    }
    // The bad clips are turned away before the output is touched, not started and then stopped.
    EXPECT_EQ(output->Starts(), 0);
}

// The default output: the build machines have none, where there is one a play
// may succeed; every call returns either way.
TEST(SndSoundPlayer, PlaysOnTheDefaultDeviceOrReportsItMissing) {
    // The presence of a device decides the expected result, so the same checks hold on machines
    // with and without sound.
    const bool device = !QMediaDevices::defaultAudioOutput().isNull();
    CSndSoundPlayer player;
    EXPECT_EQ(player.PlayMemory(ShortClip(), CSoundPlayer::Sync), device);
    EXPECT_EQ(player.PlayMemory(ShortClip(), CSoundPlayer::Async | CSoundPlayer::Loop), device);
    EXPECT_EQ(player.IsPlaying(), device);
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    // ... and the player goes while it plays.
    EXPECT_EQ(player.PlayMemory(ShortClip(), CSoundPlayer::Async), device);
}

} // namespace
