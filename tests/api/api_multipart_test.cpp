/*
 * Drives multipart uploads from ApiHelper::multipartRequest through a real local connection and
 * compares what arrives with what was asked for. The fixture answers POSTs to "upload" with a
 * success reply and owns a temporary folder where tests create the files they send. A test builds
 * the request, drives it with run() or failureOf(), and then reads the parsed parts, the log and
 * the request count. Where header spelling and exact bytes matter, a small raw socket server takes
 * the place of the parsing one.
 */
#include "tests/support/api_test_fixture.h"

#include <QDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <nlohmann/json.hpp>

using namespace bx;
using namespace bx::test;
using nlohmann::ordered_json;

namespace {

class ApiMultipartTest : public ApiTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so the standing reply is added to a fixture that is already
        // prepared.
        ApiTest::SetUp();
        server.reply("POST", "upload", FakeReply::json(R"({"status":1})"));
    }

    // A file of `content` in the test's folder; its path.
    QString file(const QString& name, const QByteArray& content = "bytes of the file")
    {
        const QString path = files.filePath(name);
        // The QFile is local: its destructor flushes and closes it on return, so a request that
        // opens the path afterwards reads the whole content.
        QFile out(path);
        // EXPECT, not ASSERT: a fatal assertion returns nothing and so does not compile in a
        // function that returns a value.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return path;
    }

    // Keeps the order of arrival and repeated names, so one comparison checks order and count
    // together.
    static std::vector<std::string> partNames(const ReceivedRequest& sent)
    {
        std::vector<std::string> names;
        for (const MultipartPart& part : sent.parts)
            names.push_back(part.name);
        return names;
    }

    // Deleted with its files when the fixture goes. GoogleTest builds a new fixture for each test,
    // so no file is carried over to the next one.
    QTemporaryDir files;
};

// Takes one request on the Qt thread and keeps its bytes exactly as they came, for what the
// test server's multipart parser does not show.
class RawCapture {
public:
    RawCapture()
    {
        // No port is given, so the system picks a free one; url() reads it back.
        m_server.listen(QHostAddress::LocalHost);
        // The handlers run from the Qt event loop, so the exchange moves on only while the test
        // spins that loop, as it must while it waits for its reply.
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // One request may arrive in several pieces. They are appended, and nothing is
                // answered until complete() finds the whole body.
                raw += socket->readAll();
                if (!complete())
                    return;
                // The length 12 is the exact size of {"status":1}; it must change with that text
                // or the client would wait for more bytes or cut the reply short.
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 12\r\n"
                              "Connection: close\r\n\r\n{\"status\":1}");
                socket->disconnectFromHost();
            });
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/api/upload").arg(m_server.serverPort()); }

    // Looks only above the blank line and ignores case in the name. Splitting at \n leaves a \r on
    // each line, which trimmed() takes off. A header that is absent gives an empty value.
    QByteArray header(const QByteArray& name) const
    {
        for (const QByteArray& line : raw.left(raw.indexOf("\r\n\r\n")).split('\n'))
            if (line.toLower().startsWith(name.toLower() + ':'))
                return line.mid(name.size() + 1).trimmed();
        return {};
    }
    // Steps over the four bytes of the blank line. The result means something only once that blank
    // line has arrived, which is why complete() looks for it first.
    QByteArray body() const { return raw.mid(raw.indexOf("\r\n\r\n") + 4); }

    // Never cleared, so one capture serves one request.
    QByteArray raw;

private:
    // An absent Content-Length converts to 0, so a request without one is complete as soon as its
    // headers are.
    bool complete() const { return raw.contains("\r\n\r\n") && body().size() >= header("Content-Length").toLongLong(); }
    QTcpServer m_server;
};

} // namespace

