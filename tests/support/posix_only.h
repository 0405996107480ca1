// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Tests that need POSIX. Under Windows (Wine) they are reported as skipped,
// with their reason, instead of vanishing from the list or passing there for
// a wrong reason.

#include <gtest/gtest.h>

#ifdef _WIN32
// Skips the running test.
#define SKIP_UNLESS_POSIX(reason) GTEST_SKIP() << "POSIX only: " << (reason)
// Stands in for a test whose body cannot be compiled for Windows.
#define POSIX_ONLY_TEST(suite, name, reason)                                                       \
    TEST(suite, name) {                                                                            \
        SKIP_UNLESS_POSIX(reason);                                                                 \
    }
#define POSIX_ONLY_TEST_F(fixture, name, reason)                                                   \
    TEST_F(fixture, name) {                                                                        \
        SKIP_UNLESS_POSIX(reason);                                                                 \
    }
#else
#define SKIP_UNLESS_POSIX(reason) static_cast<void>(0)
#endif
