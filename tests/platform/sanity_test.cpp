#include <gtest/gtest.h>

// Replaced by the real tests of this layer.
TEST(Build, Links) { SUCCEED(); }
