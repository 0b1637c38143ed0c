#pragma once
// The garage step of a customer's appointment booking: the nearby garages five to a page
// with a search, or the chosen garage's card with "Change"; and the customer's draft job
// cards, one of which the booking is made for.

#include "app/models/entity/customer_draft_job_card_list_entity.h"
#include "app/models/entity/sales_garage_add_list_entity.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>

class CustomSearchField;
class QLabel;
class QVBoxLayout;
class ScrollToLoadSpinner;
class SelectedGarageCard;
class UserJobSheetController;

class GarageSelectionWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageSize = 5;

    explicit GarageSelectionWidget(UserJobSheetController* controller, QWidget* parent = nullptr);

    CustomSearchField* searchField() const { return m_search; }
    QPushButton* previousButton() const { return m_previous; }
    QPushButton* nextButton() const { return m_next; }
    QLabel* pageLabel() const { return m_pageLabel; }
    QWidget* emptyState() const { return m_empty; }
    QWidget* pager() const { return m_pager; }
    ScrollToLoadSpinner* headerSpinner() const { return m_spinner; }
    // The chosen garage's card while one is chosen.
    SelectedGarageCard* selectedCard() const { return m_card; }
    // Whether "Next" shows as able to go on.
    bool nextLooksEnabled() const { return m_nextEnabledLook; }
    QCoro::Task<void> onNext();

private:
    QWidget* _buildGarageList();
    QWidget* _buildEmptyGarages();
    void _showList();
    void _showChosen();

    QPointer<UserJobSheetController> m_c;
    QWidget* m_picker = nullptr;
    QVBoxLayout* m_chosenLayout = nullptr;
    QWidget* m_chosen = nullptr;
    QPointer<SelectedGarageCard> m_card;
    CustomSearchField* m_search = nullptr;
    ScrollToLoadSpinner* m_spinner = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QWidget* m_pager = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QLabel* m_pageLabel = nullptr;
    QWidget* m_empty = nullptr;
    bool m_nextEnabledLook = false;
};

class SelectedGarageCard : public QWidget {
    Q_OBJECT
public:
    SelectedGarageCard(SalesGarageAddListGarage garage, std::function<void()> onChange, QWidget* parent = nullptr);

    struct Rating {
        double average = 0.0;
        int count = 0;
    };
    // The ratings that read as numbers averaged; every review counted.
    static Rating rating(const SalesGarageAddListGarage& garage);
    // The Material icon of a service, by the first rule its lower-cased name contains.
    static QString serviceIcon(const QString& serviceName);
    static QStringList imageUrls(const SalesGarageAddListGarage& garage);

    int dotCount() const { return m_dots; }
    QPushButton* changeButton() const { return m_change; }

private:
    QWidget* _buildChip(const QString& text);
    QWidget* _buildServiceItem(const QString& serviceName);

    int m_dots = 0;
    QPushButton* m_change = nullptr;
};

class DraftJobsheetSelectionWidget : public QWidget {
    Q_OBJECT
public:
    DraftJobsheetSelectionWidget(UserJobSheetController* controller, std::function<void()> onCreateDraft, QWidget* parent = nullptr);

    static QString draftTitle(const CustomerDraftJobCardListJobsheetList& draft);
    static QString draftSubtitle(const CustomerDraftJobCardListJobsheetList& draft);

private:
    void _build();

    QPointer<UserJobSheetController> m_c;
    std::function<void()> m_onCreateDraft;
    QVBoxLayout* m_layout = nullptr;
};

// One draft row; its marked look changes over 200 ms.
class DraftJobsheetRow : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(qreal markedShare READ markedShare WRITE setMarkedShare)
public:
    DraftJobsheetRow(const CustomerDraftJobCardListJobsheetList& draft, bool selected, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    qreal markedShare() const { return m_share; }
    void setMarkedShare(qreal share);
    QString title() const;
    QString subtitle() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    class MaterialIconView* m_icon = nullptr;
    class MaterialIconView* m_mark = nullptr;
    bool m_selected = false;
    qreal m_share = 0;
};
