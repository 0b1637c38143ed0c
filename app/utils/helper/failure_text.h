#pragma once
// The words of a failure for logs and "Error: " texts: the request helper's own form
// ("Exception: No Internet Connection") for its failures, what() for any other.

#include "app/api/api_helper.h"

#include <QString>

#include <exception>

inline QString failureText(const std::exception& e)
{
    if (const auto* api = dynamic_cast<const ApiException*>(&e))
        return api->toString();
    return QString::fromUtf8(e.what());
}
