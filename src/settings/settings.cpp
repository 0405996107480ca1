// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "model/families.h"

namespace settings {

using namespace engine;
using namespace model;

namespace {

QString SettingsPath(const QString& directory) {
    return QDir(directory).filePath(QString::fromLatin1(SettingsFileName));
}

// Reads the settings file line by line in small chunks, so that a huge line
// never ends up in memory, and stops at SettingsReadLimit bytes as if the
// file ended there. Once the file could not be opened or a read failed,
// every further read fails too.
class LineReader {
public:
    explicit LineReader(QIODevice& source) : source_(source), failed_(!source.isReadable()) {}

    // Hands the bytes of the current line (without its LF) to `visit` piece by
    // piece and moves behind the line. Returns false when the read failed; at
    // the end of the file the line is simply empty.
    template <typename Visit> bool ReadLine(Visit&& visit) {
        while (!failed_) {
            if (begin_ == end_ && !Fill())
                return !failed_; // end of file
            const char* start = buffer_.data() + begin_;
            const auto available = end_ - begin_;
            const auto* lf = static_cast<const char*>(std::memchr(start, '\n', available));
            const std::size_t count = lf ? std::size_t(lf - start) : available;
            visit(std::string_view(start, count));
            begin_ += count;
            if (lf) {
                ++begin_;
                return true;
            }
        }
        return false;
    }

    struct Prefix {
        std::string bytes;
        bool endedByLf = false;
    };

    // Reads the first `limit` bytes of the current line at most and leaves the
    // rest unread; nothing behind the line is needed.
    bool ReadLinePrefix(std::size_t limit, Prefix& prefix) {
        prefix = {};
        while (!failed_ && prefix.bytes.size() < limit) {
            if (begin_ == end_ && !Fill())
                return !failed_;
            const char c = buffer_[begin_++];
            if (c == '\n') {
                prefix.endedByLf = true;
                return true;
            }
            prefix.bytes.push_back(c);
        }
        return !failed_;
    }

private:
    static constexpr std::size_t ChunkSize = 4096;

    bool Fill() {
        begin_ = end_ = 0;
        const std::size_t wanted = std::min(ChunkSize, SettingsReadLimit - consumed_);
        if (wanted == 0)
            return false; // the bound counts as the end of the file
        const qint64 got = source_.read(buffer_.data(), qint64(wanted));
        if (got < 0)
            failed_ = true;
        if (got <= 0)
            return false;
        end_ = std::size_t(got);
        consumed_ += end_;
        return true;
    }

