// The option dialogs laid out on screens of 96, 144 and 192 dots per inch:
// every control whole (at least its smallest size, a wrapped text all its
// lines), inside the dialog, apart from the others and below the title band.

#include "buttonsdlg.h"
#include "colordlg.h"
#include "dictcontext.h"
#include "fontsdlg.h"
#include "generaloptionsdlg.h"
#include "levelsdlg.h"
#include "levelset.h"
#include "otheroptionsdlg.h"
#include "profiles.h"
#include "profilesdlg.h"
#include "repeatingdlg.h"
#include "repetitionstore.h"
#include "study/lessonfixture.h"
#include "titleband.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// These values feed both the screens written by ConfigFile and the parameters of the suite, so
// each run finds a screen of its own resolution. The loop in ConfigFile counts three entries, so
// the two have to change together.
constexpr int kDpis[] = {96, 144, 192};

// Screens of 1024 x 768: a dialog is first laid out no taller than a share of
// its screen, so what keeps its texts whole are the minimum sizes alone.
QString ConfigFile() {
    // Static, so the folder outlives this call: the platform plugin reads the file only when the
    // application object is made.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("screens.json"));
    QString screens;
    // The screens stand side by side at x = 0, 1024 and 2048, so a position alone decides which
    // one a window is on. For i = 1 the entry begins with a comma and gets the name dpi144, x 1024
    // and a logicalDpi of 144.
    for (int i = 0; i < 3; ++i)
        screens += QStringLiteral(R"(%1{"name": "dpi%2", "x": %3, "y": 0, "width": 1024,
            "height": 768, "logicalDpi": %2, "logicalBaseDpi": 96, "dpr": 1})")
                       .arg(i ? QStringLiteral(",") : QString())
                       .arg(kDpis[i])
                       .arg(i * 1024);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QStringLiteral(R"({"screens": [%1]})").arg(screens).toUtf8());
    return path;
}

// Runs each layout test once per resolution, on the screen with that resolution. The dialogs are
// locals of the test bodies, so they are gone before m_parent is destroyed and are not deleted a
// second time by their parent.
class DialogLayoutTest : public LessonFixture, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        LessonFixture::SetUp();
        NewDoc();
        for (QScreen* s : QGuiApplication::screens())
            if (qRound(s->logicalDotsPerInchX()) == GetParam())
                m_screen = s;
        // A fatal failure here keeps the test body from running, so m_screen can be used without
        // another check.
        ASSERT_NE(m_screen, nullptr);
        // Dialogs take the screen of their parent.
        m_parent.setGeometry(QRect(m_screen->geometry().topLeft() + QPoint(10, 10), QSize(50, 50)));
        m_parent.show();
    }

    // Shows the dialog, collects the visible controls a user reads or operates, then tests each
    // one against the dialog and each pair against each other. The fatal assertions return from
    // this helper only, so it should stay the last step of a test.
    void Check(QDialog& dialog, int titleId) {
        dialog.show();
        // Lets the layout settle, so that the geometry measured below is the final one.
        QApplication::processEvents();
        const int dpi = GetParam();
        // Proves that the dialog really landed on the screen under test; otherwise the
        // measurements would pass or fail for another resolution.
        ASSERT_EQ(dialog.logicalDpiX(), dpi);
        const int top = CTitleBand::Bottom(dialog, titleId);
        QList<QWidget*> controls;
        for (QWidget* w : dialog.findChildren<QWidget*>()) {
            if (!w->isVisible() ||
                !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                  qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w)))
                continue;
            // An editable combo box contains a line edit of its own. Counted separately, it would
            // be reported as overlapping its combo box.
            if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget()))
                continue;
            controls.append(w);
        }
        ASSERT_FALSE(controls.isEmpty());
        auto name = [](QWidget* w) {
            QString text;
            if (auto* label = qobject_cast<QLabel*>(w))
                text = label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                text = button->text();
            return (QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName() +
                    QStringLiteral(" \"") + text.left(30) + u'"')
                .toStdString();
        };
        for (QWidget* w : controls) {
            // A control may sit inside a nested widget, so its own position is not enough; the
            // rectangle has to be in dialog coordinates.
            const QRect r(w->mapTo(&dialog, QPoint(0, 0)), w->size());
            SCOPED_TRACE(name(w));
            EXPECT_TRUE(dialog.rect().contains(r)) << dpi << " dpi: outside the dialog";
            EXPECT_GE(r.top(), top) << dpi << " dpi: under the title band";
            const QSize least = w->minimumSizeHint();
            auto* button = qobject_cast<QPushButton*>(w);
            // Equal minimum and maximum mean a width fixed by the dialog. The style's size hint
            // may ask for more than such a button is meant to have, so the text plus two average
            // characters is the measure instead.
            if (button && button->minimumWidth() == button->maximumWidth())
                // A narrow button of its own width: its text and a margin fit.
                EXPECT_GE(w->width(), w->fontMetrics().horizontalAdvance(button->text()) +
                                          2 * w->fontMetrics().averageCharWidth())
                    << dpi << " dpi: cut";
            else
                EXPECT_GE(w->width(), least.width()) << dpi << " dpi: cut";
            auto* label = qobject_cast<QLabel*>(w);
            // The height a wrapped text needs depends on the width it was given, which the plain
            // size hint does not take into account.
            if (label && label->wordWrap())
                EXPECT_GE(w->height(), label->heightForWidth(w->width()))
                    << dpi << " dpi: lines cut";
            else
                EXPECT_GE(w->height(), least.height()) << dpi << " dpi: cut";
        }
        for (int i = 0; i < controls.size(); ++i) {
            // Starting at i + 1 takes each pair once and keeps a control from being compared with
            // itself. Rectangles that merely touch do not intersect.
            for (int j = i + 1; j < controls.size(); ++j) {
                const QRect a(controls[i]->mapTo(&dialog, QPoint(0, 0)), controls[i]->size());
                const QRect b(controls[j]->mapTo(&dialog, QPoint(0, 0)), controls[j]->size());
                EXPECT_FALSE(a.intersects(b)) << dpi << " dpi: " << name(controls[i]) << " and "
                                              << name(controls[j]) << " overlap";
            }
        }
    }

    QScreen* m_screen = nullptr;
    QWidget m_parent;
};

