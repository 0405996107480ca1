// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheetapp/sheet_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "base/text.h"
#include "paper/sheet_painter.h"
#include "sheetapp/options.h"
#include "sheetapp/sheet_files.h"
#include "worksheet/sheet_form.h"

namespace sheetapp {

namespace {

// Where the save dialog starts: the working folder when it is one of the
// teacher's, else Documents (a menu starts the program in "/" or its own
// folder).
QString StartFolder() {
    const QFileInfo here(QDir::currentPath());
    const bool useful = here.isWritable() && !here.isRoot() &&
                        here.absoluteFilePath() !=
                            QFileInfo(QCoreApplication::applicationDirPath()).absoluteFilePath();
    if (useful)
        return here.absoluteFilePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

} // namespace

SheetWindow::SheetWindow(const worksheet::Choices& choices, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("arbeitsblattFenster"));
    setWindowTitle(QStringLiteral("Messwirbel-Arbeitsblätter"));

    auto* left = new QVBoxLayout;
    left->addWidget(MakeFamilyBoxes(choices));
    MakeModeBoxes(choices, left);
    left->addLayout(MakeFields(choices));
    left->addWidget(MakeLimitFields(choices));
    left->addWidget(MakeStatusLine());
    left->addStretch(1);
    left->addLayout(MakeButtons());
    MakePreview();
    auto* main = new QHBoxLayout(this);
    main->addLayout(left);
    main->addWidget(preview_, 0, Qt::AlignTop);

