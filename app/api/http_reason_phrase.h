#pragma once
// The reason phrase of an HTTP status, as the server's status line carries it (the call
// layer hands controllers the status alone).

#include <QString>

QString httpReasonPhrase(int statusCode);
