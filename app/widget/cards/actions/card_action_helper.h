#pragma once
// The card actions that list cards share: the employee chip of a job-card card with its
// per-job-card assignment order, the employee a card shows as assigned, and the buttons of a
// card (WhatsApp, PDF view, print, share and export, call, e-mail, links, import results,
// activity and history). The buttons read the record only through the accessors they are
// given, so one action serves every record type.

#include "app/models/entity/employee_list_entity.h"
#include "app/models/entity/garage_vehicle_list_entity.h"
#include "app/widget/chips/employee_assign_chip.h"

#include <QByteArray>
#include <QColor>
#include <QCoroTask>
#include <QStringList>
#include <QVariantMap>

#include <nlohmann/json_fwd.hpp>

#include <type_traits>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace bx {
template<typename T>
class Completer;
}

template<typename T>
struct EmployeeDropdownArgs {
    std::function<QList<T>()> getEmployees{};
    std::function<std::optional<qint64>(const T&)> getEmployeeId{};
    std::function<std::optional<QString>(const T&)> getEmployeeName{};
    std::function<std::optional<QString>(const T&)> getEmployeeSubtitle{};
    QString jobCardId{};
    std::function<void()> onAddNew{};
    std::function<QCoro::Task<>()> onRefresh{};
    std::function<void(const QList<T>&)> onSelectionChanged{};
    QList<T> selectedEmployees{};
    // The job card's status: "delivered" and "closed job" (any case, not trimmed) lock the chip.
    std::optional<QString> cardStatus{};
    std::function<QCoro::Task<>(QString jobCardId, QList<T> employees)> onAssignEmployees{};
    bool isDisabled = false;
};


class QPushButton;

// What a WhatsApp tap reads of its record, each read when the routing needs it.
struct WhatsAppTap {
    using Read = std::function<std::optional<QString>()>;
    Read countryCode{}, id{}, phone{};
    Read status{}; // empty: the caller gave no status accessor
    QString type{};
    // The customers of a vehicle record; absent for any other record.
    std::optional<QList<VehicleCustomerInfo>> vehicleCustomers{};
    bool skipOptionDialog = false;
};

// The texts a PDF share, title or view works from, as its accessors gave them.
struct PdfRecord {
    std::optional<QString> countryCode{}, estimateNumber{}, invoiceNumber{}, pdfUrl{}, jobCardNumber{}, phoneNumber{}, status{},
        customerName{}, vehicleNumber{}, invoiceDownloadUrl{}, qrUrl{};
    std::optional<QString> title{};       // the share text's title
    std::optional<QString> viewerTitle{}; // shown instead of the composed title when given
    std::optional<double> dueAmount{};
};

// What the embedded PDF viewer is handed: the viewer and how it is closed.
using WebDesktopForm = std::function<void(QWidget* viewer)>;

enum class ExportAction { excel, pdf, print, whatsapp, voucherSetting };

struct ExportMenuArgs {
    QWidget* child = nullptr; // the menu's face; a vertical three-dot icon when none
    std::optional<QColor> iconColor{};
    std::optional<QString> endpoint{};
    std::optional<QVariantMap> extraParams{};
    std::optional<QString> title{}, phoneNumber{}, countryCode{};
    std::function<void()> onExcel{}, onPdf{}, onPrint{}, onWhatsapp{}, onVoucherSetting{};
    std::optional<QString> voucherSettingTitle{};
    bool showExportOptions = true;
};

// Where a wide window's viewer goes when the caller has no form of its own: the live role
// home's global overlay (GenericHomeState). Without a home the viewer opens as a page.
struct HomeOverlay {
    std::function<bool(QWidget*)> show{};
    std::function<void()> clear{};
    std::function<std::optional<QString>()> selectedTabLabel{};
};

class CardActionHelper {
public:
    // The chip of a job-card card: multiple choice; each choice is sent through
    // `onAssignEmployees` only after the job card's previous one has ended.
    template<typename T>
    static EmployeeAssignChip<T>* buildEmployeeDropdown(EmployeeDropdownArgs<T> args, QWidget* parent = nullptr)
    {
        typename EmployeeAssignChip<T>::Props props;
        props.selectedEmployees = std::move(args.selectedEmployees);
        props.onSelectionChanged = std::move(args.onSelectionChanged);
        props.jobCardId = args.jobCardId;
        props.isDisabled = args.isDisabled || isLockedStatus(args.cardStatus);
        props.getEmployees = args.getEmployees;
        props.onRefresh = std::move(args.onRefresh);
        props.getEmployeeId = args.getEmployeeId;
        props.getEmployeeName = std::move(args.getEmployeeName);
        props.getEmployeeSubtitle = std::move(args.getEmployeeSubtitle);
        props.onAddNew = std::move(args.onAddNew);
        props.onAssign = [getEmployees = args.getEmployees, getId = args.getEmployeeId,
                          onAssignEmployees = std::move(args.onAssignEmployees)](QString jobCardId, QString ids) -> QCoro::Task<> {
            return runAssignment(jobCardId, [=]() -> QCoro::Task<> {
                return sendChoice<T>(jobCardId, ids, getEmployees, getId, onAssignEmployees);
            });
        };
        return new EmployeeAssignChip<T>(std::move(props), parent);
    }

