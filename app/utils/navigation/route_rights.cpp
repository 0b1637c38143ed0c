/*
 * Keeps one process-wide finder in a function-local static and runs it afresh for each lookup.
 */
#include "app/utils/navigation/route_rights.h"

namespace {

RouteRights::Finder& finder()
{
    static RouteRights::Finder installed;
    return installed;
}

} // namespace

void RouteRights::setFinder(Finder find) { finder() = std::move(find); }

const RouteRightsAccess* RouteRights::find() { return finder() ? finder()() : nullptr; }
