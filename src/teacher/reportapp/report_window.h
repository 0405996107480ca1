// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The report window for teachers: choose the folder of logs, look at the
// report page by page, save it as PDF or CSV, and delete the logs once
// printed, after a question.

#include <QWidget>

#include <functional>
#include <vector>

#include "practicelog/report_layout.h"
#include "practicelog/summary.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace reportapp {

class ReportWindow : public QWidget {
    Q_OBJECT
public:
    explicit ReportWindow(const QString& folder, QWidget* parent = nullptr);

    // Reads the folder again and shows the first page.
    void Load(const QString& folder);
    const std::vector<practicelog::ReportPage>& Pages() const { return pages_; }

    // Dialogs, replaced by tests: a folder, a file to save (empty: cancelled),
    // a yes-or-no question, a message.
    std::function<QString(const QString& start)> ChooseFolder;
    std::function<QString(const QString& suggested, const QString& filter)> ChooseFile;
    std::function<bool(const QString& question)> Confirm;
    std::function<void(const QString& message)> Tell;

    static constexpr int PreviewWidth = 460;

private:
    QWidget* MakeFolderRow();
    QWidget* MakeButtonRow();
    void ShowPage();
    void Save(bool pdf);
    void Delete();
    void InstallDialogs();

    QString folder_;
    practicelog::ClassSummary summary_;
    std::vector<practicelog::ReportPage> pages_;
    QLineEdit* folderLine_ = nullptr;
    QSpinBox* page_ = nullptr;
    QLabel* preview_ = nullptr;
    QLabel* status_ = nullptr;
    QSpinBox* days_ = nullptr;
    QPushButton* savePdf_ = nullptr;
    QPushButton* saveCsv_ = nullptr;
    QPushButton* delete_ = nullptr;
};

} // namespace reportapp
