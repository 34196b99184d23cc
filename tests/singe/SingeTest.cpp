// The monkey: each measurement window driven by random user actions drawn from a fixed seed
// (clicks on the controls shown and enabled, keys, typed text, closing and reopening) against the
// virtual instrument answering slowly, checked after every step: no command reached the
// instrument before it had answered the one before (or the window gave that one up), every point
// stored is a reading the instrument sent, at a wavelength the instrument was sent to, and no
// error box. The boxes the window opens (the marker's text, "Impression ?", the Beer-Lambert mode
// dialog, a message, a question) stay open for a few steps, the run going on meanwhile, as a
// user's would. VEXO_SINGE_PAS (steps per window and seed) and VEXO_SINGE_GRAINE (one seed in
// place of the usual ones) make longer or other runs.
#include "config/Vexocfg.h"
#include "modes/auto/Vexoauto.h"
#include "modes/beer/ModeBeer.h"
#include "modes/beer/Vexobeer.h"
#include "modes/cinetique/Vexocinet.h"
#include "modes/commun/FenetresFixture.h"
#include "modes/commun/Gestes.h"
#include "modes/manuel/Vexomanu.h"
#include "platform/Application.h"
#include "plot/Graphker.h"
#include "support/Attente.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int PasParDefaut = 60;
constexpr int PasParBoiteMaxi = 6; // a box stays open for 1 to this many steps
constexpr double Lu = 0.8;         // the instrument's every reading: the raw word 1F40
constexpr quint8 LuHaut = 0x1F, LuBas = 0x40;

int Nombre(const char* variable, int defaut) {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(variable, &ok);
    return ok && n > 0 ? n : defaut;
}

// The seeds each window is run with: 303 found a command refused during a kinetics blank.
std::vector<quint32> Graines() {
    if (const int graine = Nombre("VEXO_SINGE_GRAINE", 0); graine > 0)
        return {quint32(graine)};
    return {1, 303, 2027};
}

// A measurement window as the monkey sees it: how the main window opens it, and what it holds.
struct TFenetre {
    const char* nom;
    QWidget* (*cree)(const PInteractions&);
    void (*ouvre)();
    // What is wrong with the points it holds; empty when nothing.
    QString (*verifie)(const QSet<int>& deplacements);
};

QString Releve(const QString& quoi, double valeur) {
    return QStringLiteral("%1 = %2").arg(quoi).arg(valeur, 0, 'g', 17);
}

QString VerifieSerie(const Tgraphe& g, int n) {
    for (int i = 0; i < n; ++i)
        if (g.valeurY[1][i] != Lu)
            return Releve(QStringLiteral("point %1").arg(i), g.valeurY[1][i]);
    return {};
}

// The spectra's wavelengths are slots of their own, and each value one the instrument sent.
QString VerifieSpectres(const Tgraphe& g, const QList<double>& permises, bool avecRef,
                        const QSet<int>* deplacements) {
    for (int l = 0; l < TailleVecteur; ++l) {
        if (g.valeurX[l] != 0 && g.valeurX[l] != l)
            return Releve(QStringLiteral("valeurX[%1]").arg(l), g.valeurX[l]);
        if (g.valeurX[l] == 0)
            continue;
        if (deplacements && !deplacements->contains(l))
            return QStringLiteral("%1 nm jamais demandé au spectro").arg(l);
        if (avecRef && !std::isnan(g.AbsRef[l]) && g.AbsRef[l] != Lu)
            return Releve(QStringLiteral("blanc à %1 nm").arg(l), g.AbsRef[l]);
        for (int c = 1; c <= std::min<int>(g.NbreCourbe, NbreCourbesMaxi); ++c) {
            const double v = g.valeurY[c][l];
            if (!std::isnan(v) && !permises.contains(v))
                return Releve(QStringLiteral("courbe %1 à %2 nm").arg(c).arg(l), v);
        }
    }
    return {};
}

// A new window of type F in `instance`, as the main window holds it, on the test's interactions;
// the analysis program is not there: its data go to the clipboard.
template <class F>
QWidget* Cree(F*& instance, QWidget* TFormMain::*place, const PInteractions& interactions) {
    instance = new F;
    instance->DonneInteractions(interactions);
    instance->KurvanaMClick(instance->ClipM);
    FormMain->*place = instance;
    return instance;
}

