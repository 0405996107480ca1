// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/look.h"

#include <QColor>
#include <QPalette>

#include <gtest/gtest.h>

#include "support/contrast.h"

using namespace platform;

namespace {

// Checks that StandardPalette explicitly sets every colour role in the Active, Inactive and
// Disabled groups, then pins the main text and background colours.
TEST(StandardPalette, SetsEveryRoleInEveryGroup) {
    const QPalette palette = StandardPalette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto role = static_cast<QPalette::ColorRole>(r);
            // NoRole carries no colour, so it is not expected to be set.
            if (role == QPalette::NoRole)
                continue;
            // The group and the role index are streamed into the failure message, so it names the
            // exact pair that was left unset.
            EXPECT_TRUE(palette.isBrushSet(group, role)) << group << " " << r;
        }
    // Black on white and on the face, grey when disabled, readable either way.
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Text), QColor(0, 0, 0));
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::ButtonText), QColor(0, 0, 0));
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::ButtonText), QColor(109, 109, 109));
    // Disabled button text must still reach a contrast ratio of at least 4.5 against the disabled
    // button face.
    EXPECT_GE(Contrast(palette.color(QPalette::Disabled, QPalette::ButtonText),
                       palette.color(QPalette::Disabled, QPalette::Button)),
              4.5);
}

} // namespace
