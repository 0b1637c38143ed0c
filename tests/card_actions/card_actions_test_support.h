#pragma once
// What the card-action tests share: the fake server and gateway, a clean registry, recorded
// toasts (or the window's toast once a window is up), fakes of the application's channels and
// a recording launcher.

#include "app/widget/cards/actions/card_action_helper.h"
#include "app/utils/helper/direct_whatsapp_web_send_helper.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "platform/channel/method_channel.h"
#include "platform/launcher/recording_launcher.h"
#include "tests/shared_changes/shared_changes_test_support.h"

#include <QPushButton>

#include <functional>
#include <map>

namespace card_actions_test {

using namespace shared_changes_test;

// A channel answered by the test for as long as it lives.
class FakeChannel {
public:
    using Answer = std::function<QVariant(const QString& method, const QVariantMap& arguments)>;
    FakeChannel(const char* name, Answer answer) : m_channel(bx::MethodChannel::named(QString::fromLatin1(name)))
    {
        m_channel.setMethodCallHandler([this, answer = std::move(answer)](const QString& method, const QVariantMap& arguments) {
            calls.push_back({method, arguments});
            return ready(answer(method, arguments));
        });
    }
    ~FakeChannel() { m_channel.setMethodCallHandler({}); }
    static QCoro::Task<QVariant> ready(QVariant value) { co_return value; }
    struct Call {
        QString method;
        QVariantMap arguments;
    };
    std::vector<Call> calls;

private:
    bx::MethodChannel& m_channel;
};

class CardActionTest : public SharedChangeTest {
protected:
    void SetUp() override
    {
        SharedChangeTest::SetUp();
        DirectWhatsappWebSendHelper::clearCache();
        signIn(QStringLiteral("token-1"));
    }
    void TearDown() override
    {
        waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
        CardActionHelper::_dismissPdfLoadingDialog();
        host.reset();
        flushDeletes();
        clock.clock.advance(1000);
        QCoreApplication::processEvents();
        DirectWhatsappWebSendHelper::clearCache();
        SharedChangeTest::TearDown();
    }

    void storeProfile(const QString& id) { run(store().setString(QString::fromLatin1(StoreKeys::kBussinessProfileId), id)); }
    void openWindow(int width)
    {
        host = std::make_unique<ScreenHost>(QSize(width, 860));
        host->push([] { return new QWidget; });
    }
    // Lets the dialog launcher's pause after a close run out on the test's clock.
    void releaseDialogLock()
    {
        clock.clock.advance(AppDialogHelper::kLockReleaseMs + 5);
        QCoreApplication::processEvents();
    }
    template<class W = QWidget>
    W* shown(const QString& name)
    {
        if (!host)
            return nullptr;
        for (W* w : host->findChildren<W*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    bool waitShown(const QString& name) { return waitUntil([&] { return shown(name) != nullptr; }); }
    void click(const QString& name)
    {
        auto* b = shown<QPushButton>(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        b->click();
        QCoreApplication::processEvents();
    }
    // The last toast: the window's when one is open, else the recorded one.
    std::string lastToast()
    {
        if (host) {
            const auto t = host->toast();
            return t ? (t->kind == Toast::Kind::Error ? "error: " : "success: ") + t->text.toStdString() : std::string("none");
        }
        const auto all = shownToasts();
        return all.empty() ? std::string("none") : all.back();
    }
    void finish(QCoro::Task<> task) { run(std::move(task)); }

    bx::RecordingLauncher launcher;
    std::unique_ptr<ScreenHost> host;
};

struct Card {
    std::optional<QString> id, countryCode, phone, status;
};
inline std::optional<QString> cardId(const Card& c) { return c.id; }
inline std::optional<QString> cardCode(const Card& c) { return c.countryCode; }
inline std::optional<QString> cardPhone(const Card& c) { return c.phone; }
inline std::optional<QString> cardStatus(const Card& c) { return c.status; }

} // namespace card_actions_test