const QList<TFenetre> Fenetres{
    {"SpectreAuto",
     [](const PInteractions& i) { return Cree(SpectreForm, &TFormMain::FenetreSpectreAuto, i); },
     [] { FormMain->SpectreAutoBtnClick(); },
     [](const QSet<int>&) {
         return VerifieSpectres(*SpectreForm->Graphe, {Spectro->WordToAbs(LuHaut, LuBas)}, false,
                                nullptr);
     }},
    {"SpectreManuel",
     [](const PInteractions& i) {
         return Cree(SpectreManuel, &TFormMain::FenetreSpectreMinMax, i);
     },
     [] { FormMain->SpectreMinMaxBtnClick(); },
     [](const QSet<int>& deplacements) {
         // A sample point is the reading less the blank's: 0 wherever both were measured.
         return VerifieSpectres(*SpectreManuel->graphe, {0.0}, true, &deplacements);
     }},
    {"Cinetique",
     [](const PInteractions& i) { return Cree(CinetiqueForm, &TFormMain::FenetreCinetique, i); },
     [] { FormMain->CinetiqueBtnClick(); },
     [](const QSet<int>&) {
         return VerifieSerie(*CinetiqueForm->Graphe, CinetiqueForm->Graphe->nbrePoints);
     }},
    {"Beer", [](const PInteractions& i) { return Cree(BeerForm, &TFormMain::FenetreBeer, i); },
     [] { FormMain->BeerBtnClick(); },
     [](const QSet<int>&) {
         const QString points = VerifieSerie(*BeerForm->Graphe, BeerForm->Graphe->nbrePoints);
         if (!points.isEmpty())
             return points;
         for (int j = 0; j < BeerForm->NbreCalc; ++j)
             if (BeerForm->AbsCalc[j] != Lu)
                 return Releve(QStringLiteral("détermination %1").arg(j), BeerForm->AbsCalc[j]);
         return QString();
     }},
};

