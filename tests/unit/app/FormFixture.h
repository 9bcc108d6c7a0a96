#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/TForm1.h"
#include "screens/GameState.h"

// A main form that has not run its start-up: its handlers can be driven one by one.
class FormFixture : public testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<vosk::TForm1>();
        vosk::Form1 = form.get();
        vosk::GameState = vosk::gsLogo;
    }
    void TearDown() override
    {
        form.reset();
        vosk::Form1 = nullptr;
    }

    std::unique_ptr<vosk::TForm1> form;
};
