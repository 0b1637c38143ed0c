#pragma once
// The garment catalogue behind the garment selection sheet: the whole list and the part that
// matches the search, the catalogue write-back of a changed price or fabric, and the quick
// create (or edit) of one garment from the name, price and quantity inputs. One controller per
// opened sheet; it leaves the registry when the sheet closes.

#include "app/models/entity/master_list_entities.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class TextEditingController;
template <class T>
class CallResult;
struct StatusReply;

class GarmentSelectionController : public QObject {
    Q_OBJECT
public:
    explicit GarmentSelectionController(QObject* parent = nullptr);

    bx::Rx<QList<GarmentListEntity>> allGarments;
    bx::Rx<QList<GarmentListEntity>> filteredGarments;
    bx::Rx<bool> isLoading{false};
    bx::Rx<QString> searchQuery;
    bx::Rx<bool> isEditMode{false};
    bx::Rx<std::optional<GarmentListEntity>> editingGarment;
    TextEditingController* nameController = nullptr;
    TextEditingController* priceController = nullptr;
    TextEditingController* quantityController = nullptr;
    // A local file path.
    bx::Rx<std::optional<QString>> pickedImage;
    bx::Rx<bool> isSaving{false};

    void onInit();

    QCoro::Task<void> fetchGarments();
    void filterGarments(QString query);
    // Multipart "garment_update". Without a price no "price" is sent: an unpriced garment
    // whose fabric alone changed stays unpriced on the server. Gives none when the server
    // took it, else what to tell the user (the reply's message, or our own words).
    QCoro::Task<std::optional<QString>> updateGarmentField(qint64 garmentId, QString name, std::optional<QString> price,
                                                           std::optional<QString> fabricTypeId = std::nullopt);
    QCoro::Task<bool> saveGarment();

    static inline const QString kUpdateFailed = QStringLiteral("Failed to update garment");

    // Tells the user how a garment create or update ended (the sheet's and the garment form's
    // save alike); true when the server took it.
    static bool reportSave(const CallResult<StatusReply>& reply);

    // One save at a time (a quick create or the sheet's close): none while one runs. `isSaving`
    // shows it and comes down when the hold goes, however the save ends.
    std::optional<bx::BusyFlag::Hold> startSaving() { return m_saving.tryStart(); }

private:
    bx::BusyFlag m_saving{&isSaving};
    bx::Latest m_loads;
    bx::LoadingCount m_loading{isLoading};
};
