#pragma once
// The "Account Setting" screen: GST for the business's accounting entries and the cheque / DD
// fields of cash and bank entries, each saved the moment it is switched. It always reloads the
// settings when it opens. While a save runs the rows and switches take no input; a refused save
// puts the switch (and what it changed) back.

#include <QPointer>
#include <QWidget>

#include <memory>

class AccountSettingController;
class CustomSwitch;
class KeyboardFocusHelper;
class ScrollController;
class WebFormLayout;

class AccountSettingPage : public QWidget {
    Q_OBJECT
public:
    explicit AccountSettingPage(QWidget* parent = nullptr);
    ~AccountSettingPage() override;

    enum class Row { Gst, ChequeNumber };
    // A row's tap and its Enter or Space: flips that setting and saves it; nothing while a save runs.
    void handleToggleTap(Row row);
    // A switch moved to `on`; nothing while a save runs.
    void onSwitchChanged(Row row, bool on);

    // The parts, for tests.
    WebFormLayout* frame() const { return m_frame; }
    CustomSwitch* gstSwitch() const { return m_gstSwitch; }
    CustomSwitch* chequeSwitch() const { return m_chequeSwitch; }
    KeyboardFocusHelper* gstRow() const { return m_gstRow; }
    KeyboardFocusHelper* chequeRow() const { return m_chequeRow; }
    QWidget* spinner() const { return m_spinner; }
    QWidget* content() const { return m_content; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void apply(Row row, bool on);
    QWidget* buildCard(const QString& icon, const QString& title, const QString& text, QWidget* row);
    KeyboardFocusHelper* buildRow(Row row, const QString& title, const QString& text, CustomSwitch* toggle);
    void close();

    QPointer<AccountSettingController> m_c;
    std::unique_ptr<ScrollController> _scrollController;
    WebFormLayout* m_frame = nullptr;
    QWidget* m_spinner = nullptr;
    QWidget* m_content = nullptr;
    CustomSwitch* m_gstSwitch = nullptr;
    CustomSwitch* m_chequeSwitch = nullptr;
    KeyboardFocusHelper* m_gstRow = nullptr;
    KeyboardFocusHelper* m_chequeRow = nullptr;
    bool m_focused = false;
};
