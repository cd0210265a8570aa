// zorvik-dict append and delete killed with SIGKILL at random moments: the next
// open (zorvik-dict check) must find a sound dictionary holding exactly the
// records before the change, or those after it.

#include "dictbuilder.h"
#include "dictcli.h"
#include "fixedclock.h"
#include "storagefile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

// posix_spawn takes the child's environment as an argument, so this process passes on its own.
extern char** environ;

namespace {

// Starts zorvik-dict with args, its output going nowhere.
pid_t Start(const QStringList& args) {
    // These arrays own the UTF-8 bytes that argv points into, so the list is filled before the
    // first data() call and has to outlive posix_spawn.
    std::vector<QByteArray> owned{QByteArray(ZORVIK_DICT_BINARY)};
    for (const QString& a : args)
        owned.push_back(a.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& a : owned)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawn returns its error number directly. argv[0] serves as the path too, with no
    // search through PATH.
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// Waits for the process; its exit code, or -1 when a signal ended it.
int Wait(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Exit codes run from 0 to 255, so -1 cannot be mistaken for one.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives -2 when the process could not start, which stays distinct from the -1 of a process ended
// by a signal.
int RunTool(const QStringList& args) {
    const pid_t pid = Start(args);
    return pid < 0 ? -2 : Wait(pid);
}

// Runs in this process through CDictCli. A failure becomes a one-line list holding the error text,
// so comparing it with the expected records fails and shows the reason.
QStringList Export(const QString& path) {
    CDictCli cli;
    if (cli.Run({QStringLiteral("export"), path}) != 0)
        return {QStringLiteral("<export failed: %1>").arg(QString::fromUtf8(cli.Errors()))};
    return QString::fromUtf8(cli.Output()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

TEST(KillSafety, KilledAppendAndDeleteLeaveTheRecordsBeforeOrAfter) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("words.pdb"));
    const QString journal = CStorageFile::JournalPath(path);

    CFixedClock clock;
    CDictBuilder builder(QStringLiteral("Words"), 0, 3, 2, clock);
    // Lengths and values vary with i: record 100 gets "word 100", "w15", 25 times U+0414, then 0
    // and 100.
    for (int i = 0; i < 3000; ++i)
        builder.AddRecord(QStringLiteral("word %1").arg(i), QStringLiteral("w%1").arg(i % 17),
                          QString(5 + i % 40, QChar(0x0410 + i % 32)), uint8_t(i % 5),
                          uint8_t(i % 200));
    QString error;
    ASSERT_TRUE(builder.Write(path, &error)) << qPrintable(error);
    QStringList records = Export(path);
    ASSERT_EQ(records.size(), 3000);

    // How long an append takes, start of the program included.
    QElapsedTimer timer;
    timer.start();
    // Each round appends record 3001 and deletes it again, so the dictionary ends with the 3000
    // records it began with.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(RunTool({QStringLiteral("append"), path, QStringLiteral("timing"), QString(),
                           QStringLiteral("t")}),
                  0);
        ASSERT_EQ(RunTool({QStringLiteral("delete"), path, QString::number(records.size() + 1)}),
                  0);
    }
    // Six runs at 1000 ns per microsecond give the 6000: 30,000,000 ns in total makes 5000 us per
    // run. The floor of 1000 keeps the range of kill delays from shrinking to nothing.
    const qint64 perRun = std::max<qint64>(timer.nsecsElapsed() / 6000, 1000); // microseconds
    ASSERT_EQ(Export(path), records);

    // The records deleted and the moments of the kills come from this seed;
    // ZORVIK_KILL_SEED=N replays a run's choices (the timing of the machine
    // still varies).
    bool fixed = false;
    const uint32_t seed = qEnvironmentVariableIsSet("ZORVIK_KILL_SEED")
                              ? uint32_t(qEnvironmentVariable("ZORVIK_KILL_SEED").toUInt(&fixed))
                              : std::random_device{}();
    ASSERT_TRUE(fixed || !qEnvironmentVariableIsSet("ZORVIK_KILL_SEED"))
        << "ZORVIK_KILL_SEED must be a number";
    // Printed and flushed before the first kill, so the seed is known even if the test itself
    // dies.
    std::printf("kill-safety seed %u (replay with ZORVIK_KILL_SEED=%u)\n", seed, seed);
    std::fflush(stdout);
    RecordProperty("seed", std::to_string(seed));
    SCOPED_TRACE("seed " + std::to_string(seed) + ", replay with ZORVIK_KILL_SEED");
    std::mt19937 random(seed);
    const int kIterations = 200;
    int interrupted = 0; // a journal was left behind
    int killed = 0;
    int changed = 0;
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        const bool append = iteration % 2 == 0;
        QStringList args;
        // The prediction starts from the records really found last time, and exactly one line is
        // added or removed.
        QStringList after = records;
        if (append) {
            const QString word = QStringLiteral("new %1").arg(iteration);
            args = {QStringLiteral("append"), path, word, QString(), QStringLiteral("neu")};
            after.append(word + QStringLiteral("\t\tneu\t\t0"));
        } else {
            // The tool counts records from 1, the list from 0. At most 100 deletes meet 3000
            // records, so the range is never empty.
            const int index = std::uniform_int_distribution<int>(1, int(records.size()))(random);
            args = {QStringLiteral("delete"), path, QString::number(index)};
            after.removeAt(index - 1);
        }
        // Reaches 10% past the measured time, so that some runs can finish: 5000 us gives delays
        // from 0 to 5500.
        const qint64 delay = std::uniform_int_distribution<qint64>(0, perRun * 11 / 10)(random);
        SCOPED_TRACE(QStringLiteral("iteration %1, %2 after %3 us")
                         .arg(iteration)
                         .arg(args.first())
                         .arg(delay)
                         .toStdString());

        const pid_t pid = Start(args);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        // Has to come before Wait: until it is waited for, a child that already exited keeps its
        // pid, so the signal cannot hit another process.
        kill(pid, SIGKILL);
        const int code = Wait(pid);
        killed += code < 0;
        ASSERT_TRUE(code < 0 || code == 0) << code;
        // Looked at before the check below, after which the journal must be gone.
        interrupted += QFile::exists(journal);

        ASSERT_EQ(RunTool({QStringLiteral("check"), path}), 0);
        EXPECT_FALSE(QFile::exists(journal));
        const QStringList now = Export(path);
        ASSERT_TRUE(now == records || now == after)
            << now.size() << " records, " << records.size() << " before";
        changed += now != records;
        // Either outcome is valid, so the next iteration builds on the one that happened.
        records = now;
    }
    std::printf("%d kills, %d during a change (journal left), %d changes kept of %d\n", killed,
                interrupted, changed, kIterations);
    // The kills did land where they matter.
    EXPECT_GT(interrupted, 0);
    // At least one change must survive and at least one must be lost; otherwise the kills all fell
    // on one side and the test proved little.
    EXPECT_GT(changed, 0);
    EXPECT_LT(changed, kIterations);
}
