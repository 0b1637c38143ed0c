// The card buttons through the stand-in server: the WhatsApp text of a job card, the gateway's
// status and send below api/whatsapp/, the job cards' PDFs to signed-in callers, the e-mail.

#include "standin_fixture.h"

namespace bx::test {
namespace {

// One signed-in owner takes a job card from the list and follows its buttons, each step feeding on
// an earlier answer: the card's id gives the message text, that text is handed to the gateway, and
// the card's addresses lead to the PDFs. JSON commands go through post, while GET requests use an
// httplib client with its own authorization header. The same addresses are also requested without
// that header, to show that they are refused.
class CardActionRoadTest : public StandinFixture {};

TEST_F(CardActionRoadTest, AJobCardsWhatsAppTextGoesOutThroughTheGateway)
{
    const std::string token = signIn(kOwnerPhone);
    const Answer list = post("garage_shop_jobcard_list", Json{{"page", 1}}, token);
    ASSERT_EQ(list.status(), 1) << list.body.dump();
    // A reference into list, which must stay alive for as long as card is used further down.
    const Json& card = list.body["data"][0];
    EXPECT_EQ(card["shopcustomer"]["phoneno"].is_string(), true) << card.dump();
    const std::string id = std::to_string(card["id"].get<std::int64_t>());

    const Answer text = post("direct_whatsapp_send_message", Json{{"id", id}, {"type", "jobcard"}, {"status", "Ready"}}, token);
    // This command reports its result under "success" and not through the status that the other
    // answers carry.
    EXPECT_EQ(text.body["success"], 1) << text.body.dump();
    const std::string message = text.body["send_wp_messge"].get<std::string>();
    EXPECT_NE(message.find("is now Ready"), std::string::npos) << message;
    const Answer unknown = post("direct_whatsapp_send_message", Json{{"id", "99999"}, {"type", "jobcard"}}, token);
    EXPECT_EQ(unknown.body["success"], 0);
    EXPECT_FALSE(unknown.body["message"].get<std::string>().empty());

    httplib::Client client("127.0.0.1", m_server->port());
    patient(client);
    const httplib::Headers auth{{"Authorization", "Bearer " + token}};
    const httplib::Result status = client.Get("/api/whatsapp/status/brontivex_profile_1?need_qr=0", auth);
    // An httplib Result is empty when no response arrived, so this has to stop the test before the
    // result is dereferenced.
    ASSERT_TRUE(status);
    EXPECT_EQ(status->status, 200);
    EXPECT_EQ(Json::parse(status->body)["ready"], true);
    const httplib::Result anonymous = client.Get("/api/whatsapp/status/brontivex_profile_1?need_qr=0");
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->status, 401);

    const Answer sent = post("whatsapp/send", Json{{"userId", "brontivex_profile_1"}, {"to", "919812345670"}, {"message", message}}, token);
    // Here the HTTP code is checked, not the status inside the body.
    EXPECT_EQ(sent.http, 200);

    // The card's PDFs, to signed-in callers only.
    const std::string invoice = card["invoice_url"].get<std::string>();
    const std::string path = invoice.substr(invoice.find("/api/"));
    const httplib::Result pdf = client.Get(path, auth);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->status, 200);
    EXPECT_EQ(pdf->get_header_value("Content-Type"), "application/pdf");
    EXPECT_TRUE(pdf->body.starts_with("%PDF-"));
    const httplib::Result refused = client.Get(path);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);
    const std::string print = card["jobsheet_print_url"].get<std::string>();
    const httplib::Result sheet = client.Get(print.substr(print.find("/api/")), auth);
    ASSERT_TRUE(sheet);
    // Text in a PDF page is written in parentheses, so the title can be found in the raw bytes as
    // long as the page content is not compressed.
    EXPECT_NE(sheet->body.find("(Job Card "), std::string::npos);

    const Answer mail = post("click_to_mail_send", Json{{"email", "anil.sharma@example.com"}}, token);
    EXPECT_EQ(mail.status(), 1);
    EXPECT_EQ(post("click_to_mail_send", Json{{"email", "a@b.example"}}).message(), "Not Authorized");
}

} // namespace
} // namespace bx::test