// Scalars travel as text: 2.0 keeps its fraction while 3 has none, and 1e21 becomes 1e+21. Empty
// texts, nulls and userToken are left out, but a single space is a value and goes. Null is dropped
// at the top level only: inside "tags" it is written as null.
TEST_F(ApiMultipartTest, FieldsGoAsTheirTextFormsWithoutEmptyValuesOrTheUserToken)
{
    // ordered_json keeps insertion order, which the comparison below relies on. A braced list
    // turns into an object only when each element is a pair that begins with a text, so "tags" is
    // an array and "meta" an object.
    run(ApiHelper::multipartRequest(server.url("upload"),
                                    {.fields = ordered_json{
                                         {"name", "Añil Motors"},
                                         {"amount", 2.0},
                                         {"rate", 0.1},
                                         {"big", 1e21},
                                         {"tiny", 1.5e-7},
                                         {"count", 3},
                                         {"flag", true},
                                         {"tags", {"a", 1, 2.5, nullptr}},
                                         {"meta", {{"k", "v"}, {"n", {1, 2}}}},
                                         {"blank", " "},
                                         {"empty", ""},
                                         {"none", nullptr},
                                         {"userToken", "secret"},
                                     }}));
    const ReceivedRequest sent = server.lastRequest();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_TRUE(sent.header("Content-Type").starts_with("multipart/form-data; boundary="));
    // A list of pairs instead of a map, so that a wrong order or a repeated field fails too.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"name", "Añil Motors"}, {"amount", "2.0"}, {"rate", "0.1"}, {"big", "1e+21"}, {"tiny", "1.5e-7"},
        {"count", "3"}, {"flag", "true"}, {"tags", "[a, 1, 2.5, null]"}, {"meta", "{k: v, n: [1, 2]}"}, {"blank", " "},
    };
    std::vector<std::pair<std::string, std::string>> received;
    for (const MultipartPart& part : sent.parts) {
        received.emplace_back(part.name, part.content);
        // An empty file name is what tells a plain field from a file part.
        EXPECT_TRUE(part.filename.empty()) << part.name;
    }
    EXPECT_EQ(received, expected);
}

TEST_F(ApiMultipartTest, FilesGoUnderTheirFieldWithNameAndTypeFromThePath)
{
    // The type follows the extension without regard to case, as X.PNG and b.JPEG show. An unknown
    // extension and a missing one both fall back to image/jpeg, so x.txt is sent as a JPEG.
    const struct {
        QString name;
        std::string contentType;
    } cases[] = {
        {"X.PNG", "image/png"},
        {"shot.webp", "image/webp"},
        {"a.jpg", "image/jpeg"},
        {"b.JPEG", "image/jpeg"},
        {"bill.pdf", "application/pdf"},
        {"sheet.xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"old.XLS", "application/vnd.ms-excel"},
        {"x.txt", "image/jpeg"},
        {"noextension", "image/jpeg"},
    };
    QStringList paths;
    // Each file holds its own name, so contents swapped between parts would show.
    for (const auto& c : cases)
        paths << file(c.name, c.name.toUtf8() + " content");

    run(ApiHelper::multipartRequest(server.url("upload"), {.files = paths}));
    std::vector<MultipartPart> parts = server.lastRequest().partsNamed("image[]");
    // Fatal, because the loop below uses the same index for the parts and the table.
    ASSERT_EQ(parts.size(), std::size(cases));
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i].filename, cases[i].name.toStdString());
        EXPECT_EQ(parts[i].contentType, cases[i].contentType) << parts[i].filename;
        EXPECT_EQ(parts[i].content, cases[i].name.toStdString() + " content");
    }

    // Naming a fileField replaces the default "image[]" used above.
    run(ApiHelper::multipartRequest(server.url("upload"), {.fileField = "documents[]", .files = {paths.first()}}));
    EXPECT_EQ(partNames(server.lastRequest()), std::vector<std::string>{"documents[]"});
}

