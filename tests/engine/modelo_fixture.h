// A freshly allocated, empty engine model for each test.
#pragma once

#include <gtest/gtest.h>

#include "engine/modelo.h"

class ModeloTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(ReservaModelo(), 1); }
  void TearDown() override { LiberaModelo(); }
};