    // The employees of `ids` ("5, 3,5"): numbers above 0, each once, first-seen order, found in
    // `employees` by id; unknown ones are skipped.
    template<typename T>
    static QList<T> employeesOfIds(const QString& ids, const QList<T>& employees, const std::function<std::optional<qint64>(const T&)>& idOf)
    {
        QList<qint64> wanted;
        for (const QString& piece : ids.split(QLatin1Char(','))) {
            if (piece.trimmed().isEmpty())
                continue;
            bool ok = false;
            const qint64 id = piece.trimmed().toLongLong(&ok);
            if (ok && id > 0 && !wanted.contains(id))
                wanted.append(id);
        }
        QList<T> found;
        for (const qint64 id : wanted) {
            for (const T& e : employees) {
                if (idOf && idOf(e) == id) {
                    found.append(e);
                    break;
                }
            }
        }
        return found;
    }

    static bool isLockedStatus(const std::optional<QString>& cardStatus);

    // Runs `send` once the job card's previous assignment has ended; the job card's entry goes
    // 300 ms after this one ends unless a newer one took its place.
    static QCoro::Task<> runAssignment(QString jobCardId, std::function<QCoro::Task<>()> send);
    static bool hasOngoingAssignment(const QString& jobCardId);
    static constexpr int kEntryLingerMs = 300;

    // The employee a card shows as assigned: none when the id is absent or below 1, otherwise a
    // record with only the id and the trimmed name (no name when it is blank).
    static std::optional<EmployeeListData> getSelectedEmployee(std::optional<qint64> id, const std::optional<QString>& name);

    template<typename Item>
    static std::optional<EmployeeListData> getSelectedEmployee(const Item& item,
                                                               const std::function<std::optional<qint64>(const Item&)>& getAssignedEmployeeId,
                                                               const std::function<std::optional<QString>(const Item&)>& getAssignedEmployeeName)
    {
        return getSelectedEmployee(getAssignedEmployeeId(item), getAssignedEmployeeName(item));
    }


    // ---- buttons ----
    template<typename Item>
    using Get = std::function<std::optional<QString>(const Item&)>;

    // Runs a button's action; a failure it passes on is logged and shown as an error toast.
    static QCoro::Task<> runFromButton(QCoro::Task<> action, QString what);

    // ---- WhatsApp ----
    template<typename Item>
    static QCoro::Task<> handleWhatsApp(Item item, Get<Item> getCountryCode, Get<Item> getId, Get<Item> getPhone, QString type,
                                        Get<Item> getStatus = {}, bool skipOptionDialog = false)
    {
        WhatsAppTap tap;
        auto shared = std::make_shared<Item>(std::move(item));
        tap.countryCode = bindRead(shared, getCountryCode);
        tap.id = bindRead(shared, getId);
        tap.phone = bindRead(shared, getPhone);
        if (getStatus)
            tap.status = bindRead(shared, getStatus);
        tap.type = std::move(type);
        if constexpr (std::is_same_v<Item, GarageVehicleListData>)
            tap.vehicleCustomers = shared->effectiveCustomerList();
        tap.skipOptionDialog = skipOptionDialog;
        return handleWhatsAppTap(std::move(tap));
    }
    static QCoro::Task<> handleWhatsAppTap(WhatsAppTap tap);
    static QCoro::Task<std::optional<QString>> sendDirectWhatsAppMessage(QString id, std::optional<QString> status, QString type);
    static QCoro::Task<std::optional<VehicleCustomerInfo>> _showCustomerSelectionSheet(QWidget* context, QList<VehicleCustomerInfo> customers,
                                                                                      QString title);
    // The stored bussiness_profile_id, else user_id; empty when neither.
    static QString storedProfileId();