// Compares the entire body. Fields go first, then the in-memory file, then the file from disk. A
// quote in a name becomes %22 and a line break in a file name becomes %0D%0A, while the line break
// in a field's value stays as it is. Only the field with a non-ASCII value gets its own content
// type and transfer encoding.
TEST_F(ApiMultipartTest, TheBodyAsItGoesOnTheWireAndAWindowsPathAsItsOwnFileName)
{
    // Backslashes are ordinary characters in a Unix file name, so the whole Windows path names one
    // file inside the folder. The request is given that bare name, which opens only when the
    // folder is the working directory.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(files.path()));
    const QString windowsPath = QStringLiteral("C:\\Users\\me\\Pictures\\front.PNG");
    file(windowsPath, "png");
    RawCapture capture;
    const HttpReply reply = run(ApiHelper::multipartRequest(
        capture.url(), {.fields = ordered_json{{"say \"hi\"", "two\nlines"}, {"city", "Pune"}, {"name", "Añil"}},
                        .files = {windowsPath},
                        .multipartFiles = {{"sign", "S", "", "s\r\n.png"}}}));
    // Put back before the checks: a fatal one would leave the function early with the process
    // still in a folder that is about to be deleted.
    QDir::setCurrent(previous);
    EXPECT_EQ(reply.statusCode, 200);

    const QByteArray type = capture.header("Content-Type");
    ASSERT_TRUE(type.startsWith("multipart/form-data; boundary=")) << type.toStdString();
    // The boundary is read from the request itself, so the expected bytes hold for whichever one
    // the client chose.
    const QByteArray boundary = type.mid(type.indexOf('=') + 1);
    const QByteArray expected = "--" + boundary + "\r\n"
        "content-disposition: form-data; name=\"say %22hi%22\"\r\n\r\ntwo\nlines\r\n"
        "--" + boundary + "\r\n"
        "content-disposition: form-data; name=\"city\"\r\n\r\nPune\r\n"
        "--" + boundary + "\r\n"
        "content-type: text/plain; charset=utf-8\r\ncontent-transfer-encoding: binary\r\n"
        "content-disposition: form-data; name=\"name\"\r\n\r\nA\xc3\xb1il\r\n"
        "--" + boundary + "\r\n"
        "content-disposition: form-data; name=\"sign\"; filename=\"s%0D%0A.png\"\r\n\r\nS\r\n"
        "--" + boundary + "\r\n"
        "content-type: image/png\r\n"
        "content-disposition: form-data; name=\"image[]\"; filename=\"C:\\Users\\me\\Pictures\\front.PNG\"\r\n\r\npng\r\n"
        "--" + boundary + "--\r\n";
    EXPECT_EQ(capture.body().toStdString(), expected.toStdString());
    // The length counts bytes, not characters: "Añil" is four characters but adds five.
    EXPECT_EQ(capture.header("Content-Length").toLongLong(), expected.size());
}

// When fileFields is given, files is ignored, so loose.jpg must not appear. The in-memory
// signature goes after the fields and before the files from disk, and a field with an empty list
// makes no part.
TEST_F(ApiMultipartTest, FileFieldsWinOverFilesAndEverythingGoesInOrder)
{
    const QString front = file("front.jpg");
    const QString back = file("back.jpg");
    const QString side = file("side.png");
    const QString loose = file("loose.jpg");
    run(ApiHelper::multipartRequest(
        server.url("upload"),
        {.fields = ordered_json{{"job_id", "12"}},
         .fileFields = {{"front_image", {front}}, {"skipped", {}}, {"other_images[]", {back, side}}},
         .files = {loose},
         .multipartFiles = {{"signature", "sig-bytes", "image/png", "sign.png"}}}));
    const ReceivedRequest sent = server.lastRequest();
    EXPECT_EQ(partNames(sent), (std::vector<std::string>{"job_id", "signature", "front_image", "other_images[]", "other_images[]"}));
    EXPECT_EQ(sent.part("signature")->content, "sig-bytes");
    EXPECT_EQ(sent.part("signature")->filename, "sign.png");
    // Files under one field keep the order of their list: back.jpg is first and side.png second.
    EXPECT_EQ(sent.partsNamed("other_images[]")[1].filename, "side.png");
    EXPECT_EQ(sent.part("image[]"), nullptr);
    // The log summarises files as counts and still names the empty field. value(0) gives an empty
    // text when no line matches, so a missing line fails the comparison instead of reading past
    // the end.
    EXPECT_EQ(linesWith("│ Body: ").value(0),
              "[BRONTIVEX] │ Body: {job_id: 12, signature: [1 file(s)], front_image: [1 file(s)], skipped: [0 file(s)], "
              "other_images[]: [2 file(s)]}");
}

