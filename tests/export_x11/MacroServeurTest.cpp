// The macro server under a client of the session bus that sends huge or endless faulty macros: it
// answers each one, shows a short box, and never piles up boxes.
#include "../export/FenetresDde.h"

#include <QApplication>
#include <QDBusConnection>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

class MacroServeur : public FenetresDde {
protected:
    void SetUp() override {
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "needs a session bus";
        FenetresDde::SetUp();
        FormDDE->DonneInteractions(InteractionsReelles());
        ASSERT_TRUE(FormDDE->ServeurDDE->IsRegistered());
        client.SetLink(TFormDDE::NomServiceDde(), QStringLiteral("ServeurDDE"));
        ASSERT_TRUE(client.OpenLink()) << client.ErrorString().toStdString();
    }

    void TearDown() override {
        if (!FormMain)
            return;
        for (QMessageBox* boite : Boites())
            delete boite;
        FenetresDde::TearDown();
    }

    static QList<QMessageBox*> Boites() {
        QList<QMessageBox*> boites;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* boite = qobject_cast<QMessageBox*>(w); boite && boite->isVisible())
                boites << boite;
        return boites;
    }

    // A client of its own on the session bus, as another program would be.
    DdeClientConv client{QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                       QStringLiteral("client-macros"))};
};

TEST_F(MacroServeur, UneMacroInconnueDUnMegaoctetEstRefuseeAvecUneBoiteCourte) {
    const QString macro = QStringLiteral("IMPRIME") + QString(1 << 20, 'x');
    EXPECT_FALSE(client.ExecuteMacro(macro));
    const QList<QMessageBox*> boites = Boites();
    ASSERT_EQ(boites.size(), 1);
    ASSERT_LT(boites[0]->text().size(), 300);
    EXPECT_EQ(boites[0]->text(),
              QStringLiteral("Fonction inconnue : IMPRIME") + QString(193, 'x') + QChar(0x2026));
}

TEST_F(MacroServeur, CentMacrosFautivesDeSuiteNeLaissentQuUneBoite) {
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(client.ExecuteMacro(QStringLiteral("INCONNUE%1").arg(i))) << i;
    EXPECT_FALSE(client.ExecuteMacro(QStringLiteral("FOCUS\nGETDATA")));
    QList<QMessageBox*> boites = Boites();
    ASSERT_EQ(boites.size(), 1);
    EXPECT_EQ(boites[0]->text(), QStringLiteral("Fonction inconnue : INCONNUE0"));
    // Once the user closed it, the next faulty macro is shown again.
    boites[0]->close();
    QApplication::processEvents();
    EXPECT_FALSE(client.ExecuteMacro(QStringLiteral("FOCUS\nGETDATA")));
    boites = Boites();
    ASSERT_EQ(boites.size(), 1);
    EXPECT_EQ(boites[0]->text(), QStringLiteral("Un message à la fois SVP"));
}

} // namespace
