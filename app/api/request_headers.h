#pragma once
// The headers of a request as the helper finishes them: the session token and the device
// identity go to our own hosts only, and the log never shows the token.

#include "app/api/build_headers.h"

#include <QString>
#include <QUrl>

namespace api_detail {

void removeIgnoringCase(HeaderMap& headers, const QString& name);
// A request to any other host carries neither the session token nor the device identity.
void keepIdentityHome(HeaderMap& headers, const QUrl& address);
// The headers as logged: all but Authorization.
QString headersText(const HeaderMap& headers);

} // namespace api_detail
