/*
 * Inherits the current environment, replacing two variables; maison must outlive the program,
 * since its folder is removed with it.
 */
#include "support/Maison.h"

QProcessEnvironment EnvironnementMaison(const QTemporaryDir& maison) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", maison.path());
    env.insert("XDG_CONFIG_HOME", maison.filePath(".config"));
    return env;
}
