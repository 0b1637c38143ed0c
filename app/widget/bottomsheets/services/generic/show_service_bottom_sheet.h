#pragma once
// The one way forms open the item picker: the picker's search is emptied and its lists are
// reloaded (not awaited), then the sheet shows as a 600-wide dialog on windows of 760 logical
// pixels or more and as a full page on narrower ones. The call returns at once; the picked
// items come back through the picker's observables.
//
//   showServiceBottomSheet(this, picker, true, true, true);
//   showServiceBottomSheet(this, picker, false, true, false, {.selectionFlow = SelectionFlow::account, .showAmc = false});

#include "app/widget/bottomsheets/services/generic/selection_flow.h"

#include <QString>
#include <optional>

class QWidget;
class ServiceSelectionControllerInterface;

struct ServiceSheetOptions {
    std::optional<QString> customTitle{};
    SelectionFlow selectionFlow = SelectionFlow::simple;
    bool showAmc = true;
    bool showCommissionFields = false;
};

void showServiceBottomSheet(QWidget* context, ServiceSelectionControllerInterface* controller, bool showComplaints, bool showSpareParts,
                            bool showServices, ServiceSheetOptions options = {});

// The commission forms' sheet: Services, AMC Plans where allowed, commission fields.
void showGenericServiceBottomSheet(QWidget* context, ServiceSelectionControllerInterface* controller);

namespace service_sheet {
inline constexpr int kDialogWidth = 600;
inline constexpr qreal kDialogHeightFactor = 0.85;
inline constexpr int kDialogRadius = 16;
// Empties the search and reloads the lists of the picker behind `controller`; failures are
// swallowed, a failed forced reload is tried once more plainly.
void resetAndReload(ServiceSelectionControllerInterface* controller);
} // namespace service_sheet
