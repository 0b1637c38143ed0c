#pragma once
// One business photo of the photo section: a newly picked local file, or what the server has
// on file for that slot, or both while a pick replaces a stored photo.

#include "app/models/entity/get_all_profile_entity.h"

#include <QString>
#include <QVariant>

#include <optional>

struct BusinessImage {
    std::optional<QString> file;  // a newly picked local file
    QString imageUrl;             // the stored image's address, when shown from the server
    QString label;                // "Card/Board", ..., or "Other Business " followed by a number
    std::optional<GetAllProfileProfileBussinessProfileDataBusinessImages> serverImage;
    // Two values a caller keeps with the picture (a catalogue image's slot), handed back unchanged.
    QVariant slotValue{};
    QVariant slotExtra{};

    bool hasLocalFile() const { return file && !file->isEmpty(); }
    // What the save's check counts: a picked file, or a stored record that has an address.
    bool isPresent() const { return hasLocalFile() || (serverImage && serverImage->imageUrl.has_value()); }
};
