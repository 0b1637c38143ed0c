#pragma once
// Reply of the map service's place text search (not of our own server): no envelope, only
// `places`. Coordinates must arrive as JSON numbers and `types` as texts, else the whole reply
// fails.

#include "app/models/json/record.h"

// One part of an address; `types` says what it is ("locality", "country", ...).
struct SearchLocationPlacesAddressComponents {
    std::optional<QString> longText;
    std::optional<QString> shortText;
    std::optional<QStringList> types;
    std::optional<QString> languageCode;

    static SearchLocationPlacesAddressComponents fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Coordinates in degrees.
struct SearchLocationPlacesLocation {
    std::optional<double> latitude;
    std::optional<double> longitude;

    static SearchLocationPlacesLocation fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct SearchLocationPlacesDisplayName {
    std::optional<QString> text;
    std::optional<QString> languageCode;

    static SearchLocationPlacesDisplayName fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct SearchLocationPlaces {
    std::optional<QString> formattedAddress;
    std::optional<QList<SearchLocationPlacesAddressComponents>> addressComponents;
    std::optional<SearchLocationPlacesLocation> location;
    std::optional<SearchLocationPlacesDisplayName> displayName;

    static SearchLocationPlaces fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct SearchLocationEntity {
    std::optional<QList<SearchLocationPlaces>> places;

    static SearchLocationEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
