#pragma once

#include <QProcessEnvironment>
#include <QTemporaryDir>

// The environment of a program a test runs: the test's own, with a home and a settings folder of
// its own in `maison`.
QProcessEnvironment EnvironnementMaison(const QTemporaryDir& maison);
