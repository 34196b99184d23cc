// kurvana-peer: the analysis program's side of the transfers, for tests and for trying the orders
// by hand. Without --macro it holds the running mark "Kurvana", answers on dde.kurvana /ServeurDDE
// and records each order (with the clipboard text of the CLIP orders) in the log file. With
// --macro it sends one macro to the acquisition program's server, prints the answer and exits.
#include "AnalysisPeer.h"
#include "platform/Dde.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>

namespace {

enum ExitCode { Accepted = 0, Refused = 1, NoLink = 2, NameTaken = 3 };

const QString MacroTopic = QStringLiteral("ServeurDDE");

int SendMacro(const QString& service, const QString& text) {
    DdeClientConv client;
    client.SetLink(service, MacroTopic);
    if (!client.OpenLink()) {
        std::fprintf(stderr, "kurvana-peer: %s\n", qPrintable(client.ErrorString()));
        return NoLink;
    }
    const bool accepted = client.ExecuteMacro(text);
    std::printf("%s\n", accepted ? "true" : "false");
    return accepted ? Accepted : Refused;
}

} // namespace

int main(int argc, char** argv) {
    QCommandLineParser parser;
    const QCommandLineOption log(QStringLiteral("log"), QStringLiteral("Record orders in FILE."),
                                 QStringLiteral("FILE"), qEnvironmentVariable("KURVANA_PEER_LOG"));
    const QCommandLineOption refuse(QStringLiteral("refuse"),
                                    QStringLiteral("Refuse every order."));
    const QCommandLineOption macro(QStringLiteral("macro"),
                                   QStringLiteral("Send TEXT to the acquisition program and exit."),
                                   QStringLiteral("TEXT"));
    const QCommandLineOption service(QStringLiteral("service"),
                                     QStringLiteral("Service of the acquisition program."),
                                     QStringLiteral("NAME"), QStringLiteral("vexopc"));
    parser.addOptions({log, refuse, macro, service});
    parser.addHelpOption();

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    parser.process(arguments);

    if (parser.isSet(macro)) {
        QCoreApplication app(argc, argv);
        return SendMacro(parser.value(service), parser.value(macro));
    }
    QGuiApplication app(argc, argv);
    AnalysisPeer peer(parser.value(log),
                      parser.isSet(refuse) || qEnvironmentVariableIntValue("KURVANA_PEER_REFUSE"));
    if (!peer.start()) {
        std::fprintf(stderr, "kurvana-peer: dde.kurvana is already taken or no bus is reachable\n");
        return NameTaken;
    }
    return app.exec();
}
