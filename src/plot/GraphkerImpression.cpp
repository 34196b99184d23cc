#include "plot/Graphker.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

const QString QuestionImpression = QStringLiteral("Impression ?");
const QString SansImprimante = QStringLiteral("Aucune imprimante n'est installée.");
const QString ImpressionRefusee = QStringLiteral("L'impression n'a pas pu commencer.");

// Puts the graph back on the host's canvas, in screen colours, however the page drawing ends.
class RetourEcran {
public:
    RetourEcran(TCanvas*& canvas, bool& impression)
        : canvas(canvas), impression(impression), ecran(canvas) {}
    ~RetourEcran() {
        canvas = ecran;
        impression = false;
    }
    RetourEcran(const RetourEcran&) = delete;
    RetourEcran& operator=(const RetourEcran&) = delete;

private:
    TCanvas*& canvas;
    bool& impression;
    TCanvas* ecran;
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
    RetourEcran retour(canvas, Impression);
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
