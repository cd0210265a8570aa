// The editor of words at the largest dictionary the format allows. Opening it
// (the real dialog, offscreen, from construction to its first paint) must cost
// the same on 65,535 records as on 10, since the list reads only the rows it
// shows; Find over 65,535 records is one pass over the file, set against one
// read of the file; scrolling a page of rows and jumping to the end must cost
// about as much as painting a page whose rows are already read.

#include "benchrecorder.h"
#include "dictbuilder.h"
#include "fixedclock.h"
#include "registry.h"
#include "scriptedprompter.h"
#include "sequencerandom.h"
#include "stringtable.h"
#include "wordeditordlg.h"
#include "wordlistctrl.h"
#include "wordlistmodel.h"
#include "zkdoc.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kMany = 65535;
constexpr int kFew = 10;

// A document with its own settings and data folder over one dictionary.
struct CWorld {
    CWorld(const QString& folder, const QString& dictionary)
        : registry(QDir(folder).filePath(QStringLiteral("registry.reg"))) {
        registry.Load();
        doc = std::make_unique<CZKDoc>(
            CZKDoc::Services{registry, prompter, clock, random, nullptr, strings,
                             QDir(folder).filePath(QStringLiteral("data")), nullptr});
        doc->OpenDictionary(dictionary);
        doc->db.currentRecord = 0;
    }
    CRegistry registry;
    CScriptedPrompter prompter{true};
    CFixedClock clock;
    CSequenceRandom random{{0}};
    CStringTable strings;
    std::unique_ptr<CZKDoc> doc;
};

QTemporaryDir* g_dir = nullptr;
std::unique_ptr<CWorld> g_many;
std::unique_ptr<CWorld> g_few;

QString MakeDictionary(int n, const char* name) {
    CFixedClock clock;
    CDictBuilder builder(QStringLiteral("Words"), 0, 3, 4, clock);
    for (int i = 0; i < n; ++i)
        builder.AddRecord(QStringLiteral("word%1").arg(i, 5, 10, QChar(u'0')),
                          QStringLiteral("'w\u025C\u02D0d"),
                          QStringLiteral("translation of word %1").arg(i), 0, uint8_t(i % 7));
    const QString path = g_dir->filePath(QString::fromLatin1(name));
    builder.Write(path, nullptr);
    return path;
}

void OpenEditor(benchmark::State& state, CWorld& world) {
    for (auto _ : state) {
        CWordEditorDlg dialog(*world.doc);
        dialog.show();
        // The first paint: every row in sight is asked for.
        benchmark::DoNotOptimize(dialog.grab());
        dialog.reject();
    }
}

void Find(benchmark::State& state) {
    CWordEditorDlg dialog(*g_many->doc);
    dialog.show();
    QCoreApplication::processEvents();
    // The last record: the forward search reads every record after the first.
    dialog.SearchBox()->setText(QStringLiteral("word%1").arg(kMany - 1));
    for (auto _ : state) {
        state.PauseTiming();
        dialog.List()->setCurrentIndex(dialog.Model()->index(0, 0));
        state.ResumeTiming();
        dialog.Find();
    }
    if (dialog.CurrentItem() != kMany - 1)
        state.SkipWithError("not found");
    dialog.reject();
}

void ReadFile(benchmark::State& state) {
    const QString path = g_many->doc->db.Path();
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
}

// Pages of rows from the top to the bottom, one page per iteration.
void ScrollPages(benchmark::State& state) {
    CWordEditorDlg dialog(*g_many->doc);
    dialog.show();
    QCoreApplication::processEvents();
    CWordListCtrl* list = dialog.List();
    QScrollBar* bar = list->verticalScrollBar();
    int pages = 0;
    for (auto _ : state) {
        if (bar->value() >= bar->maximum()) {
            state.PauseTiming();
            bar->setValue(0);
            list->viewport()->repaint();
            state.ResumeTiming();
        }
        bar->setValue(bar->value() + bar->pageStep());
        list->viewport()->repaint();
        ++pages;
    }
    state.counters["rows_per_page"] = bar->pageStep();
    dialog.reject();
}

// From the top straight to the last row.
void JumpToEnd(benchmark::State& state) {
    CWordEditorDlg dialog(*g_many->doc);
    dialog.show();
    QCoreApplication::processEvents();
    CWordListCtrl* list = dialog.List();
    for (auto _ : state) {
        state.PauseTiming();
        list->scrollToTop();
        list->viewport()->repaint();
        state.ResumeTiming();
        list->scrollToBottom();
        list->viewport()->repaint();
    }
    if (list->TopRow() < kMany - 100)
        state.SkipWithError("not at the end");
    dialog.reject();
}

// The baseline: a page whose rows are read already, painted again.
void RepaintPage(benchmark::State& state) {
    CWordEditorDlg dialog(*g_many->doc);
    dialog.show();
    QCoreApplication::processEvents();
    CWordListCtrl* list = dialog.List();
    list->viewport()->repaint();
    for (auto _ : state)
        list->viewport()->repaint();
    dialog.reject();
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    const QString many = MakeDictionary(kMany, "many.pdb");
    const QString few = MakeDictionary(kFew, "few.pdb");
    QDir().mkpath(dir.filePath(QStringLiteral("many")));
    QDir().mkpath(dir.filePath(QStringLiteral("few")));
    g_many = std::make_unique<CWorld>(dir.filePath(QStringLiteral("many")), many);
    g_few = std::make_unique<CWorld>(dir.filePath(QStringLiteral("few")), few);

    auto add = [](const char* name, auto function) {
        return benchmark::RegisterBenchmark(name, function)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
    };
    add("open-editor/65535", [](benchmark::State& s) { OpenEditor(s, *g_many); });
    add("open-editor/10", [](benchmark::State& s) { OpenEditor(s, *g_few); });
    add("find/65535", Find)->Unit(benchmark::kMillisecond);
    add("read/65535", ReadFile)->Unit(benchmark::kMillisecond);
    add("scroll-page/65535", ScrollPages);
    add("jump-to-end/65535", JumpToEnd);
    add("repaint-page/65535", RepaintPage);

    benchmark::Initialize(&argc, argv);
    CBenchRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();

    recorder.PrintRatios(
        {
            {"open the editor to its first paint: 65,535 records / 10", "open-editor/65535",
             "open-editor/10"},
            {"find the last of 65,535 records / read of the file", "find/65535", "read/65535"},
            {"scroll one page of rows / repaint of a page already read", "scroll-page/65535",
             "repaint-page/65535"},
            {"jump from the top to the end / repaint of a page already read", "jump-to-end/65535",
             "repaint-page/65535"},
        },
        true);
    g_many.reset();
    g_few.reset();
    return 0;
}
