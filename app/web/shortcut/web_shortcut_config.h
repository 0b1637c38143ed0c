#pragma once
// The keyboard actions and flags one desktop page offers. A configuration is a value that is
// never changed in place: copyWith makes a new one. Actions cannot be compared, so every
// configuration made carries a serial of its own, and two configurations are equal only when
// one is a plain copy of the other.
//
//   auto mine = base.copyWith({.onAdd = [this] { add(); }, .isListPage = true});

#include "app/widget/fields/focus_node.h"
#include "app/widget/scroll/scroll_controller.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

struct WebShortcutConfig {
    using Action = std::function<void()>;

    Action onAdd{};
    Action onOpenDateFilter{};
    Action onOpenFilterPanel{};
    Action onRefresh{};
    Action onBack{};
    Action onSubmit{};
    Action onNextRow{};
    Action onPreviousRow{};
    Action onOpenSelectedRow{};
    Action onPageUp{};
    Action onPageDown{};
    QPointer<FocusNode> searchFocusNode{};
    QPointer<ScrollController> activeScrollController{};
    Action onLoadMore{};
    bool hasMore = false;
    bool isLoadingMore = false;
    QString addLabel{};
    bool isListPage = false;
    bool isFormPage = false;
    bool isSelectableTable = false;
    bool isDialog = false;

    // The arguments of copyWith: every field but hasMore; what is left unset keeps its value.
    struct Changes {
        Action onAdd{};
        Action onOpenDateFilter{};
        Action onOpenFilterPanel{};
        Action onRefresh{};
        Action onBack{};
        Action onSubmit{};
        Action onNextRow{};
        Action onPreviousRow{};
        Action onOpenSelectedRow{};
        Action onPageUp{};
        Action onPageDown{};
        FocusNode* searchFocusNode = nullptr;
        ScrollController* activeScrollController = nullptr;
        Action onLoadMore{};
        std::optional<bool> isLoadingMore{};
        std::optional<QString> addLabel{};
        std::optional<bool> isListPage{};
        std::optional<bool> isFormPage{};
        std::optional<bool> isSelectableTable{};
        std::optional<bool> isDialog{};
    };

    WebShortcutConfig();
    WebShortcutConfig(const WebShortcutConfig& other) = default;
    WebShortcutConfig& operator=(const WebShortcutConfig& other) = default;

    // A new configuration: each given action, handle or flag replaces the field; an action
    // given empty keeps the old one, and hasMore is always kept.
    WebShortcutConfig copyWith(Changes changes) const;

    // The serial of the copyWith (or construction) that made this configuration.
    quint64 identity() const { return m_identity; }
    bool operator==(const WebShortcutConfig& other) const { return m_identity == other.m_identity; }

private:
    quint64 m_identity;
};
