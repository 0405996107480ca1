// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The worksheet window, driven by keyboard and mouse under offscreen: the
// preview follows every choice, saving goes through the file chooser, and
// the keyboard reaches every control in order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "sheetapp/sheet_window.h"
#include "support/modal_box.h"

using sheetapp::SheetWindow;

namespace {

// Each test gets a fresh window that starts from Number 4711 with every other choice at its
// default. The window is shown and made active so that key clicks reach its widgets under the
// offscreen platform.
class SheetWindowTest : public testing::Test {
protected:
    SheetWindowTest() : window(Start()) {
        // No viewer is ever started by a test.
        window.OpenFile = [this](const QString& path) { opened << path; };
        window.show();
        // Without an active window, focus and keyboard events would not arrive, and the tab-order
        // and key-click tests would see nothing happen.
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    static worksheet::Choices Start() {
        worksheet::Choices choices;
        choices.Number = 4711;
        return choices;
    }

    // Looks a widget up by its objectName. A failed lookup marks the test as failed and names the
    // missing widget.
    template <typename T> T* Find(const char* name) {
        T* widget = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // On the box or the round button, not in the empty stretch behind the label.
    static void Click(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
    }

    // The rendered page as an image; two equal images mean the preview did not change.
    QImage Preview() { return Find<QLabel>("vorschau")->pixmap().toImage(); }

    SheetWindow window;
    QStringList opened;
};

TEST_F(SheetWindowTest, ShowsTheGivenChoicesInGerman) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Messwirbel-Arbeitsblätter"));
    EXPECT_EQ(Find<QCheckBox>("familie0")->text(), QStringLiteral("Längenmaße (m)"));
    EXPECT_EQ(Find<QCheckBox>("familie2")->text(), QStringLiteral("Geldbeträge (€)"));
    EXPECT_EQ(Find<QCheckBox>("familie4")->text(), QStringLiteral("Flächenmaße (m²)"));
    EXPECT_TRUE(Find<QCheckBox>("familie3")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("familie4")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("zerlegen")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("natuerlich")->isChecked());
    EXPECT_EQ(Find<QSpinBox>("anzahl")->value(), 20);
    EXPECT_EQ(Find<QLineEdit>("nummer")->text(), QStringLiteral("4711"));
    EXPECT_EQ(Find<QLineEdit>("ueberschrift")->placeholderText(),
              QStringLiteral("Größen zerlegen – mit natürlichen Zahlen"));
    EXPECT_EQ(Find<QPushButton>("speichern")->text(), QStringLiteral("Als &PDF speichern…"));
    EXPECT_EQ(Find<QCheckBox>("familie5")->accessibleName(), QStringLiteral("Raummaße"));
    EXPECT_EQ(Find<QLabel>("vorschau")->accessibleName(), QStringLiteral("Vorschau der Seite"));
    // With 20 tasks and one group there are two pages, the sheet and its key, matching the later
    // label "von 2 (Lösungen ab Seite 2)".
    EXPECT_EQ(window.Pages().size(), 2u);
    // Building the window must not alter the choices it was given.
    EXPECT_EQ(window.CurrentChoices(), Start());
}

TEST_F(SheetWindowTest, PreviewFollowsEveryChange) {
    QImage shown = Preview();
    // Compares the preview with the last one seen, fails if it is unchanged, and keeps the new
    // image for the next step.
    const auto changed = [&](const char* what) {
        const QImage now = Preview();
        EXPECT_NE(now, shown) << what;
        shown = now;
    };
    Click(Find<QCheckBox>("familie4"));
    changed("family");
    Click(Find<QRadioButton>("verbinden"));
    changed("game type");
    Click(Find<QRadioButton>("komma"));
    changed("numbers");
    // The suggested heading follows the game type and the kind of numbers.
    EXPECT_EQ(Find<QLineEdit>("ueberschrift")->placeholderText(),
              QStringLiteral("Größen verbinden – mit Komma-Zahlen"));
    Find<QLineEdit>("ueberschrift")->setFocus();
    QTest::keyClicks(Find<QLineEdit>("ueberschrift"), QStringLiteral("Übung"));
    changed("heading");
    QLineEdit* number = Find<QLineEdit>("nummer");
    number->setFocus();
    // Backspace removes the last digit: 4711 becomes 471.
    QTest::keyClick(number, Qt::Key_Backspace);
    changed("number");
    EXPECT_EQ(window.CurrentChoices().Number, 471u);
    QSpinBox* count = Find<QSpinBox>("anzahl");
    count->setFocus();
    // One step up on the spin box: 20 tasks become 21.
    QTest::keyClick(count, Qt::Key_Up);
    EXPECT_EQ(window.CurrentChoices().TaskCount, 21);
    changed("count");
    QSpinBox* page = Find<QSpinBox>("seite");
    EXPECT_EQ(page->maximum(), 2);
    EXPECT_EQ(Find<QLabel>("seitenzahl")->text(), QStringLiteral("von 2 (Lösungen ab Seite 2)"));
    page->setValue(2);
    changed("key page");
    QSpinBox* groups = Find<QSpinBox>("gruppen");
    groups->setFocus();
    // Two groups give four pages with the key from page 3 on: the sheets for both groups come
    // first, then their keys.
    QTest::keyClick(groups, Qt::Key_Up);
    EXPECT_EQ(window.CurrentChoices().Groups, 2);
    EXPECT_EQ(page->maximum(), 4);
    EXPECT_EQ(Find<QLabel>("seitenzahl")->text(), QStringLiteral("von 4 (Lösungen ab Seite 3)"));
    changed("groups");
    QLineEdit* units = Find<QLineEdit>("einheiten");
    units->setFocus();
    // t and kg set bits 3 and 2 of Masses; m and cm go to Lengths instead.
    QTest::keyClicks(units, QStringLiteral("m,cm,t,kg"));
    EXPECT_EQ(window.CurrentChoices().Limit.Units[model::Masses], (1u << 3) | (1u << 2));
    changed("units");
    QSpinBox* digits = Find<QSpinBox>("stellen");
    // The minimum of these spin boxes shows "wie im Spiel", meaning no limit of their own; moving
    // off it sets a limit.
    EXPECT_EQ(digits->text(), QStringLiteral("wie im Spiel"));
    digits->setValue(6);
    EXPECT_EQ(window.CurrentChoices().Limit.MaxDigits, 6);
    changed("digits");
    QSpinBox* decimals = Find<QSpinBox>("nachkomma");
    EXPECT_EQ(decimals->text(), QStringLiteral("wie im Spiel"));
    decimals->setValue(2);
    EXPECT_EQ(window.CurrentChoices().Limit.MaxDecimals, 2);
    QTest::mouseClick(Find<QPushButton>("neueNummer"), Qt::LeftButton);
    // A new number lies in the same range as the default, at least 10000.
    EXPECT_GE(window.CurrentChoices().Number, 10000u);
    changed("new number");
}

TEST_F(SheetWindowTest, NoFamilyNoSheet) {
    // The start choices select exactly these four families, so clicking each one leaves none
    // selected.
    for (const char* name : {"familie0", "familie1", "familie2", "familie3"})
        Click(Find<QCheckBox>(name));
    EXPECT_TRUE(window.Pages().empty());
    EXPECT_FALSE(Find<QPushButton>("speichern")->isEnabled());
    EXPECT_EQ(Find<QLabel>("hinweis")->text(),
              QStringLiteral("Bitte mindestens eine Größe wählen."));
    // Any single family is enough to bring the sheet and the save button back.
    Click(Find<QCheckBox>("familie6"));
    EXPECT_TRUE(Find<QPushButton>("speichern")->isEnabled());
    EXPECT_FALSE(Find<QLabel>("hinweis")->isVisible());
}

TEST_F(SheetWindowTest, AnUnknownUnitIsNamedAndNothingIsSaved) {
    QLineEdit* units = Find<QLineEdit>("einheiten");
    // An unknown unit empties the pages and disables saving, and the hint names the unit. Clearing
    // the field removes the limit again.
    units->setText(QStringLiteral("m,Meter"));
    EXPECT_TRUE(window.Pages().empty());
    EXPECT_FALSE(Find<QPushButton>("speichern")->isEnabled());
    EXPECT_TRUE(Find<QLabel>("hinweis")->text().startsWith(
        QStringLiteral("Einheiten: unbekannte Einheit „Meter“")));
    units->clear();
    EXPECT_TRUE(Find<QPushButton>("speichern")->isEnabled());
}

TEST_F(SheetWindowTest, AfterSavingAConfirmationThatOpensTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Klasse 6b.pdf"));
    // ChooseFile returns a fixed path, so no file dialog opens.
    window.ChooseFile = [&](const QString&) { return path; };
    // Puts the key into a separate file next to the sheet.
    Click(Find<QCheckBox>("loesungenApart"));
    QString text;
    QString informative;
    // Handles the confirmation box as the window shows it. Clicking "oeffnen" hands the sheet path
    // to OpenFile, which the fixture records in opened.
    ModalBoxCloser closer([&](QMessageBox* box) {
        EXPECT_EQ(box->objectName(), QStringLiteral("gespeichert"));
        text = box->text();
        informative = box->informativeText();
        auto* open = box->findChild<QPushButton*>(QStringLiteral("oeffnen"));
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->text(), QStringLiteral("PDF ö&ffnen"));
        open->click();
    });
    QTest::mouseClick(Find<QPushButton>("speichern"), Qt::LeftButton);
    EXPECT_EQ(text, QStringLiteral("Das Arbeitsblatt ist gespeichert:\n%1")
                        .arg(QDir::toNativeSeparators(path)));
    // The key's path is the sheet's path with "-Loesungen" placed before ".pdf".
    const QString keyPath = dir.filePath(QStringLiteral("Klasse 6b-Loesungen.pdf"));
    EXPECT_EQ(informative,
              QStringLiteral("Die Lösungen stehen in:\n%1").arg(QDir::toNativeSeparators(keyPath)));
    EXPECT_EQ(opened, QStringList{path});
    EXPECT_TRUE(QFile::exists(keyPath));
    // The extension is matched without regard to case and written in lower case; a name without an
    // extension gets ".pdf".
    EXPECT_EQ(SheetWindow::KeyPathFor(QStringLiteral("/a/b.PDF")),
              QStringLiteral("/a/b-Loesungen.pdf"));
    EXPECT_EQ(SheetWindow::KeyPathFor(QStringLiteral("blatt")),
              QStringLiteral("blatt-Loesungen.pdf"));
}

TEST_F(SheetWindowTest, SavesWhereTheTeacherChoosesWithTheSuggestedName) {
    QTemporaryDir dir;
    QString suggested;
    const QString path = dir.filePath(QStringLiteral("heute.pdf"));
    // ChooseFile receives the suggested path and returns the path the user picked.
    window.ChooseFile = [&](const QString& offered) {
        suggested = offered;
        return path;
    };
    QStringList errors;
    // Replacing ReportError and ReportSaved means no box opens. ReportSaved gets the sheet path
    // and an empty key path, since the key was not saved apart.
    window.ReportError = [&](const QString& message) { errors << message; };
    QStringList saved;
    window.ReportSaved = [&](const QString& where, const QString& key) { saved << where << key; };
    QPushButton* save = Find<QPushButton>("speichern");
    save->setFocus();
    // Space on the focused button presses it just as a click does.
    QTest::keyClick(save, Qt::Key_Space);
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("/Arbeitsblatt-4711.pdf")))
        << suggested.toStdString();
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(saved, (QStringList{path, QString()}));
    EXPECT_TRUE(opened.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A written PDF begins with the "%PDF-" header.
    EXPECT_TRUE(file.readAll().startsWith("%PDF-"));

    // The next suggestion is in the folder chosen last.
    window.ChooseFile = [&](const QString& offered) {
        suggested = offered;
        // An empty return means the user cancelled; only the suggestion is checked here.
        return QString();
    };
    QTest::mouseClick(Find<QPushButton>("speichern"), Qt::LeftButton);
    // The suggestion now sits in the folder chosen before, not in the default folder.
    EXPECT_EQ(suggested, dir.filePath(QStringLiteral("Arbeitsblatt-4711.pdf")));
}

