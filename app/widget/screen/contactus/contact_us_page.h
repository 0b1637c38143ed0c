#pragma once
// The Contact Us page: the relationship manager and the office helpline the server assigns,
// then the feedback form with "Send Message". Built by the route table as a page of its own
// (desktop form frame, app bar on narrow windows) or, embedded, as one scrolling column.

#include "app/core/country/country_code_helper.h"
#include "app/widget/validation/shake_widget.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroFwd>
#include <QString>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>

class ContactUsController;
class QVBoxLayout;

// How a helpline row sits in its card: the Contact Us page's rows, or the More tab's.
struct HelplineRowLook {
    int verticalMargin = 6;
    int iconBox = 0; // the side of a tinted square behind the icon; 0 for none
    QString valueName = QStringLiteral("helplineLine");
};

class ContactUsPage : public QWidget {
    Q_OBJECT
public:
    explicit ContactUsPage(bool isEmbedded = false, QWidget* parent = nullptr);
    ~ContactUsPage() override;

    const bool isEmbedded;
    ContactUsController* controller() const;
    ShakeKey shakeKey() const { return m_shakeKey; }

    // The "Send Message" press.
    QCoro::Task<void> sendMessage();
    void callRelationshipManager();
    void whatsAppRelationshipManager();

    // Opens a contact link; a link the launcher refuses shows "Could not open link: ".
    static void openContactLink(const QUrl& link, QWidget* context);

    // A helpline row: icon, caption, and the value's lines, each its own tap target when the
    // row has an action.
    static QWidget* helplineRow(QWidget* icon, const QString& caption, const QString& value, std::function<void(const QString&)> action,
                                QWidget* trailing, const QString& name, QWidget* parent, const HelplineRowLook& look = {});

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* _buildContacts();
    void _rebuildContacts(QVBoxLayout* column);
    QWidget* _buildRelationshipManager(QWidget* parent);
    QWidget* _buildHelpline(QWidget* parent);
    QWidget* _buildForm(QWidget* parent);
    QWidget* _buildFeedbackTypes(QWidget* parent);

    QPointer<ContactUsController> m_controller;
    CountryInitializer countryInitializer;
    ShakeKey m_shakeKey;
    // Reads this page: ended before the page is taken apart.
    bx::Worker m_contactsReaction;
};
