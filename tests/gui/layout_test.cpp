/*
 * Runs the study window through its exercise kinds on three simulated screens and compares
 * rectangles, so that a part that overlaps, leaves the view or is cut fails with the kind, size
 * and dpi in the message. main writes the screen description and sets the platform variables
 * before the application exists; each test then takes one dpi as its parameter, finds the screen
 * with that density and places a new frame there. The document and registry are shared through the
 * fixture and rebuilt for each kind, with the exercise table filled before the dictionary is
 * opened. Geometry is read only after the view has rendered, because painting lays the exercise
 * out.
 */
#include "choiceexercise.h"
#include "guessexercise.h"
#include "keyboardpad.h"
#include "mainframe.h"
#include "mosaicexercise.h"
#include "recordingsoundplayer.h"
#include "sentenceexercise.h"
#include "soundpack.h"
#include "study/lessonfixture.h"
#include "writingexercise.h"
#include "zkview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// The study screen in every exercise, from the smallest window to a whole 4K
// screen, at 96, 144 and 192 dots per inch (three offscreen screens side by
// side, with Qt's own scaling off so the program sees the dots per inch
// itself): nothing may overlap or be cut. With ZORVIK_LAYOUT_SHOTS=DIR set the
// screens are saved there as PNG files to be looked at.

namespace {

// One list serves three uses: ConfigFile describes a screen for each value, the suite is
// instantiated over it, and a test finds its screen by matching it. Another density also needs the
// fixed loop bound of 3 in ConfigFile raised.
constexpr int kDpis[] = {96, 144, 192};
// Also the step between the screens: their left edges lie at 0, 3840 and 7680, so a frame as wide
// as its screen does not reach into the next one.
constexpr int kScreenWidth = 3840;
constexpr int kScreenHeight = 2160;

// The directory is static because the file must still be there when QApplication is constructed,
// long after this function has returned. It is removed when the program ends.
QString ConfigFile() {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("screens.json"));
    QString screens;
    // Each pass appends one JSON object, with a comma before all but the first. The second marker
    // occurs twice and one arg call fills both: for i = 1 the object is named dpi144, has a
    // logicalDpi of 144 and starts at x 3840.
    for (int i = 0; i < 3; ++i)
        screens += QStringLiteral(R"(%1{"name": "dpi%2", "x": %3, "y": 0, "width": %4, "height": %5,
            "logicalDpi": %2, "logicalBaseDpi": 96, "dpr": 1})")
                       .arg(i ? QStringLiteral(",") : QString())
                       .arg(kDpis[i])
                       .arg(i * kScreenWidth)
                       .arg(kScreenWidth)
                       .arg(kScreenHeight);
    // Leaving the function closes this local and flushes it, so the text is on disk before the
    // caller can pass the path on.
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QStringLiteral(R"({"screens": [%1]})").arg(screens).toUtf8());
    return path;
}

