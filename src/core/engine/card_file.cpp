// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/card_file.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace engine {

namespace {

// The next line without its end ("\n" or "\r\n"); false at the end.
bool NextLine(std::string_view& rest, std::string_view& line) {
    // A final "\n" leaves rest empty, so "a\n" yields only "a". "a\n\n" also yields an empty line,
    // which every parser here rejects.
    if (rest.empty())
        return false;
    const std::size_t end = rest.find('\n');
    line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return true;
}

// The fields of a line, split at single blanks.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    // A line never gives more than eight fields, so an overlong line can never match the two or
    // six fields the parsers want. Double blanks give empty fields, which Number refuses, so
    // "sitzung  3" is rejected.
    while (fields.size() < 8) {
        const std::size_t blank = line.find(' ');
        fields.push_back(line.substr(0, blank));
        if (blank == std::string_view::npos)
            break;
        line.remove_prefix(blank + 1);
    }
    return fields;
}

std::optional<std::int64_t> Number(std::string_view text) {
    // A leading zero is refused except for "0" itself. Thirteen characters is the length of
    // MaxCardNumber, so longer text cannot be in range.
    if (text.empty() || text.size() > 13 || (text.size() > 1 && text[0] == '0'))
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters such as "12a". A '-' parses as a negative value
    // and fails the value < 0 test.
    if (error != std::errc() || end != text.data() + text.size() || value < 0 ||
        value > MaxCardNumber)
        return std::nullopt;
    return value;
}

// "name number"
std::optional<std::int64_t> Counter(std::string_view line, std::string_view name) {
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() != 2 || fields[0] != name)
        return std::nullopt;
    return Number(fields[1]);
}

// "karte CODE BOX RIGHT-SESSION MISSED-SESSION MISSED"
std::optional<Card> ParseCard(std::string_view line, const CardFile& file) {
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() != 6 || fields[0] != "karte")
        return std::nullopt;
    const std::optional<TaskKind> kind = ParseKindCode(fields[1]);
    const std::optional<std::int64_t> right = Number(fields[3]);
    const std::optional<std::int64_t> missedSession = Number(fields[4]);
    const std::optional<std::int64_t> missed = Number(fields[5]);
    if (!kind || (fields[2] != "1" && fields[2] != "2") || !right || !missedSession || !missed)
        return std::nullopt;
    // The limits come from `file`, so Session and Misses must already be set. Find sees only the
    // cards accepted so far, which turns a second line for the same kind into a rejection.
    if (*right > file.Session || *missedSession > file.Session || *missed > file.Misses ||
        file.Find(*kind))
        return std::nullopt;
    // fields[2] is known to be "1" or "2", so this gives Box 1 or 2.
    return Card{*kind, fields[2][0] - '0', *right, *missedSession, *missed};
}

} // namespace

const Card* CardFile::Find(TaskKind kind) const {
    const auto it = std::find_if(Cards.begin(), Cards.end(),
                                 [&](const Card& card) { return card.Kind == kind; });
    return it == Cards.end() ? nullptr : &*it;
}

Card* CardFile::Find(TaskKind kind) {
    // This casts away only the const that as_const added, so both overloads share one search.
    return const_cast<Card*>(std::as_const(*this).Find(kind));
}

std::string CardFileText(const CardFile& file) {
    // Session 3 and Misses 7 with no cards give the tag, "\nsitzung 3\nfehler 7\n". Every line
    // ends in "\n", and ReadCardFile reads this form back.
    std::string text(CardFileTag);
    text += "\nsitzung " + std::to_string(file.Session);
    text += "\nfehler " + std::to_string(file.Misses) + "\n";
    for (const Card& card : file.Cards) {
        text += "karte " + KindCode(card.Kind) + " " + std::to_string(card.Box) + " " +
                std::to_string(card.RightSession) + " " + std::to_string(card.MissedSession) + " " +
                std::to_string(card.Missed) + "\n";
    }
    return text;
}

std::optional<CardFile> ReadCardFile(std::string_view bytes) {
    if (bytes.size() > MaxCardFileBytes)
        return std::nullopt;
    std::string_view line;
    // "\r\n" endings pass, since NextLine removes the '\r'.
    if (!NextLine(bytes, line) || line != CardFileTag)
        return std::nullopt;
    CardFile file;
    std::optional<std::int64_t> session, misses;
    if (NextLine(bytes, line))
        session = Counter(line, "sitzung");
    if (NextLine(bytes, line))
        misses = Counter(line, "fehler");
    if (!session || !misses)
        return std::nullopt;
    file.Session = *session;
    file.Misses = *misses;
    while (NextLine(bytes, line)) {
        std::optional<Card> card = ParseCard(line, file);
        // A single bad line, or more cards than KindSlots, rejects the whole file; no partial file
        // is ever returned.
        if (!card || file.Cards.size() >= static_cast<std::size_t>(KindSlots))
            return std::nullopt;
        file.Cards.push_back(*card);
    }
    return file;
}

} // namespace engine
