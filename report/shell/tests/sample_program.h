#pragma once
// The sample program set-up lives with the test helpers; kept so that existing includes still build.
#include "test_support/sample_program.h"