    SetTabOrder();
    Connect();
    // The first "Speichern" suggests where the program was started: from a
    // terminal that is the teacher's folder, from the menu Documents.
    lastDirectory_ = StartFolder();
    // The preview shows the sheet of the given choices before any change.
    Update();
}

QWidget* SheetWindow::MakeFamilyBoxes(const worksheet::Choices& choices) {
    auto* familiesBox = new QGroupBox(QStringLiteral("Größen"), this);
    familiesBox->setObjectName(QStringLiteral("groessenGB"));
    auto* familiesLayout = new QVBoxLayout(familiesBox);
    for (model::QuantityFamily f = 0; f < model::FamilyCount; ++f) {
        const QString name = base::FromCp1252(model::FamilyNames[f]);
        const QString symbol = base::FromCp1252(worksheet::FamilySymbol(f));
        // The symbol beside the name is what --groessen takes, so the
        // window teaches the command line.
        auto* box = new QCheckBox(QStringLiteral("%1 (%2)").arg(name, symbol), familiesBox);
        // Found by this name in the tests; a screen reader reads the name
        // alone, without the symbol's letters.
        box->setObjectName(QStringLiteral("familie%1").arg(f));
        box->setAccessibleName(name);
        box->setChecked(choices.Selected[f]);
        familiesLayout->addWidget(box);
        families_[f] = box;
    }
    return familiesBox;
}

// The game's two switches as two pairs of radio buttons: a sheet has one
// game type and one kind of number, like one round of the game.
void SheetWindow::MakeModeBoxes(const worksheet::Choices& choices, QVBoxLayout* column) {
    auto* typeBox = new QGroupBox(QStringLiteral("Spieltyp"), this);
    auto* typeLayout = new QVBoxLayout(typeBox);
    split_ = new QRadioButton(QStringLiteral("Größen &zerlegen"), typeBox);
    split_->setObjectName(QStringLiteral("zerlegen"));
    combine_ = new QRadioButton(QStringLiteral("Größen &verbinden"), typeBox);
    combine_->setObjectName(QStringLiteral("verbinden"));
    (choices.SplitMode ? split_ : combine_)->setChecked(true);
    typeLayout->addWidget(split_);
    typeLayout->addWidget(combine_);

    auto* numbersBox = new QGroupBox(QStringLiteral("Zahlen"), this);
    auto* numbersLayout = new QVBoxLayout(numbersBox);
    natural_ = new QRadioButton(QStringLiteral("&natürliche Zahlen"), numbersBox);
    natural_->setObjectName(QStringLiteral("natuerlich"));
    decimal_ = new QRadioButton(QStringLiteral("&Komma-Zahlen"), numbersBox);
    decimal_->setObjectName(QStringLiteral("komma"));
    (choices.DecimalMode ? decimal_ : natural_)->setChecked(true);
    numbersLayout->addWidget(natural_);
    numbersLayout->addWidget(decimal_);
    column->addWidget(typeBox);
    column->addWidget(numbersBox);
}

QFormLayout* SheetWindow::MakeFields(const worksheet::Choices& choices) {
    count_ = new QSpinBox(this);
    count_->setObjectName(QStringLiteral("anzahl"));
    count_->setRange(worksheet::MinTasks, worksheet::MaxTasks);
    // The options are checked already; the clamp keeps a caller that passes
    // its own choices from an empty or overfull sheet.
    count_->setValue(std::clamp(choices.TaskCount, worksheet::MinTasks, worksheet::MaxTasks));
    count_->setAccessibleName(QStringLiteral("Anzahl der Aufgaben"));

    heading_ = new QLineEdit(QString::fromStdString(choices.Heading), this);
    heading_->setObjectName(QStringLiteral("ueberschrift"));
    heading_->setMaxLength(worksheet::MaxHeadingLength);
    heading_->setAccessibleName(QStringLiteral("Überschrift"));
    // Empty means the game type's own heading, shown as the placeholder.
    heading_->setClearButtonEnabled(true);

    number_ = new QLineEdit(QString::number(choices.Number), this);
    number_->setObjectName(QStringLiteral("nummer"));
    number_->setAccessibleName(QStringLiteral("Nummer des Blattes"));
    // Digits only, at most ten: a number beyond 4294967295 still fits the
    // field and is refused in the status line, which says why.
    number_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{1,10}")), number_));
    newNumber_ = new QPushButton(QStringLiteral("Neue N&ummer"), this);
    newNumber_->setObjectName(QStringLiteral("neueNummer"));
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(number_, 1);
    numberRow->addWidget(newNumber_);

    groups_ = new QSpinBox(this);
    groups_->setObjectName(QStringLiteral("gruppen"));
    groups_->setAccessibleName(QStringLiteral("Zahl der Gruppen"));
    groups_->setRange(1, worksheet::MaxGroups);
    groups_->setValue(std::clamp(choices.Groups, 1, worksheet::MaxGroups));
    groups_->setToolTip(QStringLiteral("Gruppe A, B, … mit verschiedenen Aufgaben"));

    keyApart_ = new QCheckBox(QStringLiteral("&Lösungen in eigener Datei"), this);
    keyApart_->setObjectName(QStringLiteral("loesungenApart"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Anzahl der Aufgaben:"), count_);
    form->addRow(QStringLiteral("&Gruppen:"), groups_);
    form->addRow(QStringLiteral("Ü&berschrift:"), heading_);
    form->addRow(QStringLiteral("Nu&mmer des Blattes:"), numberRow);
    QHBoxLayout* pageRow = MakePageRow();
    form->addRow(QStringLiteral("&Seite in der Vorschau:"), pageRow);
    form->addRow(QString(), keyApart_);
    // A label's "&" moves to its field; the radio buttons keep theirs.
    static_cast<QLabel*>(form->labelForField(numberRow))->setBuddy(number_);
    static_cast<QLabel*>(form->labelForField(pageRow))->setBuddy(page_);
    return form;
}

QHBoxLayout* SheetWindow::MakePageRow() {
    page_ = new QSpinBox(this);
    page_->setObjectName(QStringLiteral("seite"));
    page_->setAccessibleName(QStringLiteral("Seite in der Vorschau"));
    page_->setMinimum(1);
    pageCount_ = new QLabel(this);
    pageCount_->setObjectName(QStringLiteral("seitenzahl"));
    auto* row = new QHBoxLayout;
    row->addWidget(page_);
    row->addWidget(pageCount_, 1);
    return row;
}

// The difficulty: the game's range unless the teacher narrows it.
QWidget* SheetWindow::MakeLimitFields(const worksheet::Choices& choices) {
    auto* box = new QGroupBox(QStringLiteral("Schwierigkeit"), this);
    box->setObjectName(QStringLiteral("schwierigkeitGB"));
    const QString asInTheGame = QStringLiteral("wie im Spiel");
    units_ = new QLineEdit(box);
    units_->setObjectName(QStringLiteral("einheiten"));
    units_->setAccessibleName(QStringLiteral("Nur diese Einheiten"));
    units_->setPlaceholderText(QStringLiteral("alle, wie im Spiel; etwa km,m,cm,kg,g"));
    units_->setText(UnitsText(choices.Limit));
    digits_ = new QSpinBox(box);
    digits_->setObjectName(QStringLiteral("stellen"));
    digits_->setAccessibleName(QStringLiteral("Höchstens Ziffern je Zahl"));
    digits_->setRange(worksheet::LeastDigits - 1, worksheet::MostDigits);
    digits_->setSpecialValueText(asInTheGame);
    digits_->setValue(choices.Limit.MaxDigits > 0 ? choices.Limit.MaxDigits : digits_->minimum());
    decimals_ = new QSpinBox(box);
    decimals_->setObjectName(QStringLiteral("nachkomma"));
    decimals_->setAccessibleName(QStringLiteral("Höchstens Stellen nach dem Komma"));
    decimals_->setRange(-1, worksheet::MostDecimals);
    decimals_->setSpecialValueText(asInTheGame);
    decimals_->setValue(choices.Limit.MaxDecimals);
    auto* form = new QFormLayout(box);
    form->addRow(QStringLiteral("Nur diese &Einheiten:"), units_);
    form->addRow(QStringLiteral("Höchstens Zi&ffern je Zahl:"), digits_);
    form->addRow(QStringLiteral("Höchstens Stellen nac&h dem Komma:"), decimals_);
    return box;
}

// Why there is no sheet to show or save, or why it is short; hidden while
// all is well.
QLabel* SheetWindow::MakeStatusLine() {
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("hinweis"));
    status_->setWordWrap(true);
    return status_;
}

QHBoxLayout* SheetWindow::MakeButtons() {
    save_ = new QPushButton(QStringLiteral("Als &PDF speichern…"), this);
    save_->setObjectName(QStringLiteral("speichern"));
    // Enter saves, as the one thing the window is for.
    save_->setDefault(true);
    close_ = new QPushButton(QStringLiteral("S&chließen"), this);
    close_->setObjectName(QStringLiteral("schliessen"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save_);
    buttons->addWidget(close_);
    return buttons;
}

void SheetWindow::MakePreview() {
    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("vorschau"));
    preview_->setAccessibleName(QStringLiteral("Vorschau der Seite"));
    // A frame shows where the white page ends on a white window.
    preview_->setFrameShape(QFrame::Box);
    preview_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // A fixed size in A4's proportions, the frame's two pixels added: the
    // window does not jump when a sheet has more or fewer lines.
    preview_->setFixedSize(
        PreviewWidth + 2,
        static_cast<int>(PreviewWidth * worksheet::PageHeight / worksheet::PageWidth) + 2);
}

// Tab order: families, game type, numbers, the fields, the buttons.
void SheetWindow::SetTabOrder() {
    QWidget* previous = families_[0];
    const auto chain = [&previous, this](QWidget* next) {
        setTabOrder(previous, next);
        previous = next;
    };
    for (int f = 1; f < model::FamilyCount; ++f)
        chain(families_[f]);
    for (QWidget* next : std::initializer_list<QWidget*>{
             split_, combine_, natural_, decimal_, count_, groups_, heading_, number_, newNumber_,
             page_, keyApart_, units_, digits_, decimals_, save_, close_})
        chain(next);
}

// The dialogs are set here, not in the header: the tests replace them
// before the first click, and the program keeps these.
void SheetWindow::Connect() {
    ChooseFile = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Arbeitsblatt als PDF speichern"),
                                            suggested, QStringLiteral("PDF-Dateien (*.pdf)"));
    };
    ReportError = [this](const QString& message) {
        QMessageBox::warning(this, QStringLiteral("Messwirbel-Arbeitsblätter"), message);
    };
    ReportSaved = [this](const QString& path, const QString& keyPath) {
        ShowSavedBox(path, keyPath);
    };
    OpenFile = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };

    for (QCheckBox* box : families_)
        connect(box, &QCheckBox::toggled, this, &SheetWindow::Update);
    // One radio button of a pair goes off as the other goes on; one update
    // for the pair is enough.
    for (QRadioButton* button : {split_, combine_, natural_, decimal_})
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                Update();
        });
    for (QSpinBox* spin : {count_, groups_, digits_, decimals_})
        connect(spin, &QSpinBox::valueChanged, this, &SheetWindow::Update);
    connect(units_, &QLineEdit::textChanged, this, &SheetWindow::Update);
    connect(heading_, &QLineEdit::textChanged, this, &SheetWindow::Update);
    connect(number_, &QLineEdit::textChanged, this, &SheetWindow::Update);
    connect(newNumber_, &QPushButton::clicked, this,
            [this] { number_->setText(QString::number(worksheet::NewSheetNumber())); });
    connect(page_, &QSpinBox::valueChanged, this, &SheetWindow::ShowPage);
    connect(save_, &QPushButton::clicked, this, &SheetWindow::Save);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
}