    QIODevice& source_;
    std::array<char, ChunkSize> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::size_t consumed_ = 0;
    bool failed_;
};

// Searches a line that arrives in pieces for the two mode words; the last
// bytes of the earlier pieces are kept so that a word split between two
// pieces is found as well.
class ModeScan {
public:
    void operator()(std::string_view piece) {
        window_.append(piece);
        split_ = split_ || window_.find(SplitWord) != std::string::npos;
        decimal_ = decimal_ || window_.find(DecimalWord) != std::string::npos;
        const std::size_t keep = SplitWord.size() - 1;
        if (window_.size() > keep)
            window_.erase(0, window_.size() - keep);
    }
    bool Split() const { return split_; }
    bool Decimal() const { return decimal_; }

private:
    static constexpr std::string_view SplitWord = "zerlegen";
    static constexpr std::string_view DecimalWord = "omma";
    std::string window_;
    bool split_ = false;
    bool decimal_ = false;
};

void SkipBytes(std::string_view) {}

SaveHook& Hook() {
    static SaveHook hook;
    return hook;
}

base::SystemCause RunHook(SaveStep step) {
    return Hook() ? Hook()(step) : base::SystemCause{};
}

SaveOutcome NotCreated(base::SystemCause cause) {
    return {SaveOutcome::NotCreated, {}, cause};
}

SaveOutcome Failed(base::SystemCause cause) {
    QString text = base::CauseText(cause);
    if (text.isEmpty())
        text = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.")
                   .arg(QString::fromLatin1(SettingsFileName));
    return {SaveOutcome::Failed, text, cause};
}

SaveOutcome WriteFailed(QSaveFile& file, base::SystemCause cause) {
    // The temporary file is dropped and the old settings file is left as it
    // was.
    file.cancelWriting();
    file.commit();
    return Failed(cause);
}

#ifndef Q_OS_WIN
// Runs `step` (one pread or pwrite at an offset) until `size` bytes from the
// start of the file have moved; false with errno set when the system refused.
template <typename Step> bool WholeFromStart(std::size_t size, Step step) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = step(done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

bool WriteAllAt(int fd, std::string_view bytes) {
    return WholeFromStart(bytes.size(), [&](std::size_t done) {
        return ::pwrite(fd, bytes.data() + done, bytes.size() - done, off_t(done));
    });
}

bool ReadAllAt(int fd, std::string& bytes) {
    return WholeFromStart(bytes.size(), [&](std::size_t done) {
        return ::pread(fd, bytes.data() + done, bytes.size() - done, off_t(done));
    });
}

// The pupil's own file in a directory where no temporary file can be made.
// Never emptied first: the new content goes over the old from the start in
// one write (a few dozen bytes, which a killed process completes or never
// begins), then the file is cut to the new length, so at every moment it
// holds the old content or the complete new one, perhaps followed by the
// old content's end, which loading ignores behind the third line. A failed
// step puts the old bytes back.
SaveOutcome WriteInPlace(const QString& path, std::string_view content) {
    const QByteArray name = QFile::encodeName(path);
    bool readable = true;
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0 && errno == EACCES) {
        readable = false; // written, never read: the old bytes cannot go back
        fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    }
    if (fd < 0)
        return NotCreated(base::ErrnoCause(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int cause = errno != 0 ? errno : EACCES;
        ::close(fd);
        return NotCreated(base::ErrnoCause(cause));
    }
    const std::size_t oldSize = std::size_t(st.st_size);
    std::string old(readable ? std::min(oldSize, content.size()) : 0, '\0');
    readable = readable && ReadAllAt(fd, old);

    const auto fail = [&](base::SystemCause cause) {
        if (readable) {
            // Best effort: what cannot go back stays as it is.
            WriteAllAt(fd, old);
            if (content.size() > oldSize) {
                [[maybe_unused]] const int ignored = ::ftruncate(fd, off_t(oldSize));
            }
        }
        ::close(fd);
        return Failed(cause);
    };
    if (const base::SystemCause cause = RunHook(SaveStep::Write); cause.Known())
        return fail(cause);
    errno = 0;
    if (!WriteAllAt(fd, content))
        return fail(base::ErrnoCause(errno != 0 ? errno : EIO));
    if (const base::SystemCause cause = RunHook(SaveStep::Truncate); cause.Known())
        return fail(cause);
    if (::ftruncate(fd, off_t(content.size())) != 0)
        return fail(base::ErrnoCause(errno));
    if (const base::SystemCause cause = RunHook(SaveStep::Sync); cause.Known())
        return fail(cause);
    if (::fsync(fd) != 0)
        return fail(base::ErrnoCause(errno));
    if (const base::SystemCause cause = RunHook(SaveStep::Finish); cause.Known())
        return fail(cause);
    // A network file system may tell of a failed write only here.
    if (::close(fd) != 0)
        return Failed(base::ErrnoCause(errno));
    return {SaveOutcome::Saved, {}, {}};
}
#endif

// A teacher may lock a room's settings by making the file read-only. The
// mode bits are asked as well, since for root every file counts as writable.
bool MayBeReplaced(const QFileInfo& existing) {
    if (!existing.isFile())
        return false;
    const auto anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return (existing.permissions() & anyWrite) != 0 && existing.isWritable();
}

} // namespace

void LoadSettings(GameState& game, const QString& directory) {
    const QString path = SettingsPath(directory);
    QFile file(path);
    // Only a regular file: a directory cannot be read, and a pipe or a device
    // could block the start or never end its first line.
    if (QFileInfo(path).isFile())
        file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    LoadSettings(game, file);
}

void LoadSettings(GameState& game, QIODevice& source) {
    game.Breadth = 1;
    LineReader reader(source);

    reader.ReadLine(SkipBytes); // the header: nothing in it counts

    ModeScan mode;
    const bool modeRead = reader.ReadLine(mode);
    game.SplitMode = modeRead && mode.Split();
    game.DecimalMode = modeRead && mode.Decimal();

    // One byte beyond the seven positions tells whether a CR there belongs to
    // the line end.
    LineReader::Prefix line;
    if (reader.ReadLinePrefix(FamilyCount + 1, line)) {
        if (line.endedByLf && !line.bytes.empty() && line.bytes.back() == '\r')
            line.bytes.pop_back();
        const std::size_t stored = std::min<std::size_t>(line.bytes.size(), FamilyCount);
        std::copy_n(line.bytes.begin(), stored, game.Selection.Positions.begin());
        game.Selection.Length = static_cast<int>(stored);
    } else {
        game.Selection = DefaultSelection();
    }

    // All seven positions count, whatever the length. (Indexed: g++ 12 sees
    // a write past the end in the range-for over the array, which is not.)
    auto& positions = game.Selection.Positions;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (positions[i] == '+')
            ++game.Breadth;
        else
            positions[i] = '-';
    }
    if (game.Breadth == 1) {
        game.Selection = DefaultSelection();
        game.Breadth = engine::DefaultBreadth;
    }
}

SaveOutcome SaveSettings(const GameState& game, const QString& directory) {
    const QString path = SettingsPath(directory);
    const QFileInfo existing(path);
    if (existing.exists() && !MayBeReplaced(existing))
        return NotCreated(base::ErrnoCause(existing.isDir() ? EISDIR : EACCES));

    std::string content;
    for (const std::string& line : {SettingsHeaderLine(), ModeLine(game), game.Selection.Text()})
        content += line + "\r\n";

    // The new content goes to a temporary file beside the old one and takes
    // its place only when completely written.
    QSaveFile file(path);
    base::ClearLastCause();
    if (!file.open(QIODevice::WriteOnly)) {
        const base::SystemCause cause = base::LastCause();
#ifndef Q_OS_WIN
        // A pupil's own file in a teacher's locked directory allows no
        // temporary file: it is written in place then.
        if (existing.isFile())
            return WriteInPlace(path, content);
#endif
        return NotCreated(cause);
    }

    if (const base::SystemCause cause = RunHook(SaveStep::Write); cause.Known())
        return WriteFailed(file, cause);
    base::ClearLastCause();
    if (file.write(content.data(), qint64(content.size())) != qint64(content.size()))
        return WriteFailed(file, base::LastCause());
    // Qt's commit can report success after a failed buffered write, so the
    // buffer is flushed and checked here first.
    base::ClearLastCause();
    if (!file.flush())
        return WriteFailed(file, base::LastCause());
    if (const base::SystemCause cause = RunHook(SaveStep::Finish); cause.Known())
        return WriteFailed(file, cause);
    base::ClearLastCause();
    if (!file.commit())
        return Failed(base::LastCause());
    return {SaveOutcome::Saved, {}, {}};
}

SaveHook SetSaveHook(SaveHook hook) {
    return std::exchange(Hook(), std::move(hook));
}

std::string SettingsHeaderLine() {
    return "* MesswirbelII 0.0 * (v 0.0 - tannwerk vi/mxmviii * ix/mmxii)";
}

std::string ModeLine(const GameState& game) {
    std::string line = game.SplitMode ? "zerlegen, " : " ";
    if (game.DecimalMode)
        line += "Komma-Zahlen";
    return line;
}

namespace {

// The title panel's colours as designed, one for each number kind.
constexpr Rgb Aubergine{64, 0, 64}; // with Komma-Zahlen
constexpr Rgb Cobalt{0, 0, 192};    // with natural numbers

} // namespace

Caption GameTypeCaption(const GameState& game) {
    std::string text("Spieltyp: Größen "_w);
    text += game.SplitMode ? "zerlegen " : "verbinden ";
    text += game.DecimalMode ? "(mit Komma-Zahlen)"_w : "(mit natürlichen Zahlen)"_w;
    const Rgb colour = game.DecimalMode ? Aubergine : Cobalt;
    return {text, colour};
}

std::string SelectionCaption(const GameState& game) {
    std::string text = "Auswahl: ";
    for (QuantityFamily f = 0; f < FamilyCount; ++f) {
        if (game.Selection.IsSelected(f)) {
            text += UnitSymbols[f][DisplayUnit[f]];
            text += ", ";
        }
    }
    text.erase(text.size() - 2); // the last ", "
    return text;
}

std::string GameTypeToggleCaption(const GameState& game) {
    return std::string(game.SplitMode ? "Spiel&typ: Größen zerlegen"_w
                                      : "Spiel&typ: Größen verbinden"_w);
}

std::string NumberKindToggleCaption(const GameState& game) {
    return std::string(game.DecimalMode ? "(Zahlen mit &Komma)"_w : "(&natürliche Zahlen)"_w);
}

} // namespace settings
