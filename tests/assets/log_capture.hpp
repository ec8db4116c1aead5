#pragma once
// Captures the debug log for the length of a test.

#include "tests/support/log_capture.hpp"

namespace engine::assets_test {

using LogCapture = tw_test_support::LogCapture;

}  // namespace engine::assets_test
