#pragma once
// A table of screens for tests: while it lives it stands in for the
// desktop's screens (main screen first).
//
//   FakeScreens screens({{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)}});

#include "platform/Screens.h"

#include <vector>

class FakeScreens : public platform::Screens {
public:
    explicit FakeScreens(std::vector<platform::ScreenArea> screens);
    ~FakeScreens() override;
    FakeScreens(const FakeScreens&) = delete;
    FakeScreens& operator=(const FakeScreens&) = delete;

    std::vector<platform::ScreenArea> List() const override { return m_screens; }
    void Set(std::vector<platform::ScreenArea> screens) { m_screens = std::move(screens); }

private:
    std::vector<platform::ScreenArea> m_screens;
};
