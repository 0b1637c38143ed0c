// The demo laundry's garment catalogue on the stand-in: its seed, a create, an update with a
// photo and a fabric, the refused updates, and the laundry's lists.

#include "standin_fixture.h"

namespace bx::test {
namespace {

class GarmentRoadTest : public StandinFixture {
protected:
    static constexpr const char* kLaundryPhone = "9876500005";

    // Builds one text field of a multipart body. The blank line parts the header from the value,
    // and the closing line break lets the next delimiter start on its own line. Name and value go
    // in unescaped, so neither may hold a quote that ends the name early or the boundary text
    // itself.
    static std::string part(const std::string& name, const std::string& value)
    {
        return "--b0undary\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    }
    // Joins the fields in the order given, then adds the optional file as the part named "image",
    // then the closing delimiter. The boundary is written out in part(), here and in the content
    // type, and these must stay the same or the body can't be split into its parts. An empty file
    // name sends no image part.
    Answer multipart(const std::string& endpoint, const std::vector<std::pair<std::string, std::string>>& fields, const std::string& token,
                     const std::string& file = {})
    {
        std::string body;
        for (const auto& [name, value] : fields)
            body += part(name, value);
        if (!file.empty())
            body += "--b0undary\r\nContent-Disposition: form-data; name=\"image\"; filename=\"" + file +
                    "\"\r\nContent-Type: image/png\r\n\r\nPNG\r\n";
        body += "--b0undary--\r\n";
        return postRaw(endpoint, body, "multipart/form-data; boundary=b0undary", "Bearer " + token);
    }
    // Gives the first row with that name, or a null Json when there is none; the last check of the
    // test relies on that null.
    static Json named(const Json& rows, const std::string& name)
    {
        for (const Json& row : rows) {
            if (row["name"] == name)
                return row;
        }
        return Json();
    }
};

TEST_F(GarmentRoadTest, TheLaundryCatalogueIsSeededAndTakesCreatesAndUpdates)
{
    const std::string token = signIn(kLaundryPhone);
    const Answer list = post("garment_list", Json::object(), token);
    ASSERT_EQ(list.status(), 1) << list.body.dump();
    const Json garments = list.body["garments"];
    ASSERT_EQ(garments.size(), 5u);
    const Json shirt = named(garments, "Shirt");
    EXPECT_EQ(shirt["price"], "40");
    EXPECT_EQ(shirt["fabric_type_name"], "Cotton");
    EXPECT_EQ(shirt["fabric_type_id"], 1);
    EXPECT_TRUE(shirt["image_url"].is_string());
    EXPECT_EQ(named(garments, "Saree")["fabric_type_name"], "Silk");
    EXPECT_TRUE(named(garments, "Blanket")["price"].is_null());
    EXPECT_TRUE(named(garments, "Bedsheet")["image_url"].is_null());
    const Json fabrics = post("fabric_type_list", Json::object(), token).body["data"];
    EXPECT_EQ(fabrics[1]["name"], "Silk");
    EXPECT_EQ(fabrics[1]["id"], 2);
    EXPECT_FALSE(post("service_type_list", Json::object(), token).body["data"].empty());
    EXPECT_FALSE(post("color_list", Json::object(), token).body["data"].empty());

    // A name of two spaces counts as no name. The count of six further down also shows that this
    // refusal stored no row.
    EXPECT_EQ(multipart("garment_create", {{"name", "  "}}, token).status(), 0);
    const Answer kurta = multipart("garment_create", {{"name", "Kurta"}}, token);
    ASSERT_EQ(kurta.status(), 1) << kurta.body.dump();
    EXPECT_TRUE(kurta.body["garment"]["price"].is_null()) << "no price is made up";

    // Form fields travel as text, so the numeric id is turned into a string first. Blanket is
    // picked because its seeded price is null: the update sends no price, and null must come back.
    const std::string blanket = std::to_string(named(garments, "Blanket")["id"].get<std::int64_t>());
    const Answer update =
        multipart("garment_update", {{"garment_id", blanket}, {"name", "Blanket"}, {"fabric_type_id", "2"}}, token, "../../etc/blanket photo.png");
    ASSERT_EQ(update.status(), 1) << update.body.dump();
    EXPECT_EQ(update.body["garment"]["fabric_type_name"], "Silk");
    EXPECT_TRUE(update.body["garment"]["price"].is_null());
    const std::string photo = update.body["garment"]["image_url"].get<std::string>();
    // The file name was sent as "../../etc/blanket photo.png". The address must hold neither the
    // parent steps nor the space, yet still end up with a recognisable "blanketphoto.png".
    EXPECT_EQ(photo.find(".."), std::string::npos) << photo;
    EXPECT_NE(photo.find("blanketphoto.png"), std::string::npos) << photo;

    // Leaving out garment_id is answered like an id that matches nothing; it doesn't fall back to
    // finding the garment by its name.
    EXPECT_EQ(multipart("garment_update", {{"name", "Blanket"}}, token).message(), "Garment not found.");
    EXPECT_EQ(multipart("garment_update", {{"garment_id", "9999"}, {"name", "X"}}, token).status(), 0);
    const Json after = post("garment_list", Json::object(), token).body["garments"];
    // Five seeded garments and the Kurta make six, so the updates changed a row in place and the
    // refused calls added none.
    EXPECT_EQ(after.size(), 6u);
    // The fabric went out as the text "2" and is listed as the number 2.
    EXPECT_EQ(named(after, "Blanket")["fabric_type_id"], 2);

    // The garage's catalogue is its own.
    EXPECT_TRUE(named(post("garment_list", Json::object(), signIn(kOwnerPhone)).body["garments"], "Kurta").is_null());
}

} // namespace
} // namespace bx::test
