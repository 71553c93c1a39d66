/*
 * Holds a table of screens and serves it as the installed platform::Screens.
 */
#include "testkit/FakeScreens.h"

FakeScreens::FakeScreens(std::vector<platform::ScreenArea> screens) : m_screens(std::move(screens))
{
    platform::Screens::Install(this);
}

FakeScreens::~FakeScreens()
{
    platform::Screens::Install(nullptr);
}
