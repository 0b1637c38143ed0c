/*
 * Makes new shortcut configurations from old ones: copyWith copies the object, gives the copy a
 * fresh serial and moves the given changes in. The two take overloads decide what counts as given.
 */
#include "app/web/shortcut/web_shortcut_config.h"

namespace {

quint64 nextIdentity()
{
    static quint64 serial = 0;
    return ++serial;
}

// For actions: an empty function counts as not given.
template<typename T>
void take(T& field, T& given)
{
    if (given)
        field = std::move(given);
}

// Tests presence, not truth, so a given false or empty label still replaces the field.
template<typename T>
void take(T& field, std::optional<T>& given)
{
    if (given)
        field = std::move(*given);
}

} // namespace

WebShortcutConfig::WebShortcutConfig() : m_identity(nextIdentity()) {}

WebShortcutConfig WebShortcutConfig::copyWith(Changes c) const
{
    WebShortcutConfig next = *this;
    next.m_identity = nextIdentity();
    take(next.onAdd, c.onAdd);
    take(next.onOpenDateFilter, c.onOpenDateFilter);
    take(next.onOpenFilterPanel, c.onOpenFilterPanel);
    take(next.onRefresh, c.onRefresh);
    take(next.onBack, c.onBack);
    take(next.onSubmit, c.onSubmit);
    take(next.onNextRow, c.onNextRow);
    take(next.onPreviousRow, c.onPreviousRow);
    take(next.onOpenSelectedRow, c.onOpenSelectedRow);
    take(next.onPageUp, c.onPageUp);
    take(next.onPageDown, c.onPageDown);
    // Null means not given, so copyWith can swap a handle but cannot clear one.
    if (c.searchFocusNode)
        next.searchFocusNode = c.searchFocusNode;
    if (c.activeScrollController)
        next.activeScrollController = c.activeScrollController;
    take(next.onLoadMore, c.onLoadMore);
    take(next.isLoadingMore, c.isLoadingMore);
    take(next.addLabel, c.addLabel);
    take(next.isListPage, c.isListPage);
    take(next.isFormPage, c.isFormPage);
    take(next.isSelectableTable, c.isSelectableTable);
    take(next.isDialog, c.isDialog);
    return next;
}
