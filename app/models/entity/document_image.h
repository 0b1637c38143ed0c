#pragma once
// One of the user's uploaded documents as the profile forms list it: the server's address and
// record, or a file picked here and not yet sent.

#include "app/models/entity/get_all_profile_entity.h"

#include <QDateTime>
#include <QString>

#include <optional>

struct DocumentImage {
    QString url;                  // server address; empty for a file picked here
    std::optional<QString> file;  // local path of a picked file
    QString title;
    QDateTime createdAt;
    std::optional<GetAllProfileProfileOtherProfileDataUserImages> serverImage;

    bool operator==(const DocumentImage& other) const
    {
        return url == other.url && file == other.file && title == other.title && createdAt == other.createdAt;
    }
};
