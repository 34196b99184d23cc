// The automatic spectrum's time limits: the silence its blank and its scan may keep.
#include "modes/auto/VexoautoLimite.h"

#include <gtest/gtest.h>

namespace {

struct CasLimite {
    qint32 nm;
    quint16 vitesse;
    qint32 octets;
    qint32 baud;
    double secondes;
};

TEST(SecondesSansReponse, IsTheSweepAndTheBlockWithAQuarterAndFiveSecondsMore) {
    for (const CasLimite& c : {
             // The slowest speed code: 672 s of sweep over 380..660 nm, then 569 bytes.
             CasLimite{280, 1, 569, 4800, (672 + 569 * 10.0 / 4800) * 1.25 + 5},
             // The default code 5: 134.4 s, about three minutes in all.
             CasLimite{280, 5, 569, 4800, (134.4 + 569 * 10.0 / 4800) * 1.25 + 5},
             CasLimite{280, 8, 1, 9600, (84 + 10.0 / 9600) * 1.25 + 5},
             // A speed code of 0 sweeps as 1; an unpaced line takes no time.
             CasLimite{280, 0, 569, 0, 672 * 1.25 + 5},
         })
        EXPECT_DOUBLE_EQ(SecondesSansReponse(c.nm, c.vitesse, c.octets, c.baud), c.secondes)
            << c.vitesse;
}

} // namespace
