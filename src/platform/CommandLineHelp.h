#pragma once

#include <QList>
#include <QString>
#include <span>

// The --help text of the programs, in one layout that the build also reads to write their manual
// pages: a usage line, paragraphs (UTF-8), then each option on a line of its own with its text
// indented below it, "-h, --help" and "--version" first.
//
//   Utilisation : <usage>
//
//   <paragraph, wrapped>
//
//   Options :
//     --name <value>
//         <text, wrapped>

struct HelpOption {
    QString names; // "-h, --help"
    QString value; // "" when the option takes no value
    QString text;
};

QString CommandLineHelp(const QString& usage, std::span<const char* const> paragraphs,
                        const QList<HelpOption>& options);

// What --version prints: "<program> <version> (<release date>)".
QString VersionText(const QString& program);

// What a program prints on its error output for an argument it does not know (or an option
// lacking its value, told by `problem`): one French line, the usage line, where the help is.
QString UsageErrorText(const QString& program, const QString& problem, const QString& usage);
