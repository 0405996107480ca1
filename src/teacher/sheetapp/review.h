// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A worksheet of what a pupil or a class missed: the kinds of task answered
// wrong most often in practice logs (--wiederholung).

#include <QString>
#include <QStringList>

#include <optional>

#include "worksheet/worksheet.h"

namespace sheetapp {

// Reads the logs named (files, or folders: every *.mwlog in them) and puts
// the kinds missed in them into `choices`, the most often first; the sheet
// takes the game type and number kind of the kind missed most. The German
// reason when a log cannot be read or no log holds a missed kind.
std::optional<QString> ApplyReview(const QStringList& paths, worksheet::Choices& choices);

} // namespace sheetapp
