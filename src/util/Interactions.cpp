#include "util/Interactions.h"

#include "util/Clock.h"
#include "util/Ecran.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>

namespace {

// The program's one clock, the one its instrument exchanges read too.
qint64 HorlogeMonotone() {
    return SteadyClock()->NowMs();
}

QMessageBox::StandardButton BoiteCentree(QWidget* parent, QMessageBox::Icon icone,
                                         const QString& titre, const QString& texte,
                                         QMessageBox::StandardButtons boutons) {
    QMessageBox boite(icone, titre, texte, boutons, parent);
    // The box is not shown yet: it must take its final size first, because the centring works from
    // its present rectangle.
    boite.adjustSize();
    CentreSurEcran(&boite);
    return QMessageBox::StandardButton(boite.exec());
}

bool BoiteOffre(QWidget* parent, QMessageBox::Icon icone, const QString& titre,
                const QString& texte, const QString& offre) {
    QMessageBox boite(icone, titre, texte, QMessageBox::Ok, parent);
    const QAbstractButton* bouton = boite.addButton(offre, QMessageBox::AcceptRole);
    boite.adjustSize();
    CentreSurEcran(&boite);
    boite.exec();
    // The added button has no StandardButton value to test in exec's result, so the clicked button
    // is compared by pointer.
    return boite.clickedButton() == bouton;
}

QWidget* BoiteSansAttente(const QString& titre, const QString& texte) {
    // Without a parent, nothing else frees the box: it deletes itself on closing, and the returned
    // pointer is dangling from then on.
    auto* boite = new QMessageBox(QMessageBox::Critical, titre, texte, QMessageBox::Ok);
    boite->setAttribute(Qt::WA_DeleteOnClose);
    // show returns at once, while the modality still keeps the user out of the other windows.
    boite->setWindowModality(Qt::ApplicationModal);
    boite->show();
    return boite;
}

QString BoiteTexte(QWidget* parent, const QString& titre, const QString& invite) {
    // An empty text accepted with OK looks the same as a cancel to a caller testing isEmpty.
    return QInputDialog::getText(parent, titre, invite);
}

QString DialogueFichier(QWidget* parent, const TDialogueSauvegarde& reglage) {
    QFileDialog dialogue(parent, reglage.Titre, reglage.Dossier, reglage.Filtre);
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    // An existing name is accepted without a question, so a caller that wants one must ask it.
    dialogue.setOption(QFileDialog::DontConfirmOverwrite);
    dialogue.setDefaultSuffix(reglage.ExtensionDefaut);
    if (!reglage.Nom.isEmpty())
        dialogue.selectFile(reglage.Nom);
    // A name typed under a filter gets its extension, as the filter promises.
    QObject::connect(&dialogue, &QFileDialog::filterSelected, &dialogue,
                     [&dialogue, &reglage](const QString& filtre) {
                         // The filter's place in Filtre selects its extension: choosing B in
                         // "A;;B" gives 1, hence the second entry. An unknown filter gives -1 and
                         // leaves the suffix as it was.
                         const qsizetype rang =
                             reglage.Filtre.split(QStringLiteral(";;")).indexOf(filtre);
                         if (rang >= 0 && rang < reglage.ExtensionsFiltres.size())
                             dialogue.setDefaultSuffix(reglage.ExtensionsFiltres.at(rang));
                     });
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return QString();
    return dialogue.selectedFiles().constFirst();
}

} // namespace

bool TInteractions::OuiNon(QWidget* parent, const QString& question) const {
    return Boite(parent, QMessageBox::Question, QGuiApplication::applicationDisplayName(), question,
                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool TInteractions::OKAnnuler(QWidget* parent, const QString& question,
                              const QString& titre) const {
    return Boite(parent, QMessageBox::Question, titre, question,
                 QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void TInteractions::Message(QWidget* parent, const QString& texte) const {
    Boite(parent, QMessageBox::Information, QGuiApplication::applicationDisplayName(), texte,
          QMessageBox::Ok);
}

void TInteractions::Erreur(const QString& texte) const {
    // The arrow is pushed over whatever cursor is shown and popped after, so the busy cursor of a
    // long operation comes back.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    Boite(nullptr, QMessageBox::Critical, QGuiApplication::applicationDisplayName(), texte,
          QMessageBox::Ok);
    QApplication::restoreOverrideCursor();
}

// Each call builds a separate object, so changing one holder's functions leaves the others alone.
PInteractions InteractionsReelles() {
    auto reelles = std::make_shared<TInteractions>();
    reelles->HorlogeMs = &HorlogeMonotone;
    reelles->Boite = &BoiteCentree;
    reelles->BoiteAvecOffre = &BoiteOffre;
    reelles->BoiteNonBloquante = &BoiteSansAttente;
    reelles->DemandeTexte = &BoiteTexte;
    reelles->NomFichier = &DialogueFichier;
    return reelles;
}
