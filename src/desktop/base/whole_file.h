// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A file written whole or not at all. Qt's buffered writes can lose a short
// count (a disk that fills past the first 16 KiB is reported by nobody), and
// a file rewritten in place is half old, half new after a failure; a
// worksheet for a whole class is worth neither.

#include <QByteArray>
#include <QString>

#include <vector>

namespace base {

// Who may read the new file (POSIX; on Windows the folder's access list
// decides).
enum class Readers {
    // As the umask allows (0666 less the umask), or as the older file was.
    AsUmask,
    // The writer alone, 0600, whatever the umask or the older file: the
    // teacher's reports and keys in a folder the whole class can read.
    OwnerOnly,
};

// Writes `bytes` to `path`: every byte into a temporary file beside it,
// checked, synced to the disk, then renamed over `path`. Any failure removes
// the temporary file and leaves an older file at `path` byte for byte as it
// was. Only a regular file is ever replaced: a symbolic link at `path`
// itself is refused (a pupil's link must not make the teacher overwrite the
// file it names), while links in the folders above are followed; a folder,
// a device, a FIFO and a read-only file are refused, the last also for
// root, who could otherwise replace it.
// Returns an empty string on success, else a German sentence that names the
// file and the cause from base/cause.h, e.g.
//   Die Datei „fehlt/x.pdf“ kann nicht geschrieben werden: Der Ordner für
//   die Datei ist nicht vorhanden.
QString WriteWholeFile(const QString& path, const QByteArray& bytes,
                       Readers readers = Readers::AsUmask);

struct WholeFile {
    QString Path;
    QByteArray Bytes;
    Readers Who = Readers::AsUmask;
};

// Several files, all or none: every place is checked and every temporary
// file written before the first is renamed; a rename that fails puts the
// files renamed before it back as they were. Two paths that name the same
// file (through a link in the folder path, a hard link, a file system that
// ignores case) are refused before anything is written.
QString WriteWholeFiles(const std::vector<WholeFile>& files);

} // namespace base