TEST_F(SheetWindowTest, AFailedSaveIsReportedInGerman) {
    QTemporaryDir dir;
    window.ChooseFile = [&](const QString&) {
        // The subfolder "fehlt" does not exist, so writing fails, and exactly one German error is
        // reported.
        return dir.filePath(QStringLiteral("fehlt/blatt.pdf"));
    };
    QStringList errors;
    window.ReportError = [&](const QString& message) { errors << message; };
    QTest::mouseClick(Find<QPushButton>("speichern"), Qt::LeftButton);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Die Datei „"))) << errors[0].toStdString();
}

// The program's own box, not a test's stand-in: a read-only older file is
// refused (also for root) and stays as it was, and no confirmation follows.
TEST_F(SheetWindowTest, ARefusedSaveShowsTheCauseInAWarningBoxAndKeepsTheOlderFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("alt.pdf"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    // The older file is readable by everyone and writable by no one, so overwriting it must be
    // refused.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ReadOther));
    window.ChooseFile = [&](const QString&) { return path; };
    QStringList saved;
    window.ReportSaved = [&](const QString& where, const QString&) { saved << where; };
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // With the default ReportError the window shows its own warning box. Accepting it closes the
    // box so that the click can return.
    ModalBoxCloser closer([&](QMessageBox* box) {
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    QTest::mouseClick(Find<QPushButton>("speichern"), Qt::LeftButton);
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: ")
                                    .arg(QDir::toNativeSeparators(path))))
        << text.toStdString();
    // A refused save triggers no confirmation.
    EXPECT_TRUE(saved.isEmpty());
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The older file keeps its content "alt".
    EXPECT_EQ(old.readAll(), QByteArray("alt"));
}

TEST_F(SheetWindowTest, TabReachesEveryControlInOrder) {
    const char* order[] = {"familie0",       "familie1",     "familie2", "familie3",   "familie4",
                           "familie5",       "familie6",     "zerlegen", "natuerlich", "anzahl",
                           "gruppen",        "ueberschrift", "nummer",   "neueNummer", "seite",
                           "loesungenApart", "einheiten",    "stellen",  "nachkomma",  "speichern",
                           "schliessen"};
    // The walk starts from the first family box; each Tab must move on to the next name in the
    // list.
    Find<QCheckBox>("familie0")->setFocus();
    for (const char* name : order) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        // A spin box's focus sits in its line edit.
        while (focused->objectName().isEmpty() && focused->parentWidget() != nullptr)
            focused = focused->parentWidget();
        EXPECT_EQ(focused->objectName(), QString::fromLatin1(name));
        // The key goes to the widget that really holds focus, which for a spin box is its inner
        // line edit rather than the named parent.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

} // namespace
