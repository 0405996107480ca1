// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The worksheet window: the choices on the left, the page as it will be
// printed on the right, following every change, and "Als PDF speichern…".

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

#include "model/families.h"
#include "worksheet/layout.h"

class QCheckBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;

namespace sheetapp {

class SheetWindow : public QWidget {
    Q_OBJECT
public:
    explicit SheetWindow(const worksheet::Choices& choices, QWidget* parent = nullptr);

    // The choices as the controls show them.
    worksheet::Choices CurrentChoices() const;
    const std::vector<worksheet::Page>& Pages() const { return pages_; }

    // Asks where to save, given the suggested path; empty: cancelled. Tests
    // replace the file dialog, the message box and the PDF viewer.
    std::function<QString(const QString& suggested)> ChooseFile;
    std::function<void(const QString& message)> ReportError;
    // The confirmation after saving; keyPath is empty when the key is behind
    // the tasks.
    std::function<void(const QString& path, const QString& keyPath)> ReportSaved;
    std::function<void(const QString& path)> OpenFile;

    // The key's file beside the sheet's: "blatt.pdf" gives "blatt-Loesungen.pdf".
    static QString KeyPathFor(const QString& path);

    // Width of the preview image in pixels.
    static constexpr int PreviewWidth = 420;

private:
    // The constructor's steps, one per part of the window.
    QWidget* MakeFamilyBoxes(const worksheet::Choices& choices);
    void MakeModeBoxes(const worksheet::Choices& choices, QVBoxLayout* column);
    QFormLayout* MakeFields(const worksheet::Choices& choices);
    QWidget* MakeLimitFields(const worksheet::Choices& choices);
    QHBoxLayout* MakePageRow();
    QLabel* MakeStatusLine();
    QHBoxLayout* MakeButtons();
    void MakePreview();
    void SetTabOrder();
    void Connect();

    void Update();
    QString Refusal(const worksheet::Choices& choices) const;
    void ShowPage();
    void Save();
    void ShowSavedBox(const QString& path, const QString& keyPath);

    std::array<QCheckBox*, model::FamilyCount> families_{};
    QRadioButton* split_ = nullptr;
    QRadioButton* combine_ = nullptr;
    QRadioButton* natural_ = nullptr;
    QRadioButton* decimal_ = nullptr;
    QSpinBox* count_ = nullptr;
    QLineEdit* heading_ = nullptr;
    QLineEdit* number_ = nullptr;
    QPushButton* newNumber_ = nullptr;
    QSpinBox* groups_ = nullptr;
    QLineEdit* units_ = nullptr;
    QSpinBox* digits_ = nullptr;
    QSpinBox* decimals_ = nullptr;
    QCheckBox* keyApart_ = nullptr;
    QSpinBox* page_ = nullptr;
    QLabel* pageCount_ = nullptr;
    QLabel* preview_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* close_ = nullptr;
    worksheet::Document document_;
    std::vector<worksheet::Page> pages_; // the task pages, then the key's
    QString lastDirectory_;
};

} // namespace sheetapp
