#pragma once

// Student's t distribution, for the confidence intervals and tests of a fitted line.

// The value t with P(T <= t) = p for T following Student's law with `ddl` degrees of freedom
// (0 < p < 1, ddl >= 1); QuantileStudent(0.975, n - 2) is the two-sided 95 % factor.
// Not-a-number outside those bounds.
double QuantileStudent(double p, int ddl);
