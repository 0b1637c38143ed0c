#pragma once
// An entry controller test with a screen to show messages on: every toast and snack bar the
// window gets is recorded in order, with its kind.

#include "app/widget/screen/account/controllers/estimate_sale_entry_controller.h"
#include "app/widget/screen/account/controllers/sales_entry_controller.h"
#include "tests/account_entry/entry_controller_test_support.h"

#include <QChildEvent>
#include <QLabel>
#include <QWidget>

namespace entry_test {

struct ShownMessage {
    QString kind; // "error", "success", "info"
    QString text;
    bool operator==(const ShownMessage&) const = default;
};

// Records each toast as it is shown in the window it watches.
class MessageLog : public QObject {
public:
    explicit MessageLog(QWidget* window) { window->installEventFilter(this); }
    QList<ShownMessage> shown;
    QStringList texts() const
    {
        QStringList out;
        for (const ShownMessage& m : shown)
            out << m.text;
        return out;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildPolished) {
            auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
            if (child && child->objectName() == QLatin1String("modernToast")) {
                auto* label = child->findChild<QLabel*>(QStringLiteral("toastMessage"));
                shown.append({child->property("toastKind").toString(), label ? label->text() : QString()});
            }
        }
        return false;
    }
};

class EntryScreenTest : public EntryControllerTest {
protected:
    void SetUp() override
    {
        EntryControllerTest::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        window->show();
        messages = std::make_unique<MessageLog>(window.get());
    }
    void TearDown() override
    {
        messages.reset();
        window.reset();
        EntryControllerTest::TearDown();
    }

    // Registered under its type, with this test's window as its screen.
    template <class C = GenericEntryController>
    C* onScreen(const QString& type)
    {
        auto* c = bx::put(new C(type), type);
        c->screenContext = window.get();
        return c;
    }

    std::unique_ptr<QWidget> window;
    std::unique_ptr<MessageLog> messages;
};

} // namespace entry_test