worksheet::Choices SheetWindow::CurrentChoices() const {
    worksheet::Choices choices;
    for (int f = 0; f < model::FamilyCount; ++f)
        choices.Selected[f] = families_[f]->isChecked();
    choices.SplitMode = split_->isChecked();
    choices.DecimalMode = decimal_->isChecked();
    choices.TaskCount = count_->value();
    // Update refuses a number beyond 32 bits; here it is only kept from
    // wrapping round to another sheet's number.
    choices.Number = static_cast<std::uint32_t>(
        std::min<qulonglong>(number_->text().toULongLong(), 0xFFFFFFFFull));
    choices.Heading = heading_->text().simplified().toStdString();
    choices.Groups = groups_->value();
    worksheet::Limits limits;
    if (!ReadUnits(units_->text(), limits))
        choices.Limit.Units = limits.Units;
    choices.Limit.MaxDigits = digits_->value() >= worksheet::LeastDigits ? digits_->value() : 0;
    choices.Limit.MaxDecimals = decimals_->value();
    return choices;
}

// Why no sheet can be made of the choices; empty when one can.
QString SheetWindow::Refusal(const worksheet::Choices& choices) const {
    if (std::find(choices.Selected.begin(), choices.Selected.end(), true) == choices.Selected.end())
        return QString::fromStdString(worksheet::NoFamilyText());
    if (!number_->hasAcceptableInput() || number_->text().toULongLong() > 0xFFFFFFFFull)
        return QString::fromStdString(worksheet::NumberRangeText());
    worksheet::Limits limits;
    if (const auto refusal = ReadUnits(units_->text(), limits);
        refusal && !units_->text().trimmed().isEmpty())
        return QString::fromStdString(worksheet::UnitsRefusalText(refusal->toStdString()));
    return {};
}