class Singe : public AvecInstrument<FenetresTest>,
              public ::testing::WithParamInterface<std::tuple<int, quint32>> {
protected:
    QStringList OptionsInstrument() const override {
        return {"--time-scale", "0.05",       "--baud", "0",    "--noise",    "0",
                "--zero",       "instrument", "--raw",  "1F40", "--sweep-ms", "20"};
    }

    void SetUp() override {
        AvecInstrument::SetUp();
        if (HasFatalFailure())
            return;
        // A new instrument: no wavelength sent to it yet.
        FormMain->LambdaInstrument = 0;
        // The instrument removes the zero itself: every reading is the raw word's absorbance.
        retirerZero_ = Spectro->RetirerZero;
        Spectro->RetirerZero = false;
        if (!ModeBeerDlg)
            ModeBeerDlg = new TModeBeerDlg;
        ModeBeerDlg->Interactions = temoin.Objet;
        // A real clock, a second of a plan lasting 20 ms: runs and scans go by quickly.
        QElapsedTimer* horloge = &horloge_;
        horloge_.start();
        temoin.Objet->HorlogeMs = [horloge] { return horloge->elapsed(); };
        temoin.Objet->MsParSeconde = 20;
        TiennentOuvert(*temoin.Objet);
        if (Application* app = Application::Instance())
            app->DonneInteractions(temoin.Objet);
        fenetre_ = Fenetres[std::get<0>(GetParam())];
        form_ = fenetre_.cree(temoin.Objet);
    }

    void TearDown() override {
        if (form_)
            form_->close();
        delete form_;
        SpectreForm = nullptr;
        SpectreManuel = nullptr;
        CinetiqueForm = nullptr;
        BeerForm = nullptr;
        FormMain->FenetreSpectreAuto = FormMain->FenetreSpectreMinMax = nullptr;
        FormMain->FenetreCinetique = FormMain->FenetreBeer = nullptr;
        if (Application* app = Application::Instance())
            app->DonneInteractions(InteractionsReelles());
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        Spectro->RetirerZero = retirerZero_;
        ModeBeerDlg->Interactions = InteractionsReelles();
        AvecInstrument::TearDown();
    }

    template <class T> T* Parmi(const QList<T*>& liste) {
        return liste.isEmpty()
                   ? nullptr
                   : liste[std::uniform_int_distribution<qsizetype>(0, liste.size() - 1)(hasard_)];
    }
    int Tirage(int n) { return std::uniform_int_distribution<int>(0, n - 1)(hasard_); }
    // A text the user types into `boite`: the kinetics' number box is given whole numbers, any
    // other text there being the framework's error report the window is specified to give.
    QString Texte(const QLineEdit* boite) {
        const bool nombre = CinetiqueForm && boite == CinetiqueForm->NbreEdit;
        const QStringList& choix = nombre ? entiers_ : textes_;
        return choix[Tirage(int(choix.size()))];
    }

    // The run is over: its steps are done or something was found wrong.
    bool Fini() const { return k_ >= pas_ || !faux_.isEmpty(); }

    // The boxes of `interactions` stay open for a few steps, the event loop running, before they
    // are answered as the test's own; an error box is noted.
    void TiennentOuvert(TInteractions& interactions) {
        interactions.Boite = [this, boite = interactions.Boite](
                                 QWidget* parent, QMessageBox::Icon icone, const QString& titre,
                                 const QString& texte, QMessageBox::StandardButtons boutons) {
            if (icone == QMessageBox::Critical)
                erreurs_ << texte;
            TientOuverte(boutons == QMessageBox::Ok ? "message" : "question");
            return boite(parent, icone, titre, texte, boutons);
        };
        interactions.BoiteAvecOffre =
            [this, boite = interactions.BoiteAvecOffre](QWidget* parent, QMessageBox::Icon icone,
                                                        const QString& titre, const QString& texte,
                                                        const QString& offre) {
                TientOuverte("message");
                return boite(parent, icone, titre, texte, offre);
            };
        interactions.DemandeTexte = [this](QWidget*, const QString&, const QString&) {
            TientOuverte("texte");
            return Tirage(2) == 0 ? QString() : textes_[Tirage(int(textes_.size()))];
        };
        interactions.NomFichier = [this, nom = interactions.NomFichier](
                                      QWidget* parent, const TDialogueSauvegarde& dialogue) {
            TientOuverte("fichier");
            return nom(parent, dialogue);
        };
    }

    // A modal box: the event loop runs until the steps it stays open for have gone by, taken by
    // a timer of its own (the one whose step opened it is held until it closes).
    void TientOuverte(const char* quoi) {
        if (Fini())
            return;
        ++tenues_[quoi];
        QEventLoop boite;
        QTimer regards;
        Regarde(regards);
        boites_.append({&boite, k_ + 1 + Tirage(PasParBoiteMaxi)});
        boite.exec();
        boites_.removeLast();
    }

    // `minuterie` takes a step at random intervals while a box is open.
    void Regarde(QTimer& minuterie) {
        QObject::connect(&minuterie, &QTimer::timeout, form_, [this, &minuterie] {
            minuterie.setInterval(IntervalleHasard());
            if (BoiteOuverte())
                Pas();
        });
        minuterie.start(IntervalleHasard());
    }

    int IntervalleHasard() { return 5 + Tirage(40); }

    bool BoiteOuverte() const { return !boites_.isEmpty() || DialogueOuvert(); }

    static bool DialogueOuvert() {
        return ModeBeerDlg && QApplication::activeModalWidget() == ModeBeerDlg;
    }

    // The boxes whose steps have gone by are answered, the innermost first; all of them once the
    // run is over. The mode dialog is filled at random and closed.
    void FermeCeQuiEstDu() {
        for (const TBoite& b : boites_)
            if (Fini() || k_ >= b.jusqua)
                b.boucle->quit();
        if (!DialogueOuvert()) {
            dialogueJusqua_ = -1;
            return;
        }
        if (dialogueJusqua_ < 0) {
            ++tenues_["mode"];
            dialogueJusqua_ = k_ + 1 + Tirage(PasParBoiteMaxi);
        }
        if (!Fini() && k_ < dialogueJusqua_)
            return;
        dialogueJusqua_ = -1;
        ModeBeerDlg->EditMax->setText(Texte(ModeBeerDlg->EditMax));
        if (Tirage(2) == 0)
            ModeBeerDlg->ModeAcqRGItems->button(Tirage(2))->click();
        (Tirage(3) == 0 ? ModeBeerDlg->CancelBtn : ModeBeerDlg->OKBtn)->click();
    }

    // One step: an action of the user, or while a box is open a look at it (the window gets no
    // input then), the checks, and the boxes due closed.
    void Pas() {
        if (!Fini()) {
            const int ici = k_++;
            if (!BoiteOuverte())
                Geste();
            if (faux_.isEmpty())
                faux_ = Verifie(ici);
        }
        FermeCeQuiEstDu();
    }

    // The buttons shown and enabled. "Quitter" is among them one time in ten: a window with few
    // controls enabled would otherwise be closed at every other click and never reach its later
    // states (closing has a gesture of its own as well).
    QList<QAbstractButton*> Boutons() {
        QList<QAbstractButton*> boutons;
        for (QAbstractButton* b : form_->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(form_) && b->isEnabled() &&
                (b->text() != QStringLiteral("Quitter") || Tirage(10) == 0))
                boutons << b;
        return boutons;
    }

    void Geste() {
        if (!form_->isVisible()) {
            fenetre_.ouvre();
            return;
        }
        temoin.Accepte = Tirage(2) == 0;
        const int geste = Tirage(20);
        if (geste < 10) {
            if (QAbstractButton* b = Parmi(Boutons()))
                Clic(b);
        } else if (geste < 13) {
            Espace();
        } else if (geste < 15) {
            QList<QLineEdit*> boites;
            for (QLineEdit* e : form_->findChildren<QLineEdit*>())
                if (e->isVisibleTo(form_) && e->isEnabled() && !e->isReadOnly() && e->width() > 0)
                    boites << e;
            if (QLineEdit* e = Parmi(boites)) {
                e->setFocus();
                e->selectAll();
                QTest::keyClicks(e, Texte(e));
                QTest::keyClick(e, Qt::Key_Return);
            }
        } else if (geste < 17) {
            QList<QSpinBox*> boites;
            for (QSpinBox* s : form_->findChildren<QSpinBox*>())
                if (s->isVisibleTo(form_) && s->isEnabled())
                    boites << s;
            if (QSpinBox* s = Parmi(boites))
                QTest::keyClick(s, Tirage(2) ? Qt::Key_Up : Qt::Key_PageDown);
        } else if (geste < 18) {
            form_->close();
        }
    }

    // The instrument's log: every wavelength asked for, and commands that came too soon.
    // What is wrong after step `pas`, empty when nothing: a command that came too soon, a point
    // that is no reading of the instrument or lies at a wavelength never sent, an error box.
    QString Verifie(int pas) {
        const QString quoi =
            QStringLiteral("pas %1 de %2, graine %3 : ").arg(pas).arg(fenetre_.nom).arg(graine_);
        if (const QStringList tot = instrument->earlyLog(); !tot.isEmpty())
            return quoi + QStringLiteral("commande trop tôt ") + tot.join(QStringLiteral(" | "));
        QSet<int> deplacements;
        for (const QByteArray& c : instrument->commands())
            if (c.size() == 7 && c[0] == '\x1b' && c[1] == '1')
                deplacements.insert(quint8(c[2]) * 256 + quint8(c[3]));
        if (const QString faux = fenetre_.verifie(deplacements); !faux.isEmpty())
            return quoi + faux;
        if (!erreurs_.isEmpty())
            return quoi + erreurs_.join(QStringLiteral(" | "));
        return {};
    }

    struct TBoite {
        QEventLoop* boucle;
        int jusqua; // the step it is answered at
    };

    QElapsedTimer horloge_;
    bool retirerZero_ = true;
    TFenetre fenetre_{};
    QWidget* form_ = nullptr;
    QStringList erreurs_;
    const QStringList textes_{"0.05", "0,02", "1", "abc", "-2", "1.75e308", "", "1000", "7"};
    const QStringList entiers_{"15", "64", "1000", "7", "300"};
    quint32 graine_ = std::get<1>(GetParam());
    std::mt19937 hasard_{graine_};
    const int pas_ = Nombre("VEXO_SINGE_PAS", PasParDefaut);
    int k_ = 0; // the steps taken
    QString faux_;
    QList<TBoite> boites_; // the boxes held open, the innermost last
    int dialogueJusqua_ = -1;
    std::map<std::string, int> tenues_; // the boxes held open, by kind
};

