#pragma once
// How the route guard finds the signed-in employee's rights without naming their controller:
// the rights controller installs the finder from its own source. No finder, or a finder that
// finds none: nobody holds the rights yet.

#include <functional>

class RouteRightsAccess;

class RouteRights {
public:
    using Finder = std::function<const RouteRightsAccess*()>;
    static void setFinder(Finder finder);
    // The registered rights, or nullptr.
    static const RouteRightsAccess* find();
};
