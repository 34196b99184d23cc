// The Beer-Lambert window's "Sauver" towards the analysis program, with the peer standing in for
// it: the order and the block it finds on the clipboard, and the data counted as handed over only
// once the order was taken.
#include "TransfertAvecPair.h"
#include "export/Sauvegarde.h"
#include "modes/beer/Vexobeer.h"

#include <QCheckBox>
#include <QJsonObject>

namespace {

// A Beer-Lambert form is filled by hand with three standards and one computed concentration, then
// saved through its button to a peer process. The peer's record of orders shows what was received,
// and the form's DejaSauve flag shows whether the data count as saved. The peer must be running
// before the save, and the refusal test starts it again in refusing mode first.
class BeerTransfert : public TransfertAvecPair {
protected:
    void SetUp() override {
        TransfertAvecPair::SetUp();
        // A skip in the base SetUp returns only from that function, so without this test the form
        // would be built although the peer is not available.
        if (IsSkipped())
            return;
        beer = std::make_unique<TBeerForm>();
        beer->DonneInteractions(temoin.Objet);
        beer->ModeAcq = maClavier;
        beer->Graphe->mondeX.nom = QStringLiteral("c");
        beer->Graphe->mondeX.unite = QStringLiteral("mol/L");
        // The standards lie on a line of slope 15, as 0.15 / 0.01 = 15. The determination set
        // below agrees with it: an absorbance of 0.6 gives 0.6 / 15 = 0.04.
        const double etalons[][2] = {{0.01, 0.15}, {0.02, 0.3}, {0.03, 0.45}};
        for (int i = 0; i < 3; ++i) {
            beer->Graphe->valeurX[i] = etalons[i][0];
            beer->Graphe->valeurY[1][i] = etalons[i][1];
        }
        beer->Graphe->nbrePoints = 3;
        beer->BeerCalcCB->setChecked(true);
        beer->pente = 15;
        beer->AbsCalc[0] = 0.6;
        beer->ConcCalc[0] = 0.04;
        beer->NbreCalc = 1;
        beer->DejaSauve = false;
        beer->Sauvegarde->Modifie(); // as recordings do
    }

    void TearDown() override {
        // The form goes first because it still uses interactions that belong to the base fixture.
        beer.reset();
        TransfertAvecPair::TearDown();
    }

    std::unique_ptr<TBeerForm> beer;
};

TEST_F(BeerTransfert, SauverLoadsTheBlockOfPointsAndDeterminations) {
    Sauver(beer->SaveBtn);
    // The order is recorded by another process, so the test waits for it; the assertion also
    // guarantees that element 0 exists.
    ASSERT_TRUE(peer.WaitForOrders(1));
    const QJsonObject ordre = peer.Orders()[0];
    EXPECT_EQ(ordre.value(QStringLiteral("order")).toString(), QStringLiteral("CLIP|LOAD"));
    const QStringList lignes = ordre.value(QStringLiteral("text")).toString().split("\r\n");
    EXPECT_EQ(lignes.value(0), QCoreApplication::applicationFilePath());
    EXPECT_TRUE(lignes.value(1).startsWith(QStringLiteral("Loi de Beer-Lambert ")));
    // The determination follows the standards in the same two columns, as "0.04\t0.6". The final
    // empty item comes from the line end after the last line.
    EXPECT_EQ(lignes.mid(2), (QStringList{"", "c\tA", "mol/L\t", "0.01\t0.15", "0.02\t0.3",
                                          "0.03\t0.45", "0.04\t0.6", ""}));
    EXPECT_TRUE(beer->DejaSauve);
    EXPECT_EQ(ConstanteDlg->NewPageCBItemIndex(), TConstanteDlg::ItemNouvellePage);
}

TEST_F(BeerTransfert, ARefusedOrderLeavesTheDataUnsavedAndClosingAsks) {
    ASSERT_TRUE(peer.Start({QStringLiteral("--refuse")}));
    Sauver(beer->SaveBtn);
    EXPECT_EQ(temoin.Messages, QStringList{QStringLiteral("Transfert non exécuté")});
    EXPECT_FALSE(beer->DejaSauve);
    // Since the refused transfer left the flag down, closing the form must ask about saving,
    // exactly once.
    beer->show();
    beer->close();
    EXPECT_EQ(temoin.Questions, QStringList{QStringLiteral("Sauvegarde")});
}

} // namespace
