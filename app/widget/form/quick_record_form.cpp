/*
 * Builds a page of text fields from a list of specs and saves them with one request. The
 * constructor makes one field per spec in the same order, so m_args.fields and m_fields share an
 * index, and both the lookup by key and the check in save() rely on that. Pressing the save button
 * starts save() as a detached task. It marks the missing fields, takes the busy flag, sends the
 * trimmed texts under their spec keys and shows the outcome in a toast before the page closes.
 */
#include "app/widget/form/quick_record_form.h"

#include "app/api/server_call.h"
#include "app/models/entity/status_update_entity.h"
#include "app/core/logger_helper.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/form_page_close.h"
#include "app/widget/toast/modern_toast.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVBoxLayout>

QuickRecordForm::QuickRecordForm(QuickRecordFormArgs args, QWidget* parent) : QWidget(parent), m_args(std::move(args))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(customAppBar(this, m_args.title, {.forceShowOnWeb = true, .onBackPressed = [this] {
                                                            if (m_onCancel)
                                                                m_onCancel();
                                                            else
                                                                closeFormPage(this, false);
                                                        }}));
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(14);
    for (const QuickRecordField& spec : m_args.fields) {
        auto* field = new BorderTextField({.label = spec.label, .hint = spec.hint, .keyboardType = spec.type}, body);
        field->setObjectName(spec.key + QStringLiteral("Field"));
        field->controller()->setText(spec.initial);
        column->addWidget(field);
        m_fields.push_back(field);
    }
    column->addStretch(1);
    layout->addWidget(body, 1);
    // The button takes its loading look from isSaving, the value m_saving is built on, so save()
    // does not touch the button itself.
    m_save = new NormalButton({.onPressed = [this] { bx::startDetached(save(), QStringLiteral("save ") + m_args.endpoint); },
                               .text = m_args.saveText,
                               .isLoading = {this, isSaving}},
                              this);
    m_save->setObjectName(QStringLiteral("saveButton"));
    layout->addWidget(m_save);
    if (!m_fields.empty())
        m_fields.front()->setFocus();
}

// Searches the specs in order, so with a duplicate key the first one wins. An unknown key gives
// null.
BorderTextField* QuickRecordForm::field(const QString& key) const
{
    for (std::size_t i = 0; i < m_args.fields.size(); ++i) {
        if (m_args.fields[i].key == key)
            return m_fields[i];
    }
    return nullptr;
}

QString QuickRecordForm::fieldText(const QString& key) const
{
    BorderTextField* f = field(key);
    return f ? f->controller()->text().trimmed() : QString();
}

QCoro::Task<bool> QuickRecordForm::save()
{
    // The loop goes on after the first missing field, so one press marks all the gaps and also
    // clears the mark on fields filled since the last press. A text of blanks counts as missing.
    bool complete = true;
    for (std::size_t i = 0; i < m_args.fields.size(); ++i) {
        const bool missing = m_args.fields[i].required && m_fields[i]->controller()->text().trimmed().isEmpty();
        m_fields[i]->updateProps([&](BorderTextField::Props& p) { p.isError = missing; });
        complete = complete && !missing;
    }
    if (!complete)
        co_return false;
    // Taken after the check, so an incomplete form does not occupy the flag. A press while another
    // save is running ends here without a request.
    auto press = m_saving.tryStart();
    if (!press)
        co_return false;
    // The extra values go in first, so a field with the same key replaces the extra one.
    nlohmann::ordered_json body = m_args.extra;
    for (const QuickRecordField& spec : m_args.fields)
        body[spec.key.toStdString()] = fieldText(spec.key).toStdString();
    const QPointer<QuickRecordForm> self(this);
    const auto reply = co_await serverCall<StatusUpdateEntity>(this, {.endpoint = m_args.endpoint, .body = body});
    // Stays empty when the reply holds no record or a blank message, and the toasts below then use
    // the page's own text.
    const QString message = reply.hasRecord() ? reply->message.value_or(QString()).trimmed() : QString();
    if (!reply.ok()) {
        if (reply.threw())
            AppLogger::e(QStringLiteral("Error saving ") + m_args.endpoint + QStringLiteral(": ") + reply.errorText());
        ModernToast::showError(message.isEmpty() ? m_args.failureText : message, this);
        co_return false;
    }
    ModernToast::showSuccess(message.isEmpty() ? m_args.successText : message, this);
    const bool staysOpen = m_args.staysOpenOnWide && ResponsiveHelper::isWebDesktop(this);
    // The callback may remove the form: what it needs is read first.
    const auto onSaved = m_args.onSaved;
    if (!staysOpen)
        closeFormPage(this, true);
    if (onSaved)
        onSaved();
    co_return true;
}
