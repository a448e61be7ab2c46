// Newton's method and bisection for one real root. Differences and updates are evaluated in
// extended precision and stored as doubles, like every real expression of the program.
#include "program/Mathe.h"

#include <cmath>

namespace Mathe {

bool NewtonConverged = false;

double NewtonSolve(TRealFunction f, TRealFunction df, int maxIter, double x0, double tol)
{
    double x = x0;
    double xn = static_cast<double>(x - static_cast<long double>(f(x)) / df(x));
    int i = 0;
    // A difference that is not a number fails the comparison and ends the loop as well.
    while (std::fabs(static_cast<long double>(x) - xn) > tol && i < maxIter) {
        ++i;
        x = xn;
        xn = static_cast<double>(x - static_cast<long double>(f(x)) / df(x));
    }
    NewtonConverged = std::fabs(static_cast<long double>(x) - xn) <= tol;
    return xn;
}

double BisectSolve(TRealFunction f, double lo, double hi)
{
    const bool risingAtLo = f(lo) <= 0.0;
    for (int halving = 0; halving < 200; ++halving) {
        const double mid = static_cast<double>((static_cast<long double>(lo) + hi) / 2);
        if (mid == lo || mid == hi)
            return mid;
        const double value = f(mid);
        if (value == 0.0)
            return mid;
        if ((value < 0.0) == risingAtLo)
            lo = mid;
        else
            hi = mid;
    }
    return static_cast<double>((static_cast<long double>(lo) + hi) / 2);
}

} // namespace Mathe
