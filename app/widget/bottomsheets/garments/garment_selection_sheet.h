#pragma once
// The garment selection sheet of a laundry job card: the garment catalogue to tick garments
// onto the card, an editor (quantity, price, fabric) under each ticked garment, the quick
// create from the search text, and on closing the write-back of changed catalogue prices and
// fabrics. The ticked garments are the job sheet engine's garment lines, changed at once.
//
//   showGarmentSelectionBottomSheet(this, engine);   // a dialog on wide windows, else a sheet

#include "app/models/entity/master_list_entities.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CustomListController;
class GarmentSelectionController;
class GenericJobsheetController;
class LaundryGarmentItem;
class NormalButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class ShakeWidget;
class SpeechTextField;

using GarmentLine = std::shared_ptr<LaundryGarmentItem>;

// The sheet's own state and steps, apart from its widgets.
class _GarmentSelectionSheetState : public QObject {
    Q_OBJECT
public:
    // Changed catalogue values of one garment: "price", "fabric_type_id".
    using GarmentEdits = QMap<QString, QString>;
    // Garment id (as text) → its edits, in the order the garments were first edited.
    using PendingEdits = std::vector<std::pair<QString, GarmentEdits>>;

    _GarmentSelectionSheetState(GarmentSelectionController* controller, GenericJobsheetController* engine, QObject* parent = nullptr);

    QPointer<CustomListController> _customListController;
    // Garment name → whether its editor is open; a missing entry counts as open.
    bx::Rx<QMap<QString, bool>> expandedGarments;
    PendingEdits pendingGarmentEdits;
    bool canClose = false;

    // What the widgets give: close the sheet, shake "Save", open the garment form page
    // (answers once the page has closed).
    std::function<void()> closeSheet;
    std::function<void()> shake;
    std::function<QCoro::Task<void>()> openGarmentForm;

    GarmentSelectionController* controller() const;
    GenericJobsheetController* engine() const;

    static bool _isItemMatched(const LaundryGarmentItem& line, const GarmentListEntity& garment);
    bool isSelected(const GarmentListEntity& garment) const;
    GarmentLine firstMatchingLine(const GarmentListEntity& garment) const;
    // The filtered garments, the ticked ones first.
    QList<GarmentListEntity> shownGarments() const;

    void _onToggle(QString name, GarmentListEntity garment, bool isSelected);
    bool isExpanded(const QString& name) const;
    void _toggleExpanded(const QString& name);

    // The editor's steps on the first line that matches `garment`.
    void prepareEditorLine(const GarmentLine& line, const GarmentListEntity& garment);
    static void increaseQuantity(LaundryGarmentItem& line);
    static void decreaseQuantity(LaundryGarmentItem& line);
    void onPriceChanged(LaundryGarmentItem& line, const GarmentListEntity& garment);
    std::optional<CommonDropdownEntity> shownFabricType(const LaundryGarmentItem& line) const;
    void onFabricTypeChosen(LaundryGarmentItem& line, const GarmentListEntity& garment, const CommonDropdownEntity& fabric);
    const GarmentEdits* pendingEditsFor(const QString& garmentId) const;

    bool _validatePrices();
    QCoro::Task<void> _saveAndClose();
    // Escape, a tap beside the sheet, the back action: refused while the sheet may not close;
    // runs the price check and, when it passes, save and close instead.
    void requestClose();
    QCoro::Task<void> quickCreate();
    QCoro::Task<void> editGarment(GarmentListEntity garment);

private:
    GarmentEdits& editsFor(const QString& garmentId);
    void dropEdit(const QString& garmentId, const QString& key);

    QPointer<GarmentSelectionController> m_controller;
    QPointer<GenericJobsheetController> m_engine;
};

class _GarmentSelectionSheet : public QWidget {
    Q_OBJECT
public:
    _GarmentSelectionSheet(GarmentSelectionController* controller, GenericJobsheetController* engine, QWidget* parent = nullptr);

    _GarmentSelectionSheetState* state() const { return m_state; }
    NormalButton* saveButton() const { return m_save; }
    ShakeWidget* shakeKey() const { return m_shakeKey; }
    SpeechTextField* searchField() const { return m_search; }
    QWidget* addButton() const { return m_add; }
    QWidget* listContent() const { return m_listContent; }
    // The form page shown over the list while a garment is edited, or none.
    QWidget* garmentFormPage() const;
    bool isClosed() const { return m_closed; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildList();
    QWidget* buildRow(const GarmentListEntity& garment, bool selected, QWidget* parent);
    QWidget* buildEditor(const GarmentLine& line, const GarmentListEntity& garment, QWidget* parent);
    void close();
    QCoro::Task<void> showForm();
    static QCoro::Task<void> showFormOf(QPointer<_GarmentSelectionSheet> sheet);

    _GarmentSelectionSheetState* m_state = nullptr;
    QPointer<GarmentSelectionController> m_controller;
    QStackedWidget* m_pages = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_listContent = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    SpeechTextField* m_search = nullptr;
    QWidget* m_add = nullptr;
    NormalButton* m_save = nullptr;
    ShakeWidget* m_shakeKey = nullptr;
    QPointer<QWidget> m_watchedBarrier;
    bool m_closed = false;
    bool m_rebuildQueued = false;
};

// Registers a new GarmentSelectionController (its start loads the catalogue), shows the sheet
// for it and `engine` (a dialog 600 wide and 85 % of the window high on wide windows, else a
// sheet 90 % high) and removes the controller when the sheet closes.
void showGarmentSelectionBottomSheet(QWidget* context, GenericJobsheetController* engine);
