// The party form's save body in the log: identity numbers, the bank account number and the
// UPI ids are masked; look-alike keys stay readable.

#include "app/core/logger_helper.h"

#include <gtest/gtest.h>

TEST(LoggerPartyBody, IdentityBankAndUpiValuesAreMasked)
{
    struct Case {
        QString in, out;
    };
    const Case cases[] = {
        {R"({"name":"Ravi","pan_number":"ABCDE1234F","aadhar_number":"234567890123","bank_account_number":"001234567890"})",
         R"({"name":"Ravi","pan_number":"***","aadhar_number":"***","bank_account_number":"***"})"},
        // the UPI rows travel as the JSON text of a list
        {R"({"upi_id":"[{\"upi_id\":\"ravi@okaxis\",\"is_primary\":true}]","ifsc_code":"SBIN0001234"})",
         R"({"upi_id":"***","ifsc_code":"SBIN0001234"})"},
        {R"({"upi_id":"ravi@okaxis","upiId":"a@ybl","upi_ids":"b@ybl"})", R"({"upi_id":"***","upiId":"***","upi_ids":"***"})"},
        {"{upi_id: ravi@okaxis, mobile_number: 9876543210}", "{upi_id: ***, mobile_number: 9876543210}"},
        // "group_id" holds the letters of "upi" but is no UPI key
        {R"({"group_id":7,"group_name_id":"4","groupIds":"1,2","tax_type":"GST"})",
         R"({"group_id":7,"group_name_id":"4","groupIds":"1,2","tax_type":"GST"})"},
    };
    for (const Case& c : cases) {
        const QString masked = AppLogger::mask(c.in);
        EXPECT_EQ(masked, c.out) << c.in.toStdString();
        EXPECT_FALSE(masked.contains(QLatin1String("okaxis"))) << masked.toStdString();
    }
}
