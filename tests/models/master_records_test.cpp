// Category, sub-category and service master lists.

#include "app/models/entity/category_entity.h"
#include "app/models/entity/sub_category_entity.h"
#include "app/models/entity/sub_category_service_list_entity.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

namespace {

using bx::test::decodedField;
using bx::test::decodeQuoted;
using bx::test::keysOf;
using Json = nlohmann::ordered_json;

TEST(MasterRecords, CategoryListReadsWritesBackItsOwnKeysOnly)
{
    const auto reply = bx::json::decodeReply<CategoryEntity>(bx::test::fixture("category_list.json"));
    // The two ASSERT checks end the test here when the list is absent or has another size, before
    // at(0) and at(1) are used.
    ASSERT_TRUE(reply.data);
    ASSERT_EQ(reply.data->size(), 2);
    const CategoryData& garage = reply.data->at(0);
    EXPECT_EQ(garage.id, 1);
    EXPECT_EQ(garage.sequence, QStringLiteral("1")); // a number read as text
    EXPECT_EQ(garage.updatedBy, 1);                  // 1.0
    EXPECT_EQ(garage.color, QStringLiteral("#FF8800"));
    const CategoryData& shop = reply.data->at(1);
    EXPECT_EQ(shop.status, QStringLiteral("1"));
    EXPECT_EQ(shop.deletedAt.json(), "2024-01-01");

    // Left non-const for the indexing below. On a non-const object nlohmann's [] adds a missing
    // key as null, so the key lists are checked first: only they show that color was really
    // written.
    Json written = reply.toJson();
    // QStringList compares in order, so these lists fix the order of the written keys as well as
    // their names.
    const QStringList dataKeys = {"id", "name", "sequence", "id_code", "status", "created_by", "updated_by",
                                  "created_device", "created_platform", "update_device", "update_platform",
                                  "created_at", "updated_at", "color", "deleted_at"};
    EXPECT_EQ(keysOf(written), QStringList({"status", "message", "data"}));
    EXPECT_EQ(keysOf(written["data"][0]), dataKeys);
    // The shop lacked most keys: every one is written, as null; the unknown "icon" is not.
    EXPECT_EQ(keysOf(written["data"][1]), dataKeys);
    EXPECT_TRUE(written["data"][1]["color"].is_null());
    EXPECT_EQ(written["data"][1]["sequence"], "2");
    EXPECT_EQ(written["data"][0]["sequence"], "1"); // a text, not the number it arrived as

    const QStringList subKeys = {"id", "category_id", "name", "status", "created_by", "updated_by",
                                 "created_device", "created_platform", "update_device", "update_platform",
                                 "created_at", "updated_at", "deleted_at"};
    // The input element has two keys, yet all 13 are expected back.
    const auto sub = decodeQuoted<SubCategoryEntity>("{'data':[{'category_id':1,'name':'Car Repair'}]}");
    EXPECT_EQ(keysOf(sub.data.value().at(0).toJson()), subKeys);
}

TEST(MasterRecords, ListsAndIdsFollowTheirReaders)
{
    // Takes the whole optional list, so a null or absent list becomes null while an empty one
    // stays [].
    const auto data = [](const auto& r) { return r.data; };
    const auto firstId = [](const auto& r) { return r.data.value().at(0).id; };
    struct Row {
        const char* what;
        std::string got;
        const char* expected;
    };
    // One bad element refuses the entire reply, even after a good one. A category id sent as text
    // is refused, whereas service ids accept text: '17' reads as 17, and letters give null without
    // refusing the reply.
    const Row rows[] = {
        {"data null", decodedField<CategoryEntity>("{'status':1,'data':null}", data), "null"},
        {"no data", decodedField<SubCategoryEntity>("{'status':1}", data), "null"},
        {"data []", decodedField<CategoryEntity>("{'status':1,'data':[]}", data), "[]"},
        {"element a number", decodedField<CategoryEntity>("{'data':[{'id':1},2]}", data), "refused"},
        {"category id text", decodedField<CategoryEntity>("{'data':[{'id':'1'}]}", data), "refused"},
        {"service id '17'", decodedField<SubCategoryServiceListEntity>("{'data':[{'id':'17'}]}", firstId), "17"},
        {"service id letters", decodedField<SubCategoryServiceListEntity>("{'data':[{'id':'oil'}]}", firstId), "null"},
        {"service status '1'", decodedField<SubCategoryServiceListEntity>("{'status':'1'}", [](const auto& r) { return r.status; }), "1"},
    };
    // No quoted() here: the expected values hold no JSON strings, so they are compared as written.
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.expected) << row.what;

    // Keys arrive as message, status, data, and name before id; the text follows the record's own
    // order instead.
    EXPECT_EQ(decodeQuoted<SubCategoryServiceListEntity>("{'message':'ok','status':1,'data':[{'name':'Oil','id':17}]}")
                  .toString()
                  .toStdString(),
              R"({"status":1,"message":"ok","data":[{"id":17,"name":"Oil"}]})");
    // Built from an id and a name, as the product forms do.
    const SubCategoryServiceListData built{.id = 5, .name = QStringLiteral("Wash")};
    EXPECT_EQ(built.toString().toStdString(), R"({"id":5,"name":"Wash"})");
}

} // namespace
