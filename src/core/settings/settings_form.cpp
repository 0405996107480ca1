// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file's three lines and the captions that show the settings,
// in plain C++: the game reads the file through Qt, the web page from the
// browser's storage.
#include "settings/settings_form.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "model/cp1252.h"
#include "model/families.h"

namespace settings {

using namespace engine;
using namespace model;
using namespace model::literals;

namespace {

// Reads the settings file line by line in small chunks, so that a huge line
// never ends up in memory, and stops at SettingsReadLimit bytes as if the
// file ended there. Once the file could not be opened or a read failed,
// every further read fails too.
class LineReader {
public:
    explicit LineReader(const ReadBytes& read) : read_(read) {}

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
        const std::int64_t got = read_(buffer_.data(), wanted);
        if (got < 0)
            failed_ = true;
        if (got <= 0)
            return false;
        end_ = std::size_t(got);
        consumed_ += end_;
        return true;
    }

    const ReadBytes& read_;
    std::array<char, ChunkSize> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::size_t consumed_ = 0;
    bool failed_ = false;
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

} // namespace

void ReadSettings(GameState& game, const ReadBytes& read) {
    game.Breadth = 1;
    LineReader reader(read);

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

std::string SettingsFileText(const GameState& game) {
    std::string content;
    for (const std::string& line : {SettingsHeaderLine(), ModeLine(game), game.Selection.Text()})
        content += line + "\r\n";
    return content;
}

void ReadSettingsText(GameState& game, std::string_view bytes) {
    ReadSettings(game, [&bytes](char* to, std::size_t size) {
        const std::size_t n = std::min(size, bytes.size());
        std::memcpy(to, bytes.data(), n);
        bytes.remove_prefix(n);
        return std::int64_t(n);
    });
}

} // namespace settings
