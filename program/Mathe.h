// Newton's method for one real root.
#pragma once

namespace Mathe {

using TRealFunction = double (*)(const double& x);

// Returns the last Newton iterate, starting at x0, after at most maxIter + 1 updates; stops
// when two iterates lie within tol. Reaching the limit is not reported.
double NewtonSolve(TRealFunction f, TRealFunction df, int maxIter, double x0, double tol);

} // namespace Mathe
