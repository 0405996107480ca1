// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Source files are UTF-8, the program's texts are Windows-1252 (one byte a
// character). `"Längenmaße"_w` converts a UTF-8 literal at compile time; a
// character without a Windows-1252 form stops the build.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace model::cp1252 {

// Unicode code points of the bytes 0x80..0x9F; 0 marks the five unused bytes.
inline constexpr std::array<char32_t, 32> HighTable = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The Windows-1252 byte of a code point, or -1 when it has none. The C1
// stand-ins of the five unused bytes give those bytes back, so that every
// byte survives a round trip through Unicode.
constexpr int ByteOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (std::size_t i = 0; i < HighTable.size(); ++i)
        if (HighTable[i] != 0 && HighTable[i] == cp)
            return static_cast<int>(0x80 + i);
    if (cp >= 0x80 && cp <= 0x9F && HighTable[cp - 0x80] == 0)
        return static_cast<int>(cp);
    return -1;
}

// The code point of a Windows-1252 byte; the five unused bytes map to
// themselves (C1 controls), as the common converters do.
constexpr char32_t CodePointOf(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        char32_t cp = HighTable[byte - 0x80];
        return cp != 0 ? cp : char32_t(byte);
    }
    return char32_t(byte);
}

template <std::size_t N> struct Utf8Literal {
    char bytes[N]{};
    constexpr Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i)
            bytes[i] = s[i];
    }
};

template <std::size_t N> struct Converted {
    char bytes[N]{};
    std::size_t length = 0;
};

template <std::size_t N> constexpr Converted<N> Convert(const Utf8Literal<N>& in) {
    Converted<N> out;
    std::size_t i = 0;
    while (i + 1 < N) {
        auto b = static_cast<unsigned char>(in.bytes[i]);
        char32_t cp;
        std::size_t extra;
        if (b < 0x80) {
            cp = b;
            extra = 0;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            extra = 2;
        } else {
            throw "literal is not UTF-8 of the Basic Multilingual Plane";
        }
        for (std::size_t k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(in.bytes[i + k]) & 0x3F);
        int byte = ByteOf(cp);
        if (byte < 0)
            throw "character has no Windows-1252 form";
        out.bytes[out.length++] = static_cast<char>(byte);
        i += extra + 1;
    }
    return out;
}

template <Utf8Literal S> inline constexpr auto Stored = Convert(S);

} // namespace model::cp1252

namespace model::literals {

// A UTF-8 literal as a view of Windows-1252 bytes with static storage.
template <cp1252::Utf8Literal S> constexpr std::string_view operator""_w() {
    return {cp1252::Stored<S>.bytes, cp1252::Stored<S>.length};
}

} // namespace model::literals
