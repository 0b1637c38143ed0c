#pragma once
// The server's exports (Excel and PDF files of lists and reports). The session token never
// travels in an export address: a download goes through the request helper, which sends it as
// a header to our server only, and the address that is logged carries no token.

#include <QCoroTask>
#include <QString>
#include <QVariantMap>

class ExportHelper {
public:
    // The API root in front unless `endpoint` starts with "http", then `extraParams` and the
    // common "x-" headers as query parameters (a name the address already holds is skipped).
    static QCoro::Task<QString> getExportUrl(QString endpoint, QVariantMap extraParams = {});
    // Downloads the export into the user's download folder and tells where it went; failures
    // are logged ("Export helper error: ") and shown, not passed on.
    static QCoro::Task<> exportFile(QString endpoint, QVariantMap params = {});
    // Where a download of `endpoint` with `format` is saved.
    static QString targetPath(const QString& folder, const QString& endpoint, const QString& format, const QString& contentDisposition);
};
