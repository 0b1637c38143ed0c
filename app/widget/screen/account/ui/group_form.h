#pragma once
// Adds or edits one account group: its name, the group it sits under, a header text and a
// sequence. All it shows lives in the shared AccountGroupController, which the form resets or
// fills when it opens and which does the saving. Inline in a desktop page (`isInline`), or a
// page of its own that closes with true after a save without `onSaved`.
//
//   auto* form = new GroupForm({.group = group, .isInline = true, .onSaved = reload, .onClose = close});

#include "app/models/entity/account_master_entity.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AccountGroupController;
class BorderTextField;
class NormalButton;
class QLabel;
class QToolButton;
class ShakeWidget;
class WebFormLayout;
template <typename T>
class ModernSuggestionField;

class GroupForm : public QWidget {
    Q_OBJECT
public:
    struct Props {
        std::optional<AccountMasterData> group{};
        bool isInline = false;
        std::function<void()> onSaved{};
        std::function<void()> onClose{};
    };
    static constexpr int kMaxWidth = 850;
    static constexpr int kUnderGroupDelayMs = 500;

    explicit GroupForm(Props props, QWidget* parent = nullptr);
    ~GroupForm() override;

    const Props& props() const { return m_props; }
    QString title() const;

    // The save button's press: the check, then the save.
    QCoro::Task<void> _handleSubmit();
    void close();

    BorderTextField* nameField() const { return m_name; }
    ModernSuggestionField<AccountMasterData>* underGroupField() const { return m_underGroup; }
    BorderTextField* headerField() const { return m_header; }
    BorderTextField* sequenceField() const { return m_sequence; }
    QToolButton* clearUnderGroupButton() const { return m_clear; }
    NormalButton* saveButton() const { return m_save; }
    WebFormLayout* frame() const { return m_frame; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* _buildUnifiedButton();
    QWidget* buildUnderGroupField();
    void submitSoon();
    void registerShortcuts();

    Props m_props;
    QPointer<AccountGroupController> m_c;
    BorderTextField* m_name = nullptr;
    ModernSuggestionField<AccountMasterData>* m_underGroup = nullptr;
    BorderTextField* m_header = nullptr;
    BorderTextField* m_sequence = nullptr;
    QToolButton* m_clear = nullptr;
    NormalButton* m_save = nullptr;
    ShakeWidget* m_shake = nullptr;
    WebFormLayout* m_frame = nullptr;
    bool m_focused = false;
};
