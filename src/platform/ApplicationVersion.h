#pragma once
// The version fields of the running program, set once by the main routine.

#include <QtGlobal>

namespace platform {

struct ApplicationVersion {
    // Stage codes.
    static constexpr int Development = 0;
    static constexpr int Alpha = 1;
    static constexpr int Beta = 2;
    static constexpr int Final = 3;

    int Major = 0;
    int Minor = 0;
    int Bug = 0; // the third number
    int Stage = Final;
    qint64 NonRelease = 0;
};

// The program's version: 3.4.6, final, non-release 14, unless the main
// routine set another.
const ApplicationVersion& CurrentApplicationVersion();
void SetApplicationVersion(const ApplicationVersion& version);

} // namespace platform
