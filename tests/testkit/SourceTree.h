#pragma once
// Files of the source tree that tests read (fixtures, shipped pictures,
// scripts): SourcePath(QStringLiteral("resources/pictures")).
//
// The source folder's path is compiled into SourceTree.cpp alone rather than
// given to every test file as a macro: a macro holding the clone's folder
// would make every test file's compile command differ from one clone to the
// next, and the compiler cache would miss them all in a fresh clone.

#include <QString>

// The absolute path of `relative`, a path inside the source tree.
QString SourcePath(const QString& relative);
