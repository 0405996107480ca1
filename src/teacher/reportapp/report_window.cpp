// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "reportapp/report_window.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include "paper/report_painter.h"
#include "reportapp/report_files.h"

namespace reportapp {

namespace {

// The accessible name drops the mnemonic '&' and the ellipsis: "Ordner &wählen…" becomes "Ordner
// wählen".
QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(QString(text).remove(QLatin1Char('&')).remove(QStringLiteral("…")));
    return button;
}

} // namespace

// The dialogs are installed first and the rows are built before Load. Load writes to folderLine_,
// status_, page_, the buttons and preview_, so they must all exist.
ReportWindow::ReportWindow(const QString& folder, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ReportWindow"));
    setWindowTitle(QStringLiteral("Messwirbel-Auswertung"));
    InstallDialogs();
    auto* column = new QVBoxLayout(this);
    column->addWidget(MakeFolderRow());
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("StatusL"));
    status_->setWordWrap(true);
    column->addWidget(status_);
    // Created without a parent; scroll->setWidget gives the scroll area ownership.
    preview_ = new QLabel;
    preview_->setObjectName(QStringLiteral("PreviewL"));
    preview_->setAccessibleName(QStringLiteral("Vorschau des Berichts"));
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(preview_);
    scroll->setWidgetResizable(true);
    scroll->setMinimumSize(PreviewWidth + 30, 560);
    column->addWidget(scroll, 1);
    column->addWidget(MakeButtonRow());
    Load(folder);
}

void ReportWindow::InstallDialogs() {
    // Every dialog the window opens goes through these four members. The folder button, Save and
    // Delete call only them.
    ChooseFolder = [this](const QString& start) {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Ordner der Protokolle"),
                                                 start);
    };
    ChooseFile = [this](const QString& suggested, const QString& filter) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Speichern unter"), suggested,
                                            filter);
    };
    Confirm = [this](const QString& question) {
        return QMessageBox::question(this, QStringLiteral("Messwirbel-Auswertung"), question,
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    Tell = [this](const QString& message) {
        QMessageBox::information(this, QStringLiteral("Messwirbel-Auswertung"), message);
    };
}

QWidget* ReportWindow::MakeFolderRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("&Ordner:"), row);
    folderLine_ = new QLineEdit(row);
    folderLine_->setObjectName(QStringLiteral("FolderE"));
    folderLine_->setAccessibleName(QStringLiteral("Ordner der Protokolle"));
    label->setBuddy(folderLine_);
    QPushButton* choose = Button(QStringLiteral("Ordner &wählen…"), "ChooseFolderBB", row);
    QPushButton* reload = Button(QStringLiteral("&Neu einlesen"), "ReloadBB", row);
    layout->addWidget(label);
    layout->addWidget(folderLine_, 1);
    layout->addWidget(choose);
    layout->addWidget(reload);
    connect(choose, &QPushButton::clicked, this, [this] {
        // The dialog starts in the loaded folder. Cancelling returns an empty string and leaves
        // the loaded folder as it was.
        const QString chosen = ChooseFolder(folder_);
        if (!chosen.isEmpty())
            Load(chosen);
    });
    // Reload and Return both read the line edit, so a path typed by hand is what gets loaded.
    connect(reload, &QPushButton::clicked, this, [this] { Load(folderLine_->text()); });
    connect(folderLine_, &QLineEdit::returnPressed, this, [this] { Load(folderLine_->text()); });
    return row;
}

QWidget* ReportWindow::MakeButtonRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* pageLabel = new QLabel(QStringLiteral("&Seite:"), row);
    page_ = new QSpinBox(row);
    page_->setObjectName(QStringLiteral("PageSB"));
    page_->setAccessibleName(QStringLiteral("Seite"));
    pageLabel->setBuddy(page_);
    savePdf_ = Button(QStringLiteral("Als &PDF speichern…"), "SavePdfBB", row);
    saveCsv_ = Button(QStringLiteral("Als &CSV speichern…"), "SaveCsvBB", row);
    auto* daysLabel = new QLabel(QStringLiteral("Lösc&hen:"), row);
    days_ = new QSpinBox(row);
    days_->setObjectName(QStringLiteral("DaysSB"));
    days_->setAccessibleName(QStringLiteral("Löschen: älter als Tage, 0 für alle"));
    // A value of 0 shows as "alle", matching DeleteOldLogs, where 0 removes every log.
    days_->setRange(0, 36500);
    days_->setPrefix(QStringLiteral("ab "));
    days_->setSuffix(QStringLiteral(" Tage alt"));
    days_->setSpecialValueText(QStringLiteral("alle"));
    daysLabel->setBuddy(days_);
    delete_ = Button(QStringLiteral("Protokolle &löschen…"), "DeleteBB", row);
    for (QWidget* w : std::initializer_list<QWidget*>{pageLabel, page_, savePdf_, saveCsv_})
        layout->addWidget(w);
    layout->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{daysLabel, days_, delete_})
        layout->addWidget(w);
    // Every page change renders the chosen page anew at PreviewWidth.
    connect(page_, &QSpinBox::valueChanged, this, [this] { ShowPage(); });
    connect(savePdf_, &QPushButton::clicked, this, [this] { Save(true); });
    connect(saveCsv_, &QPushButton::clicked, this, [this] { Save(false); });
    connect(delete_, &QPushButton::clicked, this, [this] { Delete(); });
    return row;
}

