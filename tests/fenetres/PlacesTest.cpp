// Buttons stay where the user saw them: each tool button keeps its place in every state it shows
// in, a caption that changes never moves the controls after it.
#include "FenetresEcran.h"
#include "link/Vexomain.h"
#include "modes/cinetique/VexocinetSpin.h"
#include "support/Attente.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QToolBar>
#include <QToolButton>
#include <functional>

namespace {

using TPlaces = QMap<QString, QRect>;

// Where each button of the window's tool row stands, by its caption's first state, for those that
// show.
TPlaces PlacesDesOutils(const QMap<QToolButton*, QString>& noms) {
    TPlaces places;
    for (auto i = noms.cbegin(); i != noms.cend(); ++i)
        if (i.key()->isVisible())
            places[i.value()] = DansFenetre(i.key());
    return places;
}

class Places : public EcranClasse {
protected:
    // The tool row's places in each state `etats` leads to: each button, wherever it shows, at
    // one place.
    static void
    MemesPlaces(QToolBar* barre,
                const std::vector<std::pair<const char*, std::function<void()>>>& etats) {
        QMap<QToolButton*, QString> noms;
        for (QToolButton* b : barre->findChildren<QToolButton*>())
            if (b->objectName() != QLatin1String("qt_toolbar_ext_button"))
                noms[b] = b->accessibleName();
        TPlaces premieres;
        QMap<QString, QString> vuEn;
        int montres = 0;
        for (const auto& [etat, mene] : etats) {
            mene();
            Pose();
            const TPlaces ici = PlacesDesOutils(noms);
            for (auto p = ici.cbegin(); p != ici.cend(); ++p) {
                ++montres;
                if (!premieres.contains(p.key())) {
                    premieres[p.key()] = p.value();
                    vuEn[p.key()] = etat;
                } else {
                    EXPECT_EQ(p.value(), premieres[p.key()])
                        << p.key().toStdString() << ": " << vuEn[p.key()].toStdString() << " then "
                        << etat;
                }
            }
            // Nothing of the row is sent to its overflow menu.
            for (QToolButton* b : barre->findChildren<QToolButton*>()) {
                if (b->objectName() == QLatin1String("qt_toolbar_ext_button")) {
                    EXPECT_FALSE(b->isVisible()) << etat;
                }
            }
        }
        EXPECT_GT(montres, int(etats.size()));
    }
};

// The ports present looked at once the virtual instrument's is there, so that the main window
// keeps COM50 rather than choose again the settings' port (COM1 where the machine has one).
class PortsVus : public Places {
protected:
    void SetUp() override {
        Places::SetUp();
        FormMain->VeillePortsTimer();
    }
};

// The same with the virtual instrument on COM50, for the steps that need it.
class PlacesInstrument : public AvecInstrument<PortsVus> {
protected:
    QStringList OptionsInstrument() const override {
        return {"--time-scale", "0.01",   "--baud",     "0", "--noise", "0",
                "--sample",     "colour", "--sweep-ms", "0"};
    }
    static void Attend(const std::function<bool()>& condition) {
        ASSERT_TRUE(WaitFor(condition, 5000));
    }
};

TEST_F(PlacesInstrument, KineticsToolButtonsKeepTheirPlaceFromStepToStep) {
    OuvreCinetique();
    // The run's clock held still: its one tick is the start's.
    temoin.Objet->MsParSeconde = 1000000;
    const auto etat = [this](TEtatAcquisition e) {
        return [this, e] { return cinetique->EtatAcq == e; };
    };
    // The number arrows, hidden during a run, keep their room: the duration stays put.
    QRect duree;
    MemesPlaces(cinetique->ToolBar1, {{"longueur d'onde", [] {}},
                                      {"zéro",
                                       [&] {
                                           cinetique->LambdaBtnClick();
                                           Attend(etat(eaReglageZero));
                                       }},
                                      {"attente",
                                       [&] {
                                           cinetique->ZeroBtnClick();
                                           Attend(etat(eaAttente));
                                           duree = DansFenetre(cinetique->DureeEdit);
                                       }},
                                      {"en cours",
                                       [&] {
                                           cinetique->StartBtnClick();
                                           Attend([] { return !FormMain->Echanges->Occupe(); });
                                           ASSERT_TRUE(cinetique->NbreSpin->isHidden());
                                           EXPECT_EQ(DansFenetre(cinetique->DureeEdit), duree);
                                       }},
                                      {"run fini",
                                       [this] {
                                           cinetique->StopBtnClick();
                                           RunFini();
                                       }},
                                      {"analyse", [this] { cinetique->AnalyseBtn->click(); }},
                                      {"RàZ", [this] {
                                           // "Sauvegarde" answered Non: the run goes unsaved.
                                           cinetique->ResetBtnClick();
                                           ASSERT_EQ(cinetique->EtatAcq, eaAttente);
                                       }}});
}

TEST_F(Places, BeerToolButtonsKeepTheirPlaceWhateverTheRecordButtonsCaption) {
    OuvreBeer();
    MemesPlaces(
        beer->ToolBar1,
        {{"barre d'espace", [this] { ASSERT_EQ(beer->EnregistreBtn->text(), "Enregistrer"); }},
         {"MàJ clignotant, éteint",
          [this] {
              beer->LambdaSE->setValue(600);
              beer->TimerTimer();
              ASSERT_TRUE(beer->MajBtn->icon().isNull());
          }},
         {"étalonnage", [this] {
              Etalonnage();
              ASSERT_EQ(beer->EnregistreBtn->text(), "C = ?");
          }}});
}

TEST_F(Places, SpectrumToolButtonsKeepTheirPlaceWithAndWithoutSpectra) {
    OuvreSpectreAuto();
    MemesPlaces(spectreAuto->ToolBar1, {{"sans spectre", [] {}},
                                        {"deux spectres", [this] { DeuxSpectresAuto(); }},
                                        {"maxima", [this] { spectreAuto->MaximaBtn->click(); }}});
    OuvreSpectreManuel();
    MemesPlaces(spectreManuel->ToolBar1,
                {{"sans spectre", [] {}},
                 {"deux spectres", [this] { DeuxSpectresManuels(); }},
                 {"maxima", [this] { spectreManuel->MaximaBtn->click(); }}});
}

TEST_F(PlacesInstrument, TheBlankButtonStaysWhereItWasOnceTheSampleButtonShows) {
    OuvreSpectreAuto();
    const QRect avant = DansFenetre(spectreAuto->BlancBtn);
    ASSERT_TRUE(spectreAuto->SpectreBtn->isHidden());
    spectreAuto->BlancBtnClick();
    Attend([this] { return spectreAuto->blancFait; });
    Pose();
    ASSERT_TRUE(spectreAuto->SpectreBtn->isVisible());
    EXPECT_EQ(DansFenetre(spectreAuto->BlancBtn), avant);
}

// The interval's caption goes from "δt=2 s" to "3 s" and up to four digits: the arrows, the number
// box and the duration after it stay put.
TEST_F(Places, ThePlanStaysPutWhateverTheIntervalsCaption) {
    OuvreCinetique();
    QWidget* const apres[] = {cinetique->DureeSB->UpButton(), cinetique->Label3,
                              cinetique->NbreEdit, cinetique->NbreSpin->UpButton(),
                              cinetique->DureeEdit};
    std::vector<QRect> places;
    for (QWidget* w : apres)
        places.push_back(DansFenetre(w));
    ASSERT_TRUE(cinetique->LabelDeltat->text().startsWith(QStringLiteral("δt=")));
    for (const char* nbre : {"64", "15"}) {
        cinetique->DureeSB->UpButton()->click();
        cinetique->NbreEdit->setText(nbre);
        Pose();
        for (size_t i = 0; i < places.size(); ++i)
            EXPECT_EQ(DansFenetre(apres[i]), places[i])
                << cinetique->LabelDeltat->text().toStdString() << " " << i;
    }
    // Dt 60 s over 60 intervals (64 rounds down to 60), then the same duration over 15:
    // Dt = 3600 div 15 = 240 s.
    cinetique->NbreEdit->setText("64");
    for (int fois = 0; fois < 60; ++fois)
        cinetique->DureeSB->UpButton()->click();
    cinetique->NbreEdit->setText("15");
    Pose();
    ASSERT_EQ(cinetique->LabelDeltat->text(),
              QStringLiteral("%1 s").arg(cinetique->Plan.DeltatMesure));
    ASSERT_EQ(cinetique->Plan.DeltatMesure, 240);
    EXPECT_GE(cinetique->LabelDeltat->width(), cinetique->LabelDeltat->sizeHint().width());
    for (size_t i = 0; i < places.size(); ++i)
        EXPECT_EQ(DansFenetre(apres[i]), places[i]) << i;
}

} // namespace
