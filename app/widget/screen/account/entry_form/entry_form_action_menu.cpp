// The entry form's action menu: the voucher numbering of the entry's type and, for a saved
// entry, its own export as an Excel or PDF file, its print and its WhatsApp share. The files
// come through the export helper inside the program; the address carries no session token.

#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"

#include "app/utils/helper/voucher_setting_entry_helper.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/common/account_strings.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/account/entry_form/entry_form_rules.h"
#include "platform/state/bound.h"

#include <QHBoxLayout>
#include <QPushButton>

QString GenericEntryFormScreen::_getSingleExportEndpoint() const { return m_c ? entry_form::singleExportEndpoint(m_c->type) : QString(); }

QString GenericEntryFormScreen::_getSingleExportParamName() const { return m_c ? entry_form::singleExportParamName(m_c->type) : QString(); }

std::optional<ExportMenuArgs> GenericEntryFormScreen::actionMenuArgs()
{
    GenericEntryController* c = m_c;
    if (!c)
        return std::nullopt;
    const std::optional<VoucherSettingEntryConfig> config =
        VoucherSettingEntryHelper::getConfig(c->type, c->isWithStock.peek(), c->selectedPaymentType.peek(), c->voucherSettingType());
    const bool editing = c->isEditMode.peek();
    const QString endpoint = _getSingleExportEndpoint();
    // A type without its own export lists no export items: they would do nothing.
    const bool exports = editing && !endpoint.isEmpty();
    if (!config && !exports)
        return std::nullopt;
    const QPointer<GenericEntryFormScreen> self(this);
    ExportMenuArgs args;
    if (config) {
        args.onVoucherSetting = [self, config] {
            VoucherSettingEntryHelper::openVoucherSetting(*config, [self] {
                if (self)
                    self->_fetchVoucherSequence();
            });
        };
    }
    args.voucherSettingTitle = QStringLiteral("Voucher Setting");
    args.showExportOptions = exports;
    if (!endpoint.isEmpty())
        args.endpoint = endpoint;
    const std::optional<qint64> id = m_props.entry ? m_props.entry->id : std::nullopt;
    args.extraParams = QVariantMap{{_getSingleExportParamName(), id ? QString::number(*id) : QString()}};
    if (const std::optional<CustomerListData> party = c->selectedParty.peek()) {
        args.phoneNumber = party->phoneno;
        args.countryCode = party->countryCode;
    }
    args.title = AccountStrings::getTitle(c->type);
    return args;
}

std::optional<VoucherSettingEntryConfig> GenericEntryFormScreen::voucherSettingConfig() const
{
    const GenericEntryController* c = m_c;
    if (!c)
        return std::nullopt;
    return VoucherSettingEntryHelper::getConfig(c->type, c->isWithStock.peek(), c->selectedPaymentType.peek(), c->voucherSettingType());
}

QWidget* GenericEntryFormScreen::_buildActionMenu()
{
    std::optional<ExportMenuArgs> args = actionMenuArgs();
    if (!args)
        return nullptr;
    QPushButton* menu = CardActionHelper::buildExportMenu(std::move(*args));
    menu->setObjectName(QStringLiteral("entryActionMenu"));
    return menu;
}

QWidget* GenericEntryFormScreen::_buildActionSlot(const QString& name)
{
    // Made inside the form: a slot without a parent would show as a window of its own.
    auto* slot = new QWidget(this);
    slot->setObjectName(name);
    auto* layout = new QHBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    const QPointer<GenericEntryFormScreen> self(this);
    const QPointer<GenericEntryController> c = m_c;
    // The menu follows the entry's stock switch, payment type, edit mode and party.
    bx::obx(slot, [slot, layout, self, c] {
        if (!self || !c)
            return;
        (void)c->isWithStock();
        (void)c->selectedPaymentType();
        (void)c->isEditMode();
        (void)c->selectedParty();
        const bx::detail::RxTrackingScope untracked(nullptr);
        while (QLayoutItem* item = layout->takeAt(0)) {
            if (QWidget* old = item->widget()) {
                // Its own menu may still be closing: gone from view now, freed later.
                old->hide();
                old->setParent(nullptr);
                old->deleteLater();
            }
            delete item;
        }
        QWidget* menu = self->_buildActionMenu();
        if (menu)
            layout->addWidget(menu);
        slot->setVisible(menu != nullptr);
    });
    return slot;
}
