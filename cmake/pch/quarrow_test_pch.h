// The tests' precompiled headers (see cmake/Precompiled.cmake): the
// program's set, GoogleTest and the Qt headers most tests include.
#include "quarrow_pch.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QEventLoop>
#include <QKeyEvent>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