    // ---- PDF and QR shares ----
    static QCoro::Task<> handlePdfShareWhatsApp(PdfRecord record, bool skipOptionDialog = false);
    static QCoro::Task<> handlePdfShareQrCodeWhatsApp(PdfRecord record);
    // The share's file name: "INV ...", "Est ..." with "N/A" slots, or "invoice_<ms>.pdf".
    static QString whatsAppShareFileName(const PdfRecord& record, qint64 nowMs);
    // Characters a file name cannot hold become "_"; `controls` adds U+0000 to U+001F.
    static QString safeFileName(const QString& name, bool controls);
    // At most 200 characters, the extension kept.
    static QString cutFileName(const QString& name);
    static QCoro::Task<std::optional<QString>> _downloadPdfToLocal(QString pdfUrl, QString fileName);
    static QString _normalizePhoneNumberForWhatsApp(const std::optional<QString>& countryCode, const QString& phone);
    struct BusinessIdentity {
        std::optional<QString> name, subtitle, logoUrl, address;
    };
    static BusinessIdentity businessIdentity();
    static QCoro::Task<std::optional<QByteArray>> generateQrCodeImage(QString qrText, std::optional<QString> businessName, std::optional<double> amount,
                                                                     std::optional<QString> address, std::optional<QString> logoUrl,
                                                                     std::optional<QString> subtitle);
    // The texts the card shows, top to bottom: only the lines it has data for.
    static QStringList qrCardTexts(const std::optional<QString>& businessName, std::optional<double> amount, const std::optional<QString>& address,
                                   const std::optional<QString>& subtitle);
    static std::optional<QByteArray> _generateQrCodeImageFallback(const QString& qrText, std::optional<double> amount);
    static constexpr int kQrCardWidth = 400, kQrCardHeight = 600;
    static constexpr qreal kQrPixelRatio = 2;
    static constexpr qint64 kLogoWaitMs = 5000;
    static void _showPdfLoadingDialog(const QString& title, const QString& subtitle);
    static void _dismissPdfLoadingDialog();
    static bool isPdfLoadingDialogOpen();

    // ---- view, print, share, export ----
    static QString generatePdfTitle(const std::optional<QString>& invoiceNumber, bool isInvoice, const std::optional<QString>& jobCardNumber,
                                    const std::optional<QString>& customerName, const std::optional<QString>& status,
                                    const std::optional<QString>& vehicleNumber);
    static QCoro::Task<> handlePdfView(PdfRecord record, bool isInvoice = false, WebDesktopForm onWebDesktopForm = {},
                                       std::function<void()> onCloseWebDesktopForm = {});
    static QCoro::Task<> handlePdfViewSimple(QString pdfUrl, QString title, std::optional<QString> pdfDownloadUrl = {},
                                             std::optional<QString> parentTitle = {}, WebDesktopForm onWebDesktopForm = {},
                                             std::function<void()> onCloseWebDesktopForm = {});
    static void handlePdfViewBytes(QByteArray pdfBytes, QString title, QString parentTitle, WebDesktopForm onWebDesktopForm,
                                   std::function<void()> onCloseWebDesktopForm);
    // `printUrl` and `printDownloadUrl` in the record's pdfUrl and invoiceDownloadUrl.
    static QCoro::Task<> handleJobsheetPrint(PdfRecord record);
    static QString generateJobsheetPrintTitle(const std::optional<QString>& jobCardNumber, const std::optional<QString>& customerName,
                                              const std::optional<QString>& vehicleNumber);
    static QCoro::Task<> handlePdfShare(PdfRecord record);
    static QString nativeShareFileName(const PdfRecord& record, qint64 nowMs);
    static QPushButton* buildExportMenu(ExportMenuArgs args, QWidget* parent = nullptr);
    // The parameters a default export sends: a copy of `extra`, `format` added when absent.
    static QVariantMap exportParams(const std::optional<QVariantMap>& extra, const QString& format);
    static QCoro::Task<> printPdfFromUrl(QString url, std::optional<QString> name = {});
    static QCoro::Task<> printPdf(QByteArray bytes, std::optional<QString> name = {});

    // The role home's overlay (set by the home shell).
    static HomeOverlay& homeOverlay();
    // Puts `viewer` into the role home's overlay; false when no home took it.
    static bool showInHomeOverlay(QWidget* viewer);
    static std::optional<QString> homeTabLabel();

    // ---- call, e-mail, links, import ----
    template<typename Item>
    static QCoro::Task<> handleCall(Item item, Get<Item> getPhone, Get<Item> getCountryCode = {})
    {
        std::optional<QList<VehicleCustomerInfo>> customers;
        if constexpr (std::is_same_v<Item, GarageVehicleListData>)
            customers = item.effectiveCustomerList();
        std::optional<std::optional<QString>> countryCode;
        if (getCountryCode)
            countryCode.emplace(getCountryCode(item));
        return handleCallOf(getPhone ? getPhone(item) : std::nullopt, std::move(countryCode), std::move(customers));
    }
    static QCoro::Task<> handleCallOf(std::optional<QString> phone, std::optional<std::optional<QString>> countryCode,
                                      std::optional<QList<VehicleCustomerInfo>> vehicleCustomers);
    // Fails with LaunchError "Could not launch " and the number.
    static QCoro::Task<> makePhoneCall(QString phone, std::optional<QString> countryCode = {});
    template<typename Item>
    static QCoro::Task<> handleEmail(Item item, Get<Item> getEmail)
    {
        return handleEmailTo(getEmail ? getEmail(item) : std::nullopt);
    }
    static QCoro::Task<> handleEmailTo(std::optional<QString> email);
    // Fails with LaunchError "Could not launch URL: " and the address.
    static QCoro::Task<> openUrlInChrome(QString url);
    // The import's answer, a JSON object: `status` 1 is done, 0 failed with an error file.
    static void handleImportResponse(const nlohmann::ordered_json& reply, std::function<void()> onSuccess);

