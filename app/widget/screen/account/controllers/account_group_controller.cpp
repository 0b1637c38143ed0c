/*
 * Runs the account group form: loads the groups that can be the parent, fills and checks the
 * fields, saves, deletes and exports. The parent is kept both as an id, which is sent, and as a
 * text, which is shown; a listener on the text drops the id once the text stops matching, so code
 * that sets both registers the accepted texts first. Saving and deleting can be turned down by
 * their guards, m_saving and m_deleting, before anything is sent; afterwards they show the
 * server's message in a toast and report success as a bool.
 */
#include "app/widget/screen/account/controllers/account_group_controller.h"

#include "app/api/server_call.h"
#include "app/utils/helper/failure_text.h"
#include "app/core/logger_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/cards/actions/export_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/models/account_group_reply.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/bound.h"

namespace {

const QString kReportTitle = QStringLiteral("Account Group Report");
const QString kExportEndpoint = QStringLiteral("group_name_list_export");

// True for text that fits a signed 64-bit integer: "12" and "-3" pass, "2.5" and "" do not. The
// callers test for an empty sequence first, because that is allowed.
bool isWholeNumber(const QString& text)
{
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

// The reply read from its body whatever its HTTP status; none when the body is no JSON object.
// A reply that is not HTTP 200 never counts as a success, whatever its status says.
template <class Result>
std::optional<AccountGroupChangeReply> readAnyway(const Result& reply)
{
    if (reply.hasRecord())
        return reply.record();
    if (!reply.isHttpError())
        return std::nullopt;
    try {
        AccountGroupChangeReply refused = bx::json::decodeReply<AccountGroupChangeReply>(reply.bodyBytes());
        // The blank status overrides what the body claimed, while its message stays readable for
        // the toast.
        refused.status = bx::json::AnyValue();
        return refused;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString nonEmpty(const std::optional<QString>& text, const QString& otherwise)
{
    return text && !text->isEmpty() ? *text : otherwise;
}

} // namespace

AccountGroupController::AccountGroupController()
    : nameController(new TextEditingController(QString(), this)),
      displayNameController(new TextEditingController(QString(), this)),
      sequenceController(new TextEditingController(QString(), this)),
      underGroupController(new TextEditingController(QString(), this))
{
}

AccountGroupController::~AccountGroupController() = default;

void AccountGroupController::onInit()
{
    listController = bx::screenController<CustomListController>();
    connect(underGroupController, &TextEditingController::textChanged, this, [this](const QString& text) { followUnderGroupText(text); });
}

// Replaces the texts under which the chosen group may appear in the field. They are trimmed
// because followUnderGroupText compares the trimmed field text.
void AccountGroupController::rememberChosen(const QStringList& texts)
{
    m_chosenTexts.clear();
    for (const QString& t : texts)
        m_chosenTexts.append(t.trimmed());
}

// Example: with an id chosen as "Assets", the text "Assets " keeps the id, while "Asset" clears it
// together with underGroupValid. The selected name follows the text in both cases.
void AccountGroupController::followUnderGroupText(const QString& text)
{
    selectedUnderGroupName.set(text);
    // What is saved is what is shown: text that no longer names the chosen group lets it go.
    if (selectedUnderGroupId.peek() && !m_chosenTexts.contains(text.trimmed())) {
        selectedUnderGroupId.set(std::nullopt);
        underGroupValid.set(false);
        m_chosenTexts.clear();
    }
}

// Leaves out the group being edited, so that it cannot be picked as its own parent: editing 7 with
// groups 3, 7 and 9 gives 3 and 9. A new group has no id yet and gets the full list.
QList<AccountMasterData> AccountGroupController::offered(const QList<AccountMasterData>& groups) const
{
    const std::optional<qint64> self = editingGroupId.peek();
    if (!self)
        return groups;
    QList<AccountMasterData> out;
    for (const AccountMasterData& g : groups)
        if (g.id != self)
            out.append(g);
    return out;
}

QWidget* AccountGroupController::messageContext(QWidget* given) const
{
    if (QWidget* root = bx::Navigation::root())
        return root;
    if (given)
        return given;
    return screenContext.data();
}

// ---- loading ----

QCoro::Task<void> AccountGroupController::fetchUnderGroups()
{
    const auto reply = co_await serverCall<AccountMasterEntity>(this, {.endpoint = QStringLiteral("under_group_name_list"), .loading = &m_loads});
    if (reply.ok()) {
        underGroups.set(reply->data.value_or(QList<AccountMasterData>()));
        filteredUnderGroups.set(offered(underGroups.peek()));
        // A form filled before the list arrived can have an id but no text. The name is filled in
        // here, after rememberChosen, so that the listener keeps the id; text already in the field
        // is left alone.
        if (const std::optional<qint64> id = selectedUnderGroupId.peek(); id && underGroupController->text().isEmpty()) {
            for (const AccountMasterData& g : underGroups.peek()) {
                if (g.id == id) {
                    const QString name = g.name.value_or(QString());
                    rememberChosen({name, g.displayNameWithFullHierarchy()});
                    selectedUnderGroupName.set(name);
                    underGroupController->setText(name);
                    break;
                }
            }
        }
    } else if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching under groups: ") + reply.errorText());
    }
}

QCoro::Task<void> AccountGroupController::fetchGroups()
{
    if (!listController)
        listController = bx::screenController<CustomListController>();
    // Keeps m_loads started until the coroutine ends, because the list controller's call is not
    // given m_loads itself.
    const auto hold = m_loads.start();
    co_await bx::ownedBy(this, listController->fetchGroupNameList(QString(), false));
}

// ---- the form ----

void AccountGroupController::resetForm()
{
    // Comes first because offered() below reads it: with no group being edited, the full list is
    // offered.
    editingGroupId.set(std::nullopt);
    nameController->clear();
    displayNameController->clear();
    sequenceController->clear();
    selectedUnderGroupId.set(std::nullopt);
    m_chosenTexts.clear();
    selectedUnderGroupName.set(QString());
    underGroupController->clear();
    filteredUnderGroups.set(offered(underGroups.peek()));
    nameError.set(false);
    nameValid.set(false);
    displayNameValid.set(false);
    underGroupValid.set(false);
    nameError.set(nameController->text().isEmpty());
}

void AccountGroupController::populateForm(const AccountMasterData& group)
{
    // Set before offered() runs further down, which has to leave out this very group.
    editingGroupId.set(group.id);
    nameController->setText(group.name.value_or(QString()));
    displayNameController->setText(group.groupDisplayName.value_or(QString()));
    sequenceController->setText(group.sequence ? QString::number(*group.sequence) : QString());
    const QString underName = group.underGroupName.value_or(QString());
    // The id after the texts it may show, so the text listener keeps it.
    rememberChosen({underName});
    selectedUnderGroupId.set(std::nullopt);
    underGroupController->setText(underName);
    selectedUnderGroupName.set(underName);
    selectedUnderGroupId.set(group.underGroupId);
    // A group can come with its parent's id but no name. The text is then taken from the loaded
    // list; if that is still empty, fetchUnderGroups fills it in when the list arrives.
    if (group.underGroupId && underGroupController->text().isEmpty()) {
        for (const AccountMasterData& g : underGroups.peek()) {
            if (g.id == group.underGroupId) {
                rememberChosen({g.name.value_or(QString()), g.displayNameWithFullHierarchy()});
                selectedUnderGroupName.set(g.name.value_or(QString()));
                underGroupController->setText(g.displayNameWithFullHierarchy());
                break;
            }
        }
    }
    filteredUnderGroups.set(offered(underGroups.peek()));
    nameError.set(false);
    nameValid.set(false);
    displayNameValid.set(false);
    underGroupValid.set(false);
}

// Matches the name or the full hierarchy text without regard to case. It starts from underGroups
// rather than from the last result, so shortening the query brings groups back, and an empty query
// restores the whole offer.
void AccountGroupController::filterUnderGroups(const QString& query)
{
    const QList<AccountMasterData> all = offered(underGroups.peek());
    if (query.isEmpty()) {
        filteredUnderGroups.set(all);
        return;
    }
    const QString q = query.toLower();
    QList<AccountMasterData> out;
    for (const AccountMasterData& g : all)
        if (g.name.value_or(QString()).toLower().contains(q) || g.displayNameWithFullHierarchy().toLower().contains(q))
            out.append(g);
    filteredUnderGroups.set(out);
}

void AccountGroupController::chooseUnderGroup(const AccountMasterData& group)
{
    const QString name = group.name.value_or(QString());
    // Has to come before setText, whose change signal runs followUnderGroupText: with the old
    // texts still in place, the new id would be dropped at once.
    rememberChosen({name, group.displayNameWithFullHierarchy()});
    selectedUnderGroupId.set(group.id);
    selectedUnderGroupName.set(name);
    underGroupController->setText(name);
    underGroupValid.set(true);
}

void AccountGroupController::clearUnderGroup()
{
    selectedUnderGroupId.set(std::nullopt);
    m_chosenTexts.clear();
    selectedUnderGroupName.set(QString());
    underGroupController->clear();
    underGroupValid.set(false);
    filterUnderGroups(QString());
}

// Marks the name field and shows at most one toast, in which a missing name goes before a bad
// sequence.
bool AccountGroupController::validateGroupForm()
{
    const bool hasName = !nameController->text().trimmed().isEmpty();
    nameError.set(!hasName);
    nameValid.set(hasName);
    const QString sequence = sequenceController->text().trimmed();
    const bool sequenceOk = sequence.isEmpty() || isWholeNumber(sequence);
    if (hasName && sequenceOk)
        return true;
    ModernToast::showError(hasName ? QStringLiteral("Please enter a valid number for Sequence") : QStringLiteral("Please enter Group Name"),
                           messageContext(nullptr));
    return false;
}

// ---- changes ----

QCoro::Task<bool> AccountGroupController::saveGroup(QWidget* context, std::optional<qint64> groupId, std::function<void()> onSaved)
{
    // The page may be destroyed while the request runs; the QPointer then reads as null and
    // messageContext falls back to another widget.
    const QPointer<QWidget> page(context);
    const QString name = nameController->text().trimmed();
    const QString sequence = sequenceController->text().trimmed();
    if (name.isEmpty()) {
        nameError.set(true);
        ModernToast::showError(QStringLiteral("Please enter Group Name"), messageContext(page));
        co_return false;
    }
    if (!sequence.isEmpty() && !isWholeNumber(sequence)) {
        ModernToast::showError(QStringLiteral("Please enter a valid number for Sequence"), messageContext(page));
        co_return false;
    }
    // Taken after the checks, so a rejected form does not hold the guard. The local lives across
    // the wait for the server until the coroutine ends. A call turned down here returns false
    // without a toast.
    const auto press = m_saving.tryStart();
    if (!press)
        co_return false;
    const std::optional<qint64> under = selectedUnderGroupId.peek();
    // Numbers travel as text, and a missing parent or sequence as an empty string: parent 12 is
    // sent as "12", no parent as "".
    nlohmann::ordered_json body{{"name", name.toStdString()},
                                {"group_display_name", displayNameController->text().trimmed().toStdString()},
                                {"under_group_id", under ? std::to_string(*under) : std::string()},
                                {"sequence", sequence.toStdString()}};
    if (groupId)
        body["group_id"] = std::to_string(*groupId);
    const auto reply = co_await serverCall<AccountGroupChangeReply>(
        this, {.endpoint = QStringLiteral("group_name_add_update"), .body = std::move(body), .loading = &m_loads});
    const std::optional<AccountGroupChangeReply> answer = readAnyway(reply);
    if (!answer) {
        AppLogger::e(QStringLiteral("Error saving account group: ") + reply.errorText());
        ModernToast::showError(QStringLiteral("An error occurred. Please try again."), messageContext(page));
        co_return false;
    }
    if (!answer->succeeded()) {
        ModernToast::showError(nonEmpty(answer->message, QStringLiteral("Failed to save group")), messageContext(page));
        co_return false;
    }
    // A caller that passes onSaved decides what follows; otherwise the page is left. The toast
    // comes afterwards and prefers the root widget, so it does not depend on the page still being
    // there.
    if (onSaved)
        onSaved();
    else
        AppNavigation::back(true);
    ModernToast::showSuccess(nonEmpty(answer->message, QStringLiteral("Group saved successfully")), messageContext(page));
    co_return true;
}

QCoro::Task<bool> AccountGroupController::deleteGroup(qint64 id, QWidget* context)
{
    const QPointer<QWidget> page(context);
    const auto press = m_deleting.tryStart();
    if (!press)
        co_return false;
    const auto reply = co_await serverCall<AccountGroupChangeReply>(
        this, {.endpoint = QStringLiteral("group_name_delete"), .body = {{"group_id", std::to_string(id)}}, .loading = &m_loads});
    const std::optional<AccountGroupChangeReply> answer = readAnyway(reply);
    if (!answer) {
        AppLogger::e(QStringLiteral("Error deleting account group: ") + reply.errorText());
        ModernToast::showError(QStringLiteral("An error occurred. Please try again."), messageContext(page));
        co_return false;
    }
    if (!answer->succeeded()) {
        ModernToast::showError(nonEmpty(answer->message, QStringLiteral("Failed to delete group")), messageContext(page));
        co_return false;
    }
    ModernToast::showSuccess(nonEmpty(answer->message, QStringLiteral("Group deleted successfully")), messageContext(page));
    // Detached, so the caller learns of the deletion without waiting for the reload, and a failing
    // reload does not change the result.
    bx::startDetached(fetchGroups(), QStringLiteral("groups after delete"));
    co_return true;
}

// ---- export ----

QCoro::Task<void> AccountGroupController::exportTo(QString format, QString mode)
{
    const QVariantMap params{{QStringLiteral("format"), format}};
    try {
        // The mode is looked at first: "print" and "whatsapp" win over the format, which still
        // goes to the server in params. With another mode, "pdf" opens the viewer and other
        // formats are exported as a file.
        if (mode == QLatin1String("print")) {
            co_await bx::ownedBy(this, CardActionHelper::printPdfFromUrl(co_await ExportHelper::getExportUrl(kExportEndpoint, params)));
        } else if (mode == QLatin1String("whatsapp")) {
            PdfRecord record;
            record.pdfUrl = co_await ExportHelper::getExportUrl(kExportEndpoint, params);
            record.title = kReportTitle;
            record.status = QStringLiteral("delivered");
            co_await bx::ownedBy(this, CardActionHelper::handlePdfShareWhatsApp(record));
        } else if (format == QLatin1String("pdf")) {
            co_await bx::ownedBy(this, CardActionHelper::handlePdfViewSimple(co_await ExportHelper::getExportUrl(kExportEndpoint, params), kReportTitle));
        } else {
            co_await bx::ownedBy(this, ExportHelper::exportFile(kExportEndpoint, params));
        }
    } catch (const bx::OwnerGone&) {
        // Passed on ahead of the general handler, which would use this controller through
        // messageContext() although it is gone.
        throw;
    } catch (const std::exception& e) {
        const QString error = failureText(e);
        AppLogger::e(QStringLiteral("Error exporting group: ") + error);
        // An export is given no page, so the root or screenContext has to do; without either, the
        // error is just logged.
        if (QWidget* context = messageContext(nullptr))
            ModernToast::showError(QStringLiteral("Could not export group: ") + error, context);
    }
}