void ReportWindow::Load(const QString& folder) {
    folder_ = folder;
    folderLine_->setText(QDir::toNativeSeparators(folder));
    // Summary and pages are cleared before reading, so after an error no pages of the previous
    // folder remain.
    summary_ = {};
    pages_.clear();
    QString error;
    if (!folder.isEmpty())
        summary_ = ReadFolder(folder, &error);
    if (folder.isEmpty()) {
        status_->setText(QStringLiteral("Wählen Sie den Ordner mit den Protokollen."));
    } else if (!error.isEmpty()) {
        status_->setText(error);
    } else {
        // The preview's line carries only the date. Saving builds the PDF again through ReportPdf,
        // whose line also has the time.
        const QString now = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy"));
        pages_ = practicelog::LayOutReport(summary_,
                                           QStringLiteral("Erstellt am %1").arg(now).toStdString());
        status_->setText(ReadText(summary_) + QLatin1Char('.'));
    }
    // The page box and the three buttons are enabled only when LayOutReport produced a page. With
    // no folder or after an error, pages_ stays empty and they are disabled.
    const bool loaded = !pages_.empty();
    for (QWidget* w : std::initializer_list<QWidget*>{page_, savePdf_, saveCsv_, delete_})
        w->setEnabled(loaded);
    // The range is at least 1..1, so the spin box is never left without a valid value.
    page_->setRange(1, std::max<int>(1, static_cast<int>(pages_.size())));
    // If the value was already 1, valueChanged does not fire, so ShowPage is called explicitly
    // below.
    page_->setValue(1);
    ShowPage();
}

void ReportWindow::ShowPage() {
    const int index = page_->value() - 1;
    // With no pages, value 1 gives index 0, which is not below size 0, so the preview is cleared.
    if (index < 0 || index >= static_cast<int>(pages_.size())) {
        preview_->clear();
        return;
    }
    preview_->setPixmap(QPixmap::fromImage(paper::RenderPage(pages_[index], PreviewWidth)));
}

void ReportWindow::Save(bool pdf) {
    // The suggestion places bericht.pdf or bericht.csv in the loaded folder.
    const QString suggested =
        QDir(folder_).filePath(pdf ? QStringLiteral("bericht.pdf") : QStringLiteral("bericht.csv"));
    const QString path =
        ChooseFile(suggested, pdf ? QStringLiteral("PDF (*.pdf)") : QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    // The file is built from summary_ at the moment of saving, not from the preview pages, so a
    // PDF gets the current date and time.
    const QString error = WriteFile(path, pdf ? ReportPdf(summary_, QDateTime::currentDateTime())
                                              : ReportCsv(summary_));
    status_->setText(error.isEmpty()
                         ? QStringLiteral("Gespeichert: %1").arg(QDir::toNativeSeparators(path))
                         : error);
    // A failure shows in the status line and in a dialog; a success shows only in the status line.
    if (!error.isEmpty())
        Tell(error);
}

void ReportWindow::Delete() {
    const int days = days_->value();
    // 0 reads "alle Protokolle", 1 reads "1 Tag", and any other number "N Tage".
    const QString which = days == 0 ? QStringLiteral("alle Protokolle")
                                    : QStringLiteral("die Protokolle, die %1 oder älter sind")
                                          .arg(days == 1 ? QStringLiteral("1 Tag")
                                                         : QStringLiteral("%1 Tage").arg(days));
    if (!Confirm(QStringLiteral("Im Ordner „%1“ %2 löschen?\n\nDrucken oder speichern Sie den "
                                "Bericht vorher: Gelöschtes lässt sich nicht wiederherstellen.")
                     .arg(QDir::toNativeSeparators(folder_), which)))
        return;
    // Deletes in folder_, the loaded folder, even if the line edit was changed since.
    const Deletion deletion = DeleteOldLogs(folder_, days, QDate::currentDate());
    QString message = DeletedText(deletion.Deleted) + QLatin1Char('.');
    if (!deletion.Failed.isEmpty())
        message += QLatin1Char('\n') + deletion.Failed.join(QLatin1Char('\n'));
    // Reloading brings summary, pages and buttons up to date after the deletion. Load sets its own
    // status, so the deletion message is set after it.
    Load(folder_);
    status_->setText(message);
    if (!deletion.Failed.isEmpty())
        Tell(message);
}

} // namespace reportapp
