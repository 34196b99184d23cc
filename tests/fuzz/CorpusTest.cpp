// Every seed of the fuzz targets' corpora goes through the same entry points as the fuzzers, so
// that an input that once broke a property stays a test of the normal suite.
#include "Entrees.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class Corpus : public ::testing::TestWithParam<CibleFuzz> {};

TEST_P(Corpus, ChaqueFichierPasseParLEntreeDeSaCible) {
    const QDir dossier(QStringLiteral(VEXO_TESTS_SOURCE_DIR "/fuzz/corpus/") +
                       QString::fromLatin1(GetParam().nom));
    const QStringList fichiers = dossier.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(fichiers.isEmpty()) << dossier.path().toStdString();
    for (const QString& nom : fichiers) {
        QFile fichier(dossier.filePath(nom));
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly)) << nom.toStdString();
        const QByteArray octets = fichier.readAll();
        EXPECT_EQ(GetParam().entree(reinterpret_cast<const uint8_t*>(octets.constData()),
                                    size_t(octets.size())),
                  0)
            << nom.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cibles, Corpus,
                         ::testing::ValuesIn(CiblesFuzz, CiblesFuzz + NombreCiblesFuzz),
                         [](const ::testing::TestParamInfo<CibleFuzz>& info) {
                             return std::string(info.param.nom);
                         });

} // namespace