// Left, top, width and height for failure messages: QRect(10, 20, 300, 40) gives "(10,20 300x40)".
QString Describe(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

class LayoutTest : public LessonFixture, public testing::WithParamInterface<int> {
protected:
    // Records with long and short texts, a sentence among them, each with a sound.
    QString Dictionary() {
        const QStringList words = {
            QStringLiteral("apple"),
            QStringLiteral("an unexpectedly long headword for a narrow window"),
            QStringLiteral("we are going to the market tomorrow morning"),
            QStringLiteral("tree"),
            QStringLiteral("river"),
            QStringLiteral("mountain"),
            QStringLiteral("house"),
            QStringLiteral("bread"),
        };
        CDictBuilder builder(QStringLiteral("Words"), 0, 3, 4, clock);
        CSoundPack pack;
        EXPECT_EQ(pack.Create(Path("words.snd")), CSoundPack::Status::Ok);
        for (int i = 0; i < words.size(); ++i) {
            builder.AddRecord(words[i], QStringLiteral("'w%1").arg(i),
                              QStringLiteral("Übersetzung Nummer %1 mit etwas Text").arg(i), 0, 0);
            // The sound's key is the headword in upper case Latin-1. The clip is a few marker
            // bytes, not playable audio.
            EXPECT_EQ(pack.Append(words[i].toUpper().toLatin1(), QByteArray("RIFF-clip")),
                      CSoundPack::Status::Ok);
        }
        QString error;
        // Each call writes the same path again, so a pass starts from new records instead of the
        // points an earlier pass gave. The zero-points check in the tiny window test depends on
        // this.
        EXPECT_TRUE(builder.Write(Path("words.pdb"), &error)) << error.toStdString();
        return Path("words.pdb");
    }

    // Everything the learner sees of the exercise, by name.
    static QList<std::pair<QString, QRect>> ExerciseRects(CZKView& view) {
        QList<std::pair<QString, QRect>> rects;
        // The exercise is recognised by its class. One without a branch below adds no rectangles
        // of its own, and neither does a null pointer, so a new exercise class needs a branch here
        // before its drawing is checked.
        CExercise* exercise = view.CurrentExercise();
        if (auto* choice = dynamic_cast<CChoiceExercise*>(exercise)) {
            for (int i = 0; i < choice->OptionCount(); ++i)
                rects.append({QStringLiteral("option %1").arg(i), choice->OptionBand(i)});
            rects.append({QStringLiteral("prompt"), choice->PromptRect()});
        }
        if (auto* guess = dynamic_cast<CGuessExercise*>(exercise)) {
            rects.append({QStringLiteral("prompt"), guess->PromptRect()});
            rects.append({QStringLiteral("answer"), guess->AnswerRect()});
        }
        if (auto* mosaic = dynamic_cast<CMosaicExercise*>(exercise)) {
            for (int i = 0; i < mosaic->PairCount(); ++i) {
                rects.append({QStringLiteral("word cell %1").arg(i), mosaic->WordCell(i)});
                rects.append(
                    {QStringLiteral("translation cell %1").arg(i), mosaic->TranslationCell(i)});
            }
        }
        if (auto* sentence = dynamic_cast<CSentenceExercise*>(exercise)) {
            for (int i = 0; i < sentence->PieceCount(); ++i)
                rects.append({QStringLiteral("piece %1").arg(i), sentence->PieceRect(i)});
            rects.append({QStringLiteral("sentence frame"), sentence->FrameRect()});
        }
        if (auto* writing = dynamic_cast<CWritingExercise*>(exercise)) {
            rects.append({QStringLiteral("prompt"), writing->PromptRect()});
            // Fields count from 1, and a pad takes part only while its keyboard is drawn.
            // CheckSizes picks these entries out by the exact name "keyboard", so the two texts
            // must stay equal.
            for (int field = 1; field <= 3; ++field) {
                CKeyboardPad& pad = view.KeyboardPad(field);
                if (pad.Keyboard().drawn)
                    rects.append({QStringLiteral("keyboard"), pad.Area()});
            }
        }
        // QRect::contains answers false for a null rectangle, so a part without area in this
        // showing would otherwise be reported as outside the view.
        rects.erase(std::remove_if(rects.begin(), rects.end(),
                                   [](const auto& r) { return r.second.isEmpty(); }),
                    rects.end());
        return rects;
    }

    CRecordingSoundPlayer player;

    // Every exercise at every size; with drawn, what the exercise draws is
    // checked as well.
    void CheckSizes(bool drawnToo);
};

TEST_P(LayoutTest, ButtonsKeyboardAndPanesFitFromSmallToAWholeScreen) {
    // False leaves out what the exercise itself draws; the keyboard, the child widgets and the
    // status panes are checked in either case.
    CheckSizes(false);
}

// A showing is dealt once, for the window it began in: when the window then
// shrinks, its options and Mosaic rows are squeezed into the view.
TEST_P(LayoutTest, OptionsStayInsideTheViewWhenTheWindowShrinks) {
    CheckSizes(true);
}

// At 192 dpi a window too small for two options at full size still deals two
// (or Mosaic pairs) and leaves them to the learner: nothing is paid or counted
// before a tap, every option lies inside the view, and a tap reaches it.
TEST_P(LayoutTest, ATinyWindowNeverAnswersAChoiceByItself) {
    const int dpi = GetParam();
    // The suite still creates this test for 96 and 144 dpi, where it is reported as skipped rather
    // than passed.
    if (dpi != 192)
        GTEST_SKIP() << "the densest screen is the one without room";
    QRect screen;
    // The dpi is a floating-point value, hence the rounding. If no screen matches, the rectangle
    // stays empty and the assertion stops the test instead of letting it run on a screen of
    // another density.
    for (const QScreen* s : QGuiApplication::screens())
        if (qRound(s->logicalDotsPerInchX()) == dpi)
            screen = s->geometry();
    ASSERT_FALSE(screen.isEmpty());
    for (const QSize size : {QSize(320, 400), QSize(240, 320)}) {
        // These kinds lead to a choice or a Mosaic exercise; the branches below accept nothing
        // else.
        for (const int kind : {2, 3, 5, 9, 10}) {
            const QString where =
                QStringLiteral("kind %1, %2x%3").arg(kind).arg(size.width()).arg(size.height());
            // The document was given the registry, so it has to go before the next line replaces
            // that registry.
            doc.reset();
            registry = std::make_unique<CRegistry>(Path("registry.reg"));
            registry->Load();
            doc = std::make_unique<CZKDoc>(CZKDoc::Services{
                *registry, prompter, clock, random, &player, strings, Path("data"), &chooser});
            // Every entry gets the same kind, so whatever level a record is on leads to this
            // exercise. It must be set before the dictionary is opened, which begins the showing.
            doc->settings.prefs.levelSet.exercises.fill(uint8_t(kind));
            // A local of this pass, and so destroyed before the next doc.reset() takes away the
            // document it was built on.
            CMainFrame frame(*doc, strings);
            frame.setGeometry(QRect(screen.topLeft(), size));
            frame.show();
            ASSERT_TRUE(doc->OpenDictionary(Dictionary()));
            CZKView& view = *frame.View();
            view.Render();
            QApplication::processEvents();
            ASSERT_EQ(doc->engine.State(), kind) << where.toStdString();
            // Read before the first click, so points here could only come from an answer the
            // learner never gave.
            for (int r = 0; r < doc->db.RecordCount(); ++r)
                EXPECT_EQ(doc->db.GetPoints(r), 0) << where.toStdString() << ": record " << r;
            // In the view's own coordinates, which the cells, the option bands and the mouse
            // clicks use as well.
            const QRect area = view.rect();
            if (auto* mosaic = dynamic_cast<CMosaicExercise*>(view.CurrentExercise())) {
                ASSERT_GE(mosaic->PairCount(), 2) << where.toStdString();
                for (int i = 0; i < mosaic->PairCount(); ++i) {
                    EXPECT_TRUE(area.contains(mosaic->WordCell(i))) << where.toStdString();
                    EXPECT_TRUE(area.contains(mosaic->TranslationCell(i))) << where.toStdString();
                }
                // The word and translation cells with the same index belong together, so clicking
                // both cells of the last pair must match it.
                const int last = mosaic->PairCount() - 1;
                QTest::mouseClick(&view, Qt::LeftButton, {}, mosaic->WordCell(last).center());
                QTest::mouseClick(&view, Qt::LeftButton, {},
                                  mosaic->TranslationCell(last).center());
                EXPECT_TRUE(mosaic->PairMatched(last)) << where.toStdString();
            } else {
                auto* choice = dynamic_cast<CChoiceExercise*>(view.CurrentExercise());
                ASSERT_NE(choice, nullptr) << where.toStdString();
                ASSERT_GE(choice->OptionCount(), 2) << where.toStdString();
                for (int i = 0; i < choice->OptionCount(); ++i)
                    EXPECT_TRUE(area.contains(choice->OptionBand(i)))
                        << where.toStdString() << ": option " << i << " "
                        << Describe(choice->OptionBand(i)).toStdString();
                // The lowest wrong option: a tap strikes it out and costs points.
                int wrong = choice->OptionCount() - 1;
                // With two options and the correct one at position 1, wrong becomes 0. The
                // assertion that there are at least two options keeps it from reaching -1.
                if (wrong == choice->CorrectPosition())
                    --wrong;
                QTest::mouseClick(&view, Qt::LeftButton, {}, choice->OptionBand(wrong).center());
                EXPECT_TRUE(choice->OptionStruck(wrong)) << where.toStdString();
                // A wrong tap does not end the showing: the same exercise stays for another try.
                EXPECT_EQ(doc->engine.State(), kind) << where.toStdString();
            }
            frame.hide();
        }
    }
}

// Opens the dictionary once per kind, then takes that one showing through all the sizes. For each
// size it gathers the visible child widgets and the drawn rectangles, and tests them for lying
// inside the view, for text width and for overlap in pairs. EXPECT reports every misfit of a size
// in one run, while ASSERT guards what the following lines cannot do without.
void LayoutTest::CheckSizes(bool drawnToo) {
    const int dpi = GetParam();
    const QString shots = qEnvironmentVariable("ZORVIK_LAYOUT_SHOTS");
    // The first entry is also the frame's size while the dictionary is opened, so the exercise is
    // dealt for 320x400 and the later sizes have to accommodate that deal.
    const QSize sizes[] = {{320, 400}, {480, 640}, {1280, 800}, {kScreenWidth, kScreenHeight}};
    for (int kind = 1; kind <= 12; ++kind) {
        doc.reset();
        registry = std::make_unique<CRegistry>(Path("registry.reg"));
        registry->Load();
        doc = std::make_unique<CZKDoc>(CZKDoc::Services{*registry, prompter, clock, random, &player,
                                                        strings, Path("data"), &chooser});
        doc->settings.prefs.levelSet.exercises.fill(uint8_t(kind));
        CMainFrame frame(*doc, strings);
        QRect screen;
        for (const QScreen* s : QGuiApplication::screens())
            if (qRound(s->logicalDotsPerInchX()) == dpi)
                screen = s->geometry();
        ASSERT_FALSE(screen.isEmpty()) << dpi;
        frame.setGeometry(QRect(screen.topLeft(), sizes[0]));
        frame.show();
        ASSERT_TRUE(doc->OpenDictionary(Dictionary()));
        // A small window must not answer the showing by itself.
        if (doc->engine.State() != kind) {
            // Recorded without leaving the function, so one failing kind does not hide the results
            // of the kinds after it.
            ADD_FAILURE() << "kind " << kind << " at " << dpi << " dpi: state "
                          << doc->engine.State();
            continue;
        }
        for (const QSize& size : sizes) {
            frame.setGeometry(QRect(screen.topLeft(), size));
            // The frame and its children take their new geometry here, before the panes are
            // refreshed and the view renders. The second call, after Render, handles whatever
            // painting has posted.
            QApplication::processEvents();
            frame.UpdateCommandState();
            const QString where = QStringLiteral("kind %1, %2x%3 at %4 dpi")
                                      .arg(kind)
                                      .arg(size.width())
                                      .arg(size.height())
                                      .arg(dpi);
            ASSERT_EQ(frame.View()->logicalDpiX(), dpi) << where.toStdString();
            // A layout that needs more room than the window offers would hold the frame larger
            // than asked, and the remaining checks would then run at the wrong size.
            EXPECT_EQ(frame.size(), size) << where.toStdString();
            // The view lays the exercise out as it paints.
            frame.View()->Render();
            QApplication::processEvents();
            if (!shots.isEmpty()) {
                const QImage image = frame.grab().toImage();
                QDir().mkpath(shots);
                // The kind is padded to two digits so that the files sort in order, as in
                // kind03-480x640-96dpi.png.
                image.save(QDir(shots).filePath(QStringLiteral("kind%1-%2x%3-%4dpi.png")
                                                    .arg(kind, 2, 10, QLatin1Char('0'))
                                                    .arg(size.width())
                                                    .arg(size.height())
                                                    .arg(dpi)));
            }
            CZKView& view = *frame.View();
            const QRect area = view.rect();
            // The keyboard grows with the window's width.
            for (int field = 1; field <= 3; ++field) {
                CKeyboardPad& pad = view.KeyboardPad(field);
                // The limit is 235 pixels at 96 dpi, scaled by the density: 470 at 192 dpi. It is
                // tested only in windows more than twice that wide, there above 940, so from
                // 1280x800 on; at 96 dpi the 480 pixel window already qualifies, since 480 > 470.
                if (pad.Keyboard().drawn && size.width() > 2 * 235 * dpi / 96) {
                    EXPECT_GT(pad.Area().width(), 235 * dpi / 96)
                        << where.toStdString() << ": the keyboard stays small";
                }
            }

            // The buttons and the answer box: inside the view, apart from each other.
            QList<std::pair<QString, QRect>> controls;
            // Direct children only: a widget nested in one of them has its geometry relative to
            // that parent, and comparing it with the view's rectangle would mean nothing.
            for (QWidget* child :
                 view.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (!child->isVisible())
                    continue;
                // The class name comes first because the exemption for the answer box below looks
                // for the prefix "QLineEdit".
                QString name = child->metaObject()->className();
                if (auto* button = qobject_cast<QPushButton*>(child))
                    name += QStringLiteral(" ") + button->text();
                controls.append({name, child->geometry()});
                EXPECT_TRUE(area.contains(child->geometry()))
                    << where.toStdString() << ": " << name.toStdString() << " "
                    << Describe(child->geometry()).toStdString() << " outside the view "
                    << Describe(area).toStdString();
                if (auto* button = qobject_cast<QPushButton*>(child)) {
                    // Only the caption is measured, without the button's frame or margins, so this
                    // fails when the text is wider than the whole button.
                    const int text = button->fontMetrics().horizontalAdvance(button->text());
                    EXPECT_LE(text, button->width())
                        << where.toStdString() << ": " << name.toStdString() << " is cut";
                }
            }
            // What the exercise draws: inside the view and clear of the controls.
            auto drawn = ExerciseRects(view);
            if (!drawnToo) // the keyboard is the view's, checked always
                drawn.erase(std::remove_if(drawn.begin(), drawn.end(),
                                           [](const auto& r) {
                                               return r.first != QStringLiteral("keyboard");
                                           }),
                            drawn.end());
            for (const auto& [name, rect] : drawn) {
                EXPECT_TRUE(area.contains(rect))
                    << where.toStdString() << ": " << name.toStdString() << " "
                    << Describe(rect).toStdString() << " outside the view";
                for (const auto& [control, controlRect] : controls) {
                    // The answer box belongs to the prompt's area in Writing.
                    if (control.startsWith(QStringLiteral("QLineEdit")) &&
                        name == QStringLiteral("prompt"))
                        continue;
                    // Touching is allowed: QRect::intersects needs a common pixel, so a rectangle
                    // of width 10 at x 0 does not meet one that starts at x 10.
                    EXPECT_FALSE(rect.intersects(controlRect))
                        << where.toStdString() << ": " << name.toStdString() << " "
                        << Describe(rect).toStdString() << " under " << control.toStdString() << " "
                        << Describe(controlRect).toStdString();
                }
            }
            // j starts after i, so each pair is compared once and no control with itself.
            for (int i = 0; i < controls.size(); ++i)
                for (int j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(controls[i].second.intersects(controls[j].second))
                        << where.toStdString() << ": " << controls[i].first.toStdString() << " and "
                        << controls[j].first.toStdString() << " overlap";

            // The status panes: each text whole, none over another.
            QList<QLabel*> panes;
            // The labels are found by their object names, pane0 to pane2. A renamed one comes back
            // as null, which the assertion in the next loop catches before it is used.
            for (int i = 0; i < 3; ++i)
                panes.append(
                    frame.statusBar()->findChild<QLabel*>(QStringLiteral("pane%1").arg(i)));
            for (int i = 0; i < 3; ++i) {
                ASSERT_NE(panes[i], nullptr);
                const int text = panes[i]->fontMetrics().horizontalAdvance(panes[i]->text());
                EXPECT_LE(text, panes[i]->contentsRect().width())
                    << where.toStdString() << ": pane " << i << " \""
                    << panes[i]->text().toStdString() << "\" is cut";
                EXPECT_TRUE(frame.statusBar()->rect().contains(panes[i]->geometry()))
                    << where.toStdString() << ": pane " << i << " outside the status bar";
                if (i > 0) {
                    // The room between the end of the previous text and this pane's left edge.
                    // With left edges at 10 and 110 and a previous text 80 pixels wide the gap is
                    // 20, which must be at least the width of a space.
                    const int gap =
                        panes[i]->geometry().left() - panes[i - 1]->geometry().left() -
                        panes[i - 1]->fontMetrics().horizontalAdvance(panes[i - 1]->text());
                    EXPECT_GE(gap, panes[i]->fontMetrics().horizontalAdvance(QStringLiteral(" ")))
                        << where.toStdString() << ": panes " << i - 1 << " and " << i
                        << " run together";
                }
            }
        }
        frame.hide(); // no close: nothing needs saving
    }
}

} // namespace

// The instances are numbered by position in the list, so the suffix /0 means 96 dpi, /1 means 144
// and /2 means 192; a test filter needs these numbers.
INSTANTIATE_TEST_SUITE_P(Dpi, LayoutTest, testing::ValuesIn(kDpis));

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // QApplication reads both variables while it is being constructed, so setting them later would
    // have no effect. GoogleTest is initialised first and takes its own flags out of argv before
    // Qt sees the rest.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + ConfigFile().toLocal8Bit());
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