    // ---- activity and history ----
    template<typename Item>
    struct ActivityGetters {
        Get<Item> getActivityId{}, getJobsheetId{}, getLeadId{}, getOrderId{};
    };
    template<typename Item>
    static QCoro::Task<> handleActivity(QString actionModal, QWidget* context, Item item, Get<Item> getTitle, ActivityGetters<Item> ids = {},
                                        std::optional<QString> errorMessage = {})
    {
        const auto read = [&item](const Get<Item>& g) { return g ? g(item) : std::nullopt; };
        openActivity(std::move(actionModal), context, read(getTitle), read(ids.getActivityId), read(ids.getJobsheetId), read(ids.getLeadId),
                     read(ids.getOrderId), std::move(errorMessage));
        co_return;
    }
    template<typename Item>
    static QCoro::Task<> handleHistory(QWidget* context, Item item, Get<Item> getId, Get<Item> getTitle)
    {
        openHistory(context, getId ? getId(item) : std::nullopt, getTitle ? getTitle(item) : std::nullopt, false);
        co_return;
    }
    template<typename Item>
    static QCoro::Task<> handleHistoryForCustomer(QWidget* context, Item item, Get<Item> getId, Get<Item> getTitle)
    {
        openHistory(context, getId ? getId(item) : std::nullopt, getTitle ? getTitle(item) : std::nullopt, true);
        co_return;
    }
    template<typename Item>
    static QCoro::Task<> handleSalesmanUserActivity(QWidget* context, Item item, Get<Item> getTitle, Get<Item> getProfileId)
    {
        openSalesman(context, getTitle ? getTitle(item) : std::nullopt, getProfileId ? getProfileId(item) : std::nullopt,
                     QStringLiteral("salesman_user_activity"));
        co_return;
    }
    template<typename Item>
    static QCoro::Task<> handleSalesmanUserHistory(QWidget* context, Item item, Get<Item> getTitle, Get<Item> getProfileId)
    {
        openSalesman(context, getTitle ? getTitle(item) : std::nullopt, getProfileId ? getProfileId(item) : std::nullopt,
                     QStringLiteral("salesman_user_history"));
        co_return;
    }
    static void openActivity(QString actionModal, QWidget* context, std::optional<QString> title, std::optional<QString> activityId,
                             std::optional<QString> jobsheetId, std::optional<QString> leadId, std::optional<QString> orderId,
                             std::optional<QString> errorMessage);
    static void openHistory(QWidget* context, std::optional<QString> id, std::optional<QString> title, bool forCustomer);
    static void openSalesman(QWidget* context, std::optional<QString> title, std::optional<QString> profileId, QString endpoint);
    // A dialog from 760 px, else a bottom sheet; the panel gets its close.
    static void openPanel(QWidget* context, std::function<QWidget*(bool desktop, std::function<void()> close)> build);

private:
    template<typename Item>
    static WhatsAppTap::Read bindRead(const std::shared_ptr<Item>& item, const Get<Item>& get)
    {
        if (!get)
            return [] { return std::optional<QString>(); };
        return [item, get] { return get(*item); };
    }

    template<typename T>
    static QCoro::Task<> sendChoice(QString jobCardId, QString ids, std::function<QList<T>()> getEmployees,
                                    std::function<std::optional<qint64>(const T&)> getId,
                                    std::function<QCoro::Task<>(QString, QList<T>)> onAssignEmployees)
    {
        if (ids.trimmed().isEmpty()) {
            if (onAssignEmployees)
                co_await onAssignEmployees(jobCardId, QList<T>());
            co_return;
        }
        const QList<T> chosen = employeesOfIds<T>(ids, getEmployees ? getEmployees() : QList<T>(), getId);
        if (!chosen.isEmpty() && onAssignEmployees)
            co_await onAssignEmployees(jobCardId, chosen);
    }

    static std::map<QString, std::shared_ptr<bx::Completer<bool>>>& _ongoingAssignments();
};
