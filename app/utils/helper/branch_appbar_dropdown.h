#pragma once
// The branch choice of the app bar and the desktop top bar: the current branch with its kind
// and place; a tap opens the menu of the holder's branches below it (over a dimmed window),
// and choosing one hands it to `onChanged`, also when it is the current one.

#include "app/slots/feature_slots.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class ElidedLabel;
class QLabel;
class QVariantAnimation;

class BranchAppbarDropdown : public QWidget {
    Q_OBJECT
public:
    using OnChanged = std::function<void(const GetBranchListBranchs&)>;

    // The colours of the branch kinds, and the name's colour while the menu is closed.
    static constexpr QRgb kShopColor = 0xFF7C3AED;
    static constexpr QRgb kGarageColor = 0xFFEA580C;
    static constexpr QRgb kDefaultColor = 0xFF3E3C98;
    static constexpr QRgb kNameColor = 0xFF1E293B;
    static constexpr int kHeight = 44;
    static constexpr int kMenuGap = 6;
    static constexpr int kMenuMinWidth = 240;
    static constexpr int kMenuMaxHeight = 400;
    static constexpr int kArrowTurnMs = 200;
    static constexpr int kPlaceMaxLength = 20;

    BranchAppbarDropdown(BranchHolderAccess* controller, std::optional<GetBranchListBranchs> selectedBranch, OnChanged onChanged,
                         QWidget* parent = nullptr);
    ~BranchAppbarDropdown() override;

    bool isOpen() const { return m_layer != nullptr; }
    void open();
    void close();
    // The menu card while open.
    QWidget* menu() const;
    QString shownName() const;
    QString shownTypeLabel() const;
    // The arrow's turn, 0 closed to 180 degrees open.
    qreal arrowAngle() const { return m_arrowAngle; }

    // Colour of a branch kind by `is_branch` in lower case, not trimmed.
    static QColor branchColor(const std::optional<GetBranchListBranchs>& branch);
    // "Main Branch" / "Sub Branch", then " • " and the place when there is one.
    static QString typeLabel(const std::optional<GetBranchListBranchs>& branch);
    // The city, else a part of the location; cut to 20 characters and "...".
    static QString placeOf(const GetBranchListBranchs& branch);
    static QString rowTitle(const GetBranchListBranchs& branch);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void refreshAnchor();
    void turnArrow(bool open);
    void fillMenu(QWidget* list);
    void choose(const GetBranchListBranchs& branch);

    BranchHolderAccess* m_controller;
    std::optional<GetBranchListBranchs> m_selected;
    OnChanged m_onChanged;
    QWidget* m_iconBox;
    ElidedLabel* m_name;
    QWidget* m_arrow;
    QLabel* m_type;
    QPointer<QWidget> m_layer;
    QVariantAnimation* m_arrowAnimation;
    qreal m_arrowAngle = 0;
};
