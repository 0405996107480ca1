// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/utf8.h"

#include "model/cp1252.h"

namespace model {

// Each byte goes through cp1252::CodePointOf and is written in the shortest UTF-8 form for that
// code point: one byte below 0x80, two below 0x800, three otherwise; for example 0xE9 gives 0xC0 |
// 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
std::string ToUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size());
    for (char byte : cp1252) {
        const char32_t cp = model::cp1252::CodePointOf(static_cast<unsigned char>(byte));
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            // Three bytes hold at most 16 bits, so this branch covers code points up to 0xFFFF;
            // 0x20AC gives E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

namespace {

// The code point of the sequence at `i`, moving `i` behind it; -1 for a
// malformed sequence (then `i` moves one byte on).
long NextCodePoint(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    long cp = 0;
    long least = 0;
    // The lead byte fixes how many continuation bytes follow and the least code point that needs
    // that length, so an overlong form such as C0 80 (value 0, below 0x80) is refused.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, least = 0x10000;
    } else {
        return -1;
    }
    std::size_t j = i;
    for (int k = 0; k < extra; ++k, ++j) {
        // `i` has only passed the lead byte here, so a missing or wrong continuation byte makes
        // the caller go on at the very next byte.
        if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80)
            return -1;
        cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return -1;
    // Only a well-formed sequence moves `i` past its continuation bytes.
    i = j;
    return cp;
}

} // namespace

std::string FromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const long cp = NextCodePoint(utf8, i);
        // Code points above 0xFFFF and malformed bytes are never looked up; ByteOf's negative
        // result and those cases give one '?' each.
        const int byte = cp < 0 || cp > 0xFFFF ? -1 : model::cp1252::ByteOf(char32_t(cp));
        out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return out;
}

} // namespace model
