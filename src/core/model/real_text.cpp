// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/real_text.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace model {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The C library writes and reads the locale's decimal point; the program's
// texts use '.' whatever the locale (a Qt program runs in the user's).
std::string_view LocalePoint() {
    const char* point = std::localeconv()->decimal_point;
    return (point != nullptr && *point != '\0') ? point : ".";
}

std::string Printf(const char* format, int precision, double x) {
    char buf[512];
    const int n = std::snprintf(buf, sizeof buf, format, precision, x);
    std::string text(buf,
                     n > 0 ? std::size_t(n) < sizeof buf ? std::size_t(n) : sizeof buf - 1 : 0);
    const std::string_view point = LocalePoint();
    if (point != ".")
        if (const std::size_t at = text.find(point); at != std::string::npos)
            text.replace(at, point.size(), ".");
    return text;
}

// Strtod over the whole text, which holds '.' as its point.
std::optional<double> ReadWhole(std::string text) {
    const std::string_view point = LocalePoint();
    if (point != ".")
        if (const std::size_t at = text.find('.'); at != std::string::npos)
            text.replace(at, 1, point);
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size())
        return std::nullopt;
    if (errno == ERANGE && (std::isinf(value) || value == 0.0))
        return std::nullopt;
    return value;
}

// Digits and exponent of "%.*e" output as fixed notation.
std::string FixedFromScientific(const std::string& scientific) {
    std::string_view s = scientific;
    std::string text;
    if (!s.empty() && s.front() == '-') {
        text = "-";
        s.remove_prefix(1);
    }
    const std::size_t e = s.find('e');
    std::string digits;
    for (char c : s.substr(0, e))
        if (IsDigit(c))
            digits.push_back(c);
    const int exponent = std::atoi(std::string(s.substr(e + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    if (exponent < 0) {
        text += "0.";
        text.append(std::size_t(-exponent - 1), '0');
        return text + digits;
    }
    const auto integerDigits = std::size_t(exponent) + 1;
    if (digits.size() <= integerDigits)
        return text + digits + std::string(integerDigits - digits.size(), '0');
    return text + digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
}

} // namespace

std::string ShortestFixedText(double x) {
    if (x == 0)
        return std::signbit(x) ? "-0" : "0";
    // From 2^53 on every real is whole, and every text that reads back has
    // as many digits as its integer part: the nearest is its exact value.
    if (std::fabs(x) >= 9007199254740992.0)
        return Printf("%.*f", 0, x);
    // The fewest significant digits that read back as x; correctly rounded,
    // so the first precision that reads back gives the nearest such text.
    for (int precision = 0; precision < 17; ++precision) {
        const std::string text = ScientificText(x, precision);
        if (ReadWhole(text) == x)
            return FixedFromScientific(text);
    }
    return FixedFromScientific(ScientificText(x, 16));
}

std::string GeneralText(double x, int precision) {
    return Printf("%.*g", precision, x);
}

std::string ScientificText(double x, int precision) {
    return Printf("%.*e", precision, x);
}

std::string FixedText(double x, int precision) {
    return FixedFromScientific(ScientificText(x, precision));
}

std::optional<double> ReadFixed(std::string_view text) {
    int points = 0;
    int digits = 0;
    for (char c : text) {
        if (c == '.')
            ++points;
        else if (IsDigit(c))
            ++digits;
        else
            return std::nullopt;
    }
    if (digits == 0 || points > 1)
        return std::nullopt;
    return ReadWhole(std::string(text));
}

} // namespace model