// The steps come from a timer, so that they fall between the instrument's bytes and the window's
// own ticks, as the user's clicks do; while a box is open, from others (the mode dialog's, then
// each box's own).
TEST_P(Singe, RandomUserActionsNeverBreakAnExchangeNorStoreAForeignPoint) {
    QTimer dialogue;
    Regarde(dialogue);
    fenetre_.ouvre();
    ASSERT_TRUE(form_->isVisible());
    QTimer gestes;
    QObject::connect(&gestes, &QTimer::timeout, form_, [this, &gestes] {
        gestes.setInterval(IntervalleHasard());
        Pas();
    });
    gestes.start(10);
    ASSERT_TRUE(WaitFor([this] { return Fini() && !BoiteOuverte(); }, pas_ * 1000));
    gestes.stop();
    dialogue.stop();
    // The exchanges under way end, and still nothing is wrong.
    RunEventsFor(500);
    if (faux_.isEmpty())
        faux_ = Verifie(k_);
    EXPECT_TRUE(faux_.isEmpty()) << faux_.toStdString();
    for (const auto& [quoi, combien] : tenues_)
        RecordProperty(quoi, combien);
}

INSTANTIATE_TEST_SUITE_P(Fenetres, Singe,
                         ::testing::Combine(::testing::Range(0, 4), ::testing::ValuesIn(Graines())),
                         [](const ::testing::TestParamInfo<std::tuple<int, quint32>>& info) {
                             return std::string(Fenetres[std::get<0>(info.param)].nom) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

} // namespace