TEST_P(DialogLayoutTest, GeneralOptions) {
    // With reminders on and no timed start available, the dialog also shows its warning sentence,
    // so that text is measured too.
    doc->settings.remindOfRepeats = 1;
    CGeneralOptionsDlg::Reminders reminders;
    reminders.sounds = {QStringLiteral("Infbeg.wav"), QStringLiteral("A rather long chime.wav")};
    reminders.timedStartAvailable = [] { return false; };
    CGeneralOptionsDlg dialog(*doc, reminders, &m_parent);
    Check(dialog, CGeneralOptionsDlg::kTitle);
}

TEST_P(DialogLayoutTest, Repeating) {
    CRepetitionSchedule schedule(clock, 0);
    ASSERT_TRUE(schedule.Open(dir.path(), false).Ok());
    CRepeatingDlg dialog(schedule, doc->settings, doc->profiles, strings, prompter, &m_parent);
    Check(dialog, CRepeatingDlg::kTitle);
}

TEST_P(DialogLayoutTest, OtherPreferences) {
    // Without the repetition files: the note under the buttons is shown too.
    COtherOptionsDlg dialog(nullptr, false, strings, prompter, &m_parent);
    Check(dialog, COtherOptionsDlg::kTitle);
}

TEST_P(DialogLayoutTest, Fonts) {
    CFontsDlg dialog(*doc, CFontsDlg::Opener::MainWindow, &m_parent);
    Check(dialog, CFontsDlg::kTitle);
}

TEST_P(DialogLayoutTest, Color) {
    CColorDlg dialog(0x336699, strings, prompter, &m_parent);
    Check(dialog, CColorDlg::kTitle);
}

TEST_P(DialogLayoutTest, HardwareButtons) {
    CButtonsDlg dialog(*doc, &m_parent);
    Check(dialog, CButtonsDlg::kTitle);
}

TEST_P(DialogLayoutTest, Levels) {
    // A long category name and a long profile name.
    doc->dict.categories.append(QStringLiteral("Irregular verbs of the first conjugation"));
    doc->profiles.Add(QStringLiteral("Evening revision before the examination"));
    CLevelsDlg dialog(*doc, &m_parent);
    Check(dialog, CLevelsDlg::kTitle);
}

TEST_P(DialogLayoutTest, Profiles) {
    CProfilesDlg dialog(doc->profiles, strings, prompter, &m_parent);
    Check(dialog, CProfilesDlg::kTitle);
}

INSTANTIATE_TEST_SUITE_P(Dpi, DialogLayoutTest, testing::ValuesIn(kDpis));

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Both variables must be set before the application object is made, because the platform
    // plugin is chosen and started in its constructor.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + ConfigFile().toLocal8Bit());
    // With scaling on, Qt would turn the higher resolutions into a device pixel ratio, and the
    // widgets would not see the logical dpi that Check expects.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
