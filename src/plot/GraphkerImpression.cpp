#include "plot/Graphker.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

const QString QuestionImpression = QStringLiteral("Impression ?");
const QString SansImprimante = QStringLiteral("Aucune imprimante n'est installée.");
const QString ImpressionRefusee = QStringLiteral("L'impression n'a pas pu commencer.");

// Puts the graph back on the host's canvas, in screen colours and with the screen's layout (plot
// area, axis maps, character metrics), however the page drawing ends: the next live point of a
// run lands where the screen shows it.
class RetourEcran {
public:
    explicit RetourEcran(Tgraphe& graphe)
        : graphe(graphe), ecran(graphe.canvas), mondeX(graphe.mondeX), mondeY(graphe.mondeY),
          limiteCourbe(graphe.LimiteCourbe), limiteFenetre(graphe.LimiteFenetre),
          largCarac(graphe.LargCarac), hautCarac(graphe.HautCarac), marge(graphe.Marge),
          dimPoint(graphe.dimPoint), codeErreur(graphe.codeErreur) {}
    ~RetourEcran() {
        graphe.canvas = ecran;
        graphe.Impression = false;
        graphe.mondeX = mondeX;
        graphe.mondeY = mondeY;
        graphe.LimiteCourbe = limiteCourbe;
        graphe.LimiteFenetre = limiteFenetre;
        graphe.LargCarac = largCarac;
        graphe.HautCarac = hautCarac;
        graphe.Marge = marge;
        graphe.dimPoint = dimPoint;
        graphe.codeErreur = codeErreur;
    }
    RetourEcran(const RetourEcran&) = delete;
    RetourEcran& operator=(const RetourEcran&) = delete;

private:
    Tgraphe& graphe;
    TCanvas* ecran;
    Tmonde mondeX;
    Tmonde mondeY;
    TRect limiteCourbe;
    TRect limiteFenetre;
    qint32 largCarac;
    qint32 hautCarac;
    qint32 marge;
    qint32 dimPoint;
    qint32 codeErreur;
};

} // namespace

void Tgraphe::Avertit(const QString& message) const {
    Interactions->Boite(nullptr, QMessageBox::Warning, QGuiApplication::applicationDisplayName(),
                        message, QMessageBox::Ok);
}

void Tgraphe::Imprime() {
    if (!Interactions->OKAnnuler(nullptr, QuestionImpression))
        return;
    const QPrinterInfo imprimante = QPrinterInfo::defaultPrinter();
    if (imprimante.isNull()) {
        Avertit(SansImprimante);
        return;
    }
    QPrinter printer(imprimante, QPrinter::HighResolution);
    ImprimePage(printer);
}

bool Tgraphe::Imprime(QPrinter& printer) {
    if (!Interactions->OKAnnuler(nullptr, QuestionImpression))
        return false;
    return ImprimePage(printer);
}

bool Tgraphe::ImprimePage(QPrinter& printer) {
    printer.setPageOrientation(QPageLayout::Landscape);
    TCanvas page(&printer);
    if (canvas != nullptr)
        page.SetFont(canvas->Font());
    TCanvas::Session travail(page);
    if (!travail.Actif()) {
        Avertit(ImpressionRefusee);
        return false;
    }
    const RetourEcran retour(*this);
    canvas = &page;
    LimiteFenetre = page.ClipRect();
    Impression = true;
    try {
        Draw();
    } catch (...) {
        printer.abort();
        throw;
    }
    return true;
}
