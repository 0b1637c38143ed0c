#pragma once
// The texts the tabbed home derives from a tab's title and from the branch it shows.

#include "app/models/entity/get_branch_list_entity.h"

#include <QList>
#include <QRgb>
#include <QString>

#include <optional>

// One column header of the desktop list: its label and relative width.
struct HomeColumn {
    QString label;
    int weight = 1;
    bool centred = false;
    HomeColumn(const char* text, int w, bool centre = false) : label(QString::fromLatin1(text)), weight(w), centred(centre) {}
    HomeColumn(QString text, int w, bool centre = false) : label(std::move(text)), weight(w), centred(centre) {}
};

// The column headers for a tab title (compared in lower case, first row that matches wins);
// `vehicle` is the tab's vehicle column label.
QList<HomeColumn> homeColumnHeaders(const QString& title, const QString& vehicle);
// "Recent " and the title's plural ("Job Cards", "Reminders", ...), else the title as it is.
QString homeListHeading(const QString& title);
// The desktop search field's hint.
QString homeSearchHint(const QString& title, const QString& vehicle);

// The fixed branch tile of the narrow app bar (fewer than two branches).
struct BranchTile {
    QString icon;
    QRgb color = 0;
    QString name;
    QString kind;
};
BranchTile branchTileFor(const std::optional<GetBranchListBranchs>& branch, const QString& profileBusinessName);