void SheetWindow::Update() {
    const worksheet::Choices choices = CurrentChoices();
    heading_->setPlaceholderText(
        base::FromCp1252(worksheet::GameTypeHeading(choices.SplitMode, choices.DecimalMode)));
    QString note = Refusal(choices);
    document_ = {};
    if (note.isEmpty()) {
        const std::vector<worksheet::Sheet> sheets = worksheet::MakeClassSet(choices);
        document_ = worksheet::LayOutClassSet(sheets);
        note = QString::fromStdString(worksheet::ShortSheetsNote(sheets, choices));
    }
    pages_ = document_.Tasks;
    pages_.insert(pages_.end(), document_.Key.begin(), document_.Key.end());
    status_->setText(note);
    status_->setVisible(!note.isEmpty());
    save_->setEnabled(!pages_.empty());
    // The page shown stays where it was when the sheet still has it: a
    // teacher comparing page 2 of two numbers keeps seeing page 2.
    const int shown = page_->value();
    {
        const QSignalBlocker block(page_);
        page_->setMaximum(std::max<int>(1, static_cast<int>(pages_.size())));
        page_->setValue(std::min(shown, page_->maximum()));
    }
    pageCount_->setText(pages_.empty() ? QString()
                                       : QStringLiteral("von %1 (Lösungen ab Seite %2)")
                                             .arg(pages_.size())
                                             .arg(document_.Tasks.size() + 1));
    ShowPage();
}

void SheetWindow::ShowPage() {
    const auto index = static_cast<std::size_t>(page_->value() - 1);
    // No sheet: an empty page in the window's colour, so the status line's
    // reason is the one thing to read.
    if (index >= pages_.size()) {
        QPixmap blank(PreviewWidth, preview_->height() - 2);
        blank.fill(palette().color(QPalette::Window));
        preview_->setPixmap(blank);
        return;
    }
    preview_->setPixmap(QPixmap::fromImage(paper::RenderPage(pages_[index], PreviewWidth)));
}

QString SheetWindow::KeyPathFor(const QString& path) {
    QString base = path;
    if (base.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        base.chop(4);
    return base + QStringLiteral("-Loesungen.pdf");
}

void SheetWindow::Save() {
    if (pages_.empty())
        return;
    const worksheet::Choices choices = CurrentChoices();
    const QString suggested =
        QDir(lastDirectory_).filePath(QStringLiteral("Arbeitsblatt-%1.pdf").arg(choices.Number));
    const QString path = ChooseFile(suggested);
    if (path.isEmpty())
        return;
    // The next sheet of the lesson goes to the same folder.
    lastDirectory_ = QFileInfo(path).absolutePath();
    const QString keyPath = keyApart_->isChecked() ? KeyPathFor(path) : QString();
    // The cause in German (base::WriteWholeFile); an older file of that name
    // is still whole.
    const QString error = SaveSheetFiles(choices, document_, path, keyPath);
    if (!error.isEmpty())
        ReportError(error);
    else
        ReportSaved(path, keyPath);
}

void SheetWindow::ShowSavedBox(const QString& path, const QString& keyPath) {
    QMessageBox box(
        QMessageBox::Information, QStringLiteral("Messwirbel-Arbeitsblätter"),
        QStringLiteral("Das Arbeitsblatt ist gespeichert:\n%1").arg(QDir::toNativeSeparators(path)),
        QMessageBox::Close, this);
    box.setObjectName(QStringLiteral("gespeichert"));
    if (!keyPath.isEmpty())
        box.setInformativeText(
            QStringLiteral("Die Lösungen stehen in:\n%1").arg(QDir::toNativeSeparators(keyPath)));
    QPushButton* open = box.addButton(QStringLiteral("PDF ö&ffnen"), QMessageBox::AcceptRole);
    open->setObjectName(QStringLiteral("oeffnen"));
    box.setDefaultButton(open);
    box.exec();
    if (box.clickedButton() == open)
        OpenFile(path);
}

} // namespace sheetapp