// Files are counted across all fields, starting at 1: in the second case good.jpg is 1 under "a"
// and 2 under "b", which makes the empty one 3. A folder is reported as a file that does not
// exist.
TEST_F(ApiMultipartTest, AMissingOrEmptyFileFailsTheUploadBeforeAnythingIsSent)
{
    const QString good = file("good.jpg");
    const QString empty = file("empty.jpg", "");
    const QString missing = files.filePath("missing.jpg");
    const struct {
        MultipartOptions options;
        QString path;
        int number;
        QString failure;
    } cases[] = {
        {{.files = {good, missing}}, missing, 2, "Exception: File does not exist: " + missing},
        {{.fileFields = {{"a", {good}}, {"b", {good, empty}}}}, empty, 3, "Exception: File is empty: " + empty},
        {{.files = {files.path()}}, files.path(), 1, "Exception: File does not exist: " + files.path()},
    };
    for (const auto& c : cases) {
        // The checks compare complete lists of matching lines, so lines from the previous case
        // must go.
        log.clear();
        EXPECT_EQ(failureOf(ApiHelper::multipartRequest(server.url("upload"), c.options)), "Multipart Error: " + c.failure);
        EXPECT_EQ(linesWith("[ApiHelper] ERROR processing file"),
                  QStringList{"[BRONTIVEX] [ApiHelper] ERROR processing file " + QString::number(c.number) + ": " + c.path});
        EXPECT_EQ(linesWith("[ApiHelper] EXCEPTION: "), QStringList{"[BRONTIVEX] [ApiHelper] EXCEPTION: " + c.failure});
        EXPECT_TRUE(linesWith("MEMORY ERROR").isEmpty());
        EXPECT_EQ(log.lines().back().level, AppLogger::Level::Error);
    }
    // Covers all three cases: the valid files that come before a bad one are not sent either.
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(ApiMultipartTest, TransportFailuresAreMultipartErrorsAndADroppedUploadIsNotResent)
{
    server.reply("POST", "gone", FakeReply::dropped());
    const QString photo = file("p.jpg");
    const QString message = failureOf(ApiHelper::multipartRequest(server.url("gone"), {.files = {photo}}));
    EXPECT_TRUE(message.startsWith("Multipart Error: ")) << message.toStdString();
    // The prefix alone is not enough; some reason has to follow it.
    EXPECT_GT(message.size(), QString("Multipart Error: ").size());
    // Exactly one request shows that the upload reached the server and was not repeated after the
    // drop.
    EXPECT_EQ(server.requestsTo("gone").size(), 1u);
    EXPECT_EQ(linesWith("[ApiHelper] EXCEPTION: ").size(), 1);

    const QString refused =
        failureOf(ApiHelper::multipartRequest(QStringLiteral("http://127.0.0.1:%1/api/upload").arg(closedPort())));
    EXPECT_TRUE(refused.startsWith("Multipart Error: ")) << refused.toStdString();
}

// A Content-Type from the caller is replaced, since the receiver needs the boundary to split the
// body. The count of 1 shows that both are not sent side by side. Other headers from the caller
// are kept.
TEST_F(ApiMultipartTest, HeadersAreTheCommonOnesWithTheTokenAndTheMultipartType)
{
    signIn("tok-3");
    run(ApiHelper::multipartRequest(server.url("upload"), {.headers = {{"Content-Type", "application/json"}, {"X-Extra", "1"}}}));
    ReceivedRequest sent = server.lastRequest();
    EXPECT_EQ(sent.header("Authorization"), "Bearer tok-3");
    EXPECT_EQ(sent.header("X-Extra"), "1");
    EXPECT_EQ(sent.header("x-device"), "windows");
    EXPECT_EQ(sent.headers.count("Content-Type"), 1u);
    EXPECT_TRUE(sent.header("Content-Type").starts_with("multipart/form-data; boundary="));

    // Still signed in with tok-3 here, yet the caller's own Authorization wins over the stored
    // token.
    run(ApiHelper::multipartRequest(server.url("upload"), {.headers = {{"Authorization", "Bearer mine"}}}));
    EXPECT_EQ(server.lastRequest().header("Authorization"), "Bearer mine");
}
