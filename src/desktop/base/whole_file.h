// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A file written whole or not at all. Qt's buffered writes can lose a short
// count (a disk that fills past the first 16 KiB is reported by nobody), and
// a file rewritten in place is half old, half new after a failure; a
// worksheet for a whole class is worth neither.

#include <QByteArray>
#include <QString>

namespace base {

// Writes `bytes` to `path`: every byte into a temporary file beside it,
// checked, synced to the disk, then renamed over `path`. Any failure removes
// the temporary file and leaves an older file at `path` byte for byte as it
// was. Only a regular file is ever replaced (a link is followed to it); a
// folder, a device, a FIFO and a read-only file are refused, the last also
// for root, who could otherwise replace it.
// Returns an empty string on success, else a German sentence that names the
// file and the cause from base/cause.h, e.g.
//   Die Datei „fehlt/x.pdf“ kann nicht geschrieben werden: Der Ordner für
//   die Datei ist nicht vorhanden.
QString WriteWholeFile(const QString& path, const QByteArray& bytes);

} // namespace base
