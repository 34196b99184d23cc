// The automatic spectrum window's "Sauver" towards the analysis program, with the peer standing in
// for it: the order, the block it finds on the clipboard with the spectra's names as meanings, and
// the spectra counted as handed over only once the order was taken.
#include "TransfertAvecPair.h"
#include "export/Sauvegarde.h"
#include "modes/auto/Vexoauto.h"

#include <QJsonObject>

namespace {

class SpectreTransfert : public TransfertAvecPair {
protected:
    void SetUp() override {
        TransfertAvecPair::SetUp();
        if (IsSkipped())
            return;
        spectre = std::make_unique<TSpectreForm>();
        spectre->DonneInteractions(temoin.Objet);
        // Two spectra of three wavelengths, as scans leave them, named by the user.
        Tgraphe& g = *spectre->Graphe;
        g.NbreCourbe = 2;
        for (int l = 380; l <= 382; ++l) {
            g.valeurX[l] = l;
            g.valeurY[1][l] = 0.5;
            g.valeurY[2][l] = 0.25;
        }
        g.Titre[1] = QStringLiteral("rose");
        g.Titre[2] = QStringLiteral("gris");
        spectre->spectreFait = true;
        spectre->SpectreSauve = false;
        spectre->Sauvegarde->Modifie(); // as a scan does
    }

    void TearDown() override {
        spectre.reset();
        TransfertAvecPair::TearDown();
    }

    std::unique_ptr<TSpectreForm> spectre;
};

TEST_F(SpectreTransfert, SauverLoadsTheSpectraWithTheirNames) {
    Sauver(spectre->SaveBtn);
    ASSERT_TRUE(peer.WaitForOrders(1));
    const QJsonObject ordre = peer.Orders()[0];
    EXPECT_EQ(ordre.value(QStringLiteral("order")).toString(), QStringLiteral("CLIP|LOAD"));
    const QStringList lignes = ordre.value(QStringLiteral("text")).toString().split("\r\n");
    EXPECT_EQ(lignes.value(0), QCoreApplication::applicationFilePath());
    EXPECT_TRUE(lignes.value(1).startsWith(QStringLiteral("Spectre  ")));
    EXPECT_EQ(lignes.mid(2), (QStringList{"", QString(QChar(136)) + "\tA1\tA2", "nm\t\t",
                                          "Longueur d'onde\trose\tgris", "380\t0.5\t0.25",
                                          "381\t0.5\t0.25", "382\t0.5\t0.25", ""}));
    EXPECT_TRUE(spectre->SpectreSauve);
}

TEST_F(SpectreTransfert, ARefusedOrderLeavesTheSpectraUnsavedAndClosingAsks) {
    ASSERT_TRUE(peer.Start({QStringLiteral("--refuse")}));
    Sauver(spectre->SaveBtn);
    EXPECT_EQ(temoin.Messages, QStringList{QStringLiteral("Transfert non exécuté")});
    EXPECT_FALSE(spectre->SpectreSauve);
    spectre->show();
    spectre->close();
    EXPECT_EQ(temoin.Questions, QStringList{QStringLiteral("Sauvegarde")});
}

} // namespace
