#pragma once
// A card list with its loading and empty states in one place: `empty` when the list's model
// has no rows, the list otherwise, and `loading` while `isLoading` holds and there is nothing
// to show (with `loadingHidesRows`, also in place of rows that are there).
//
//   auto* pane = new ListPane({.loading = spinner, .empty = emptyState, .list = view,
//                              .isLoading = {c, c->isLoading}}, this);

#include "platform/state/bound.h"

#include <QWidget>

class CardListView;
class QStackedLayout;

class ListPane : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QWidget* loading = nullptr;
        QWidget* empty = nullptr;
        CardListView* list = nullptr; // with its model set
        bx::Bound<bool> isLoading{};
        bool loadingHidesRows = false;
    };

    explicit ListPane(Props props, QWidget* parent = nullptr);

    QWidget* shown() const;

private:
    void present();

    Props m_props;
    QStackedLayout* m_stack;
};
