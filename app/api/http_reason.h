#pragma once
// The reason phrase of an HTTP status, as the server's status line carries it, for the
// "...failed: " texts of a reply that is not HTTP 200.

#include <QString>

QString httpReasonPhrase(int statusCode);
