#pragma once
// The screens of the desktop, numbered from 0 with the main screen first.
// Behind an interface so that placement rules are tested against tables of
// screens.

#include <QRect>
#include <vector>

namespace platform {

struct ScreenArea {
    QRect full;      // the whole screen, in global desktop pixels
    QRect available; // the part not covered by panels and docks
};

class Screens {
public:
    virtual ~Screens() = default;
    // Main screen first, then the others; empty when there is no display.
    virtual std::vector<ScreenArea> List() const = 0;

    static const Screens& Current();
    // Installs a screen list (nullptr restores the desktop's). Not owned.
    static void Install(const Screens* screens);
};

class DesktopScreens : public Screens {
public:
    std::vector<ScreenArea> List() const override;
};

} // namespace platform
