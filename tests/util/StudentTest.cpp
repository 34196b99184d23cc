// Student's t quantiles. The references were computed to 16 digits with mpmath (30 digits, root of
// the regularised incomplete beta function) and agree with the printed tables to their 3 decimals.
#include "util/Student.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(Student, QuantilesDesTables) {
    struct Cas {
        double p;
        int ddl;
        double t;
    };
    const Cas cas[] = {
        {0.975, 1, 12.70620473617469},  {0.975, 2, 4.302652729749462},
        {0.975, 3, 3.182446305283708},  {0.975, 5, 2.570581835636315},
        {0.975, 10, 2.228138851986274}, {0.975, 30, 2.042272456301238},
        {0.975, 120, 1.97993040508244}, {0.995, 4, 4.604094871349992},
        {0.9995, 1, 636.6192487687897}, {0.025, 5, -2.570581835636315},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "p=" << c.p << " ddl=" << c.ddl);
        EXPECT_NEAR(QuantileStudent(c.p, c.ddl), c.t, std::fabs(c.t) * 1e-12);
    }
    EXPECT_NEAR(QuantileStudent(0.5, 7), 0, 1e-12);
}

TEST(Student, HorsDomaineDonneNan) {
    EXPECT_TRUE(std::isnan(QuantileStudent(0.975, 0)));
    EXPECT_TRUE(std::isnan(QuantileStudent(1, 3)));
    EXPECT_TRUE(std::isnan(QuantileStudent(0, 3)));
}
