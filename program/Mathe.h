// Root finding for one real function: Newton's method as the orbit model calls it, and a
// bracketed bisection that always lands on the root when Newton's method does not.
#pragma once

namespace Mathe {

using TRealFunction = double (*)(const double& x);

// Returns the last Newton iterate, starting at x0, after at most maxIter + 1 updates; stops
// when two iterates lie within tol. Reaching the limit is not reported in the result; it is
// recorded in NewtonConverged.
double NewtonSolve(TRealFunction f, TRealFunction df, int maxIter, double x0, double tol);

// Whether the last NewtonSolve stopped because two iterates came within tol (false when it
// ran into its limit or the iterates stopped being numbers).
extern bool NewtonConverged;

// Returns a root of f in [lo, hi], where f(lo) and f(hi) differ in sign (or one is zero),
// found by halving the bracket until its midpoint is one of its ends: the result lies
// within a few units in the last place of a sign change of f. Never more than 200 halvings,
// so a function that yields no numbers ends the search too.
double BisectSolve(TRealFunction f, double lo, double hi);

} // namespace Mathe
