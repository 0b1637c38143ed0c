// The picker sheet's calls on the stand-in: the GST switch read back, the imports and the
// sample files.

#include "standin_fixture.h"

namespace bx::test {
namespace {

// Covers three groups of endpoints: account settings, spreadsheet imports and sample file exports.
// Import bodies are built by hand as multipart text in filePart and sent by upload, and the two
// must agree on the boundary string. The export test follows the returned link with a raw GET, so
// it proves that the file is served and not just named.
class PickerSheetRoadTest : public StandinFixture {
protected:
    // Builds a whole body with a single part. Each delimiter is the boundary with two leading
    // dashes, and the last one also ends in two dashes to close the body. The blank line separates
    // the part's headers from its content. Nothing is escaped, so a quote in the names or the
    // boundary inside the content would break the form.
    static std::string filePart(const std::string& field, const std::string& filename, const std::string& content)
    {
        return "--b0undary\r\nContent-Disposition: form-data; name=\"" + field + "\"; filename=\"" + filename +
               "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + content + "\r\n--b0undary--\r\n";
    }
    // The boundary is given here without the leading dashes that the body's delimiters carry.
    Answer upload(const std::string& endpoint, const std::string& body, const std::string& token)
    {
        return postRaw(endpoint, body, "multipart/form-data; boundary=b0undary", "Bearer " + token);
    }
};

TEST_F(PickerSheetRoadTest, GstSwitchIsStoredAndReadBack)
{
    const std::string token = signIn(kOwnerPhone);
    EXPECT_EQ(post("account_setting_list", Json::object(), token).body["account_setting"]["is_sub_gst"], 1);
    const Answer off = post("account_setting_update", {{"is_sub_gst", 0}}, token);
    ASSERT_EQ(off.status(), 1) << off.body.dump();
    EXPECT_EQ(post("account_setting_list", Json::object(), token).body["account_setting"]["is_sub_gst"], 0);
    // A value other than the 0 and 1 used here is refused, and so is an update that leaves the
    // switch out.
    EXPECT_EQ(post("account_setting_update", {{"is_sub_gst", 7}}, token).status(), 0);
    EXPECT_EQ(post("account_setting_update", Json::object(), token).status(), 0);
    EXPECT_EQ(post("account_setting_update", {{"is_sub_gst", 1}}).message(), "Not Authorized") << "a session is needed";
}

TEST_F(PickerSheetRoadTest, ImportsTakeASpreadsheetOnly)
{
    const std::string token = signIn(kOwnerPhone);
    for (const char* endpoint : {"complaint_import", "service_import", "product_import"}) {
        // The upper-case extension must pass, and two bytes of content are enough, so a complete
        // workbook is not required.
        const Answer taken = upload(endpoint, filePart("excel_file", "list.XLSX", "PK"), token);
        EXPECT_EQ(taken.status(), 1) << endpoint << taken.body.dump();
        EXPECT_FALSE(taken.message().empty());
        EXPECT_EQ(upload(endpoint, filePart("excel_file", "list.csv", "a,b"), token).status(), 0) << endpoint;
        // An allowed extension does not help when the file arrives under a field other than
        // excel_file.
        EXPECT_EQ(upload(endpoint, filePart("other", "list.xls", "PK"), token).status(), 0) << endpoint;
    }
}

TEST_F(PickerSheetRoadTest, SampleExportsLinkFilesThisServerServes)
{
    const std::string token = signIn(kOwnerPhone);
    // Declaring kind as std::string, not const char*, is what lets it be joined with + below.
    for (const std::string kind : {"complaint", "service", "product"}) {
        for (const std::string format : {"excel", "pdf"}) {
            const Answer answer = post(kind + "_sample_file_export", {{"format", format}}, token);
            ASSERT_EQ(answer.status(), 1) << answer.body.dump();
            const std::string url = answer.body["file_url"].get<std::string>();
            // Drops the scheme and host, leaving the path for the request line. If the link had no
            // "/samples/", find would return npos and substr would throw, failing the test.
            const std::string path = url.substr(url.find("/samples/"));
            // The "excel" format is expected to link a .csv file.
            EXPECT_EQ(path, "/samples/" + kind + "_sample." + (format == "pdf" ? "pdf" : "csv"));
            const std::string reply = rawExchange("GET " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
            EXPECT_NE(reply.find("200"), std::string::npos) << path;
            // A PDF is recognised by its header text, the CSV by the word "name".
            EXPECT_NE(reply.find(format == "pdf" ? "%PDF-1.4" : "name"), std::string::npos) << path;
        }
        EXPECT_EQ(post(kind + "_sample_file_export", {{"format", "doc"}}, token).status(), 0);
    }
}

} // namespace
} // namespace bx::test
