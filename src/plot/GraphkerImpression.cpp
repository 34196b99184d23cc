#include "plot/EnregistrementImage.h"
#include "plot/Graphker.h"
#include "plot/RetourEcran.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

const QString QuestionImpression = QStringLiteral("Impression ?");
const QString SansImprimante = QStringLiteral("Aucune imprimante n'est installée.");
const QString OffrePdf = QStringLiteral("Enregistrer en PDF…");
const QString ImpressionRefusee = QStringLiteral("L'impression n'a pas pu commencer.");
const QString FiltrePdf = QStringLiteral("Document PDF (*.pdf)");
const QString ExtensionPdf = QStringLiteral("pdf");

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
        if (Interactions->BoiteAvecOffre(nullptr, QMessageBox::Warning,
                                         QGuiApplication::applicationDisplayName(), SansImprimante,
                                         OffrePdf))
            EnregistrePdf();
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
    return DessinePage(printer, [&printer] { printer.abort(); });
}

bool Tgraphe::DessinePage(QPagedPaintDevice& feuille, const std::function<void()>& abandonne) {
    // Set before painting starts, so that the area read from ClipRect below is the landscape one.
    feuille.setPageOrientation(QPageLayout::Landscape);
    TCanvas page(&feuille);
    // SetHauteurFonte derives its font from the canvas's current one, so the page starts from the
    // screen's font.
    if (canvas != nullptr)
        page.SetFont(canvas->Font());
    TCanvas::Session travail(page);
    // Tested before the graph is touched, so a refused page leaves nothing to restore.
    if (!travail.Actif()) {
        Avertit(ImpressionRefusee);
        return false;
    }
    // Declared after the page and its session, hence destroyed before them: the graph no longer
    // points at `page` when that canvas goes away.
    const TRetourEcran retour(*this);
    canvas = &page;
    LimiteFenetre = page.ClipRect();
    Impression = true;
    try {
        Draw();
    } catch (...) {
        // Before the session ends, which would hand the half-drawn page over.
        if (abandonne)
            abandonne();
        throw;
    }
    return true;
}

QByteArray Tgraphe::PagePdf() {
    // The page a print job would get without a printer: the default page size and resolution of
    // a printer object, its margins, landscape.
    const QPrinter modele(QPrinter::HighResolution);
    QBuffer octets;
    octets.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the writer before the buffer's bytes are read.
        QPdfWriter pdf(&octets);
        pdf.setCreator(QGuiApplication::applicationDisplayName());
        pdf.setResolution(modele.resolution());
        pdf.setPageLayout(modele.pageLayout());
        // No job exists to abort here, so the callback is empty; DessinePage tests it before
        // calling.
        if (!DessinePage(pdf, {}))
            return QByteArray();
    }
    return octets.data();
}

void Tgraphe::EnregistrePdf() {
    const QString nom = DemandeNomImage(*Interactions, OffrePdf, FiltrePdf, {ExtensionPdf}, Genre);
    if (nom.isEmpty())
        return;
    const QByteArray pdf = PagePdf();
    if (!pdf.isEmpty())
        EnregistreOctets(*Interactions, nom, pdf, BoiteDuGraphe(*this), TextePdfEnregistre);
}
