#pragma once
// A small add page of a few text fields saved with one request: required fields are checked,
// the request is sent once per press, the server's message (else the page's own text) is
// shown, and a save closes the page with true (on a wide window only unless it stays open).

#include "app/widget/fields/text_input_action.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QWidget>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <vector>

class BorderTextField;
class NormalButton;

struct QuickRecordField {
    QString key{};
    QString label{};
    QString hint{};
    QString initial{};
    std::optional<TextInputType> type{};
    bool required = false;
};

struct QuickRecordFormArgs {
    QString title{};
    QString endpoint{};
    QString saveText{};
    QString successText{};
    QString failureText{};
    std::vector<QuickRecordField> fields{};
    nlohmann::ordered_json extra = nlohmann::ordered_json::object();
    // A wide window keeps the page open after a save.
    bool staysOpenOnWide = false;
    // Called once the server saved the record.
    std::function<void()> onSaved{};
};

class QuickRecordForm : public QWidget {
    Q_OBJECT
public:
    explicit QuickRecordForm(QuickRecordFormArgs args, QWidget* parent = nullptr);

    void setOnCancel(std::function<void()> onCancel) { m_onCancel = std::move(onCancel); }
    BorderTextField* field(const QString& key) const;
    QString fieldText(const QString& key) const;
    NormalButton* saveButton() const { return m_save; }
    // True when the server saved the record. The save button runs it; a page whose record has
    // its own controller saves through that instead.
    virtual QCoro::Task<bool> save();

    bx::Rx<bool> isSaving{false};

private:
    QuickRecordFormArgs m_args;
    std::vector<BorderTextField*> m_fields;
    std::function<void()> m_onCancel;
    NormalButton* m_save = nullptr;
    bx::BusyFlag m_saving{&isSaving};
};
