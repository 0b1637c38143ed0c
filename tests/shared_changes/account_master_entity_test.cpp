// AccountMasterEntity: the flat and the grouped list read into one flat list, and the lenient
// and strict keys of an entry.

#include "app/models/entity/account_master_entity.h"
#include "app/models/json/decode_error.h"
#include "tests/shared_changes/shared_changes_test_support.h"

#include <gtest/gtest.h>

using namespace shared_changes_test;

namespace {

// Decode errors are not caught here, so a DecodeError reaches the EXPECT_THROW checks. The
// QByteArray holds its own copy of the text, so a temporary string may be passed in.
AccountMasterEntity readEntity(const char* json) { return bx::json::decodeReply<AccountMasterEntity>(QByteArray(json)); }

// Writes each entry as name/mainGroupName in list order. A "-" stands for a value that is not set,
// which keeps it apart from an empty text: an unset main group gives "LOANS/-", an empty one would
// give "LOANS/". The list itself has to be set, because value() throws otherwise.
QStringList namesAndGroups(const AccountMasterEntity& e)
{
    QStringList out;
    for (const AccountMasterData& d : e.data.value())
        out << d.name.value_or("-") + "/" + d.mainGroupName.value_or("-");
    return out;
}

TEST(AccountMasterEntityTest, AGroupedListIsFlattenedWithEachEntrysMainGroup)
{
    // The heading's main group replaces the one an entry brings: CASH says OTHER and ends up under
    // ASSETS. LIABILITIES has no group list and adds no entry. The last heading has no main_group,
    // so LOANS loses its own X and is left without one.
    const AccountMasterEntity e = readEntity(R"({"status":1,"total_page":2,"data":[
        {"main_group":"ASSETS","group":[{"id":1,"name":"CASH","main_group_name":"OTHER"},{"id":2,"name":"BANK"}]},
        {"main_group":"LIABILITIES"},
        {"group":[{"id":3,"name":"LOANS","main_group_name":"X"}]}]})");
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.totalPage, 2);
    EXPECT_EQ(namesAndGroups(e), (QStringList{"CASH/ASSETS", "BANK/ASSETS", "LOANS/-"}));
}

TEST(AccountMasterEntityTest, AFlatListKeepsEachEntrysOwnMainGroup)
{
    // CASH has only main_group, which is then taken as its main group. LOANS has both keys, and
    // main_group_name wins over main_group, giving LIABILITIES and not OTHER.
    const AccountMasterEntity e = readEntity(R"({"status":1,"data":[
        {"id":2,"name":"BANK","main_group_name":"ASSETS","under_group_id":1,"sequence":"12","is_editable":1},
        {"id":1,"name":"CASH","main_group":"ASSETS"},
        {"id":3,"name":"LOANS","main_group_name":"LIABILITIES","main_group":"OTHER"}]})");
    EXPECT_EQ(namesAndGroups(e), (QStringList{"BANK/ASSETS", "CASH/ASSETS", "LOANS/LIABILITIES"})) << "a first entry without main_group makes the list flat";
    const AccountMasterData& bank = e.data->at(0);
    EXPECT_EQ(bank.underGroupId, 1);
    EXPECT_EQ(bank.sequence, 12);
    EXPECT_EQ(bank.isEditable, true);
    EXPECT_EQ(e.data->at(1).isEditable, false) << "an entry that does not say so is a system group";
    // An object in place of the array, or no data at all, still gives a list that is set but
    // empty, so readers can call value() on it.
    EXPECT_EQ(readEntity(R"({"data":{"id":1}})").data->size(), 0);
    EXPECT_EQ(readEntity(R"({"status":1})").data->size(), 0);
}

TEST(AccountMasterEntityTest, LenientAndStrictKeys)
{
    // The number 1, true and the text "true" mean editable, while the text "1" does not. A
    // sequence may be a whole number or its text, as "12" gives 12 above; "3.0", 3.5 and "A" leave
    // it unset without an error.
    const struct {
        const char* entry;
        std::optional<bool> editable;
        std::optional<qint64> sequence;
    } cases[] = {
        {R"({"is_editable":"1","sequence":3})", false, 3},
        {R"({"is_editable":"true","sequence":"3.0"})", true, std::nullopt},
        {R"({"is_editable":true,"sequence":3.5})", true, std::nullopt},
        {R"({"is_editable":0,"sequence":"A"})", false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // The joined std::string lives until the end of this statement, long enough for readEntity
        // to copy it.
        const AccountMasterEntity e = readEntity(("{\"data\":[" + std::string(c.entry) + "]}").c_str());
        EXPECT_EQ(e.data->at(0).isEditable, c.editable);
        EXPECT_EQ(e.data->at(0).sequence, c.sequence);
    }
    // Status and id are strict where sequence is lenient: a number written as text throws and is
    // not converted.
    EXPECT_THROW(readEntity(R"({"status":"1"})"), bx::json::DecodeError);
    EXPECT_THROW(readEntity(R"({"data":[{"id":"7"}]})"), bx::json::DecodeError);
}

TEST(AccountMasterEntityTest, HierarchyTextsWithAndWithoutTheirParts)
{
    // A separator is written only along with the part it belongs to. The row with empty texts
    // shows the limits: an empty super group adds no " - ", but an empty name that is set still
    // leaves the space before "[ASSETS]". The text without the name starts directly at the
    // bracket.
    const struct {
        std::optional<QString> name, superGroup, mainGroup;
        const char* full;
        const char* withoutName;
    } cases[] = {
        {"CASH", "CURRENT ASSETS", "ASSETS", "CASH - CURRENT ASSETS [ASSETS]", "CURRENT ASSETS [ASSETS]"},
        {"CASH", std::nullopt, "ASSETS", "CASH [ASSETS]", "[ASSETS]"},
        {"CASH", "CURRENT ASSETS", std::nullopt, "CASH - CURRENT ASSETS", "CURRENT ASSETS"},
        {"CASH", std::nullopt, std::nullopt, "CASH", ""},
        {QString(), QString(), "ASSETS", " [ASSETS]", "[ASSETS]"},
        {std::nullopt, std::nullopt, std::nullopt, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.full);
        AccountMasterData d;
        d.name = c.name;
        d.superGroupName = c.superGroup;
        d.mainGroupName = c.mainGroup;
        EXPECT_EQ(d.displayNameWithFullHierarchy(), QString::fromUtf8(c.full));
        EXPECT_EQ(d.displayHierarchyWithoutName(), QString::fromUtf8(c.withoutName));
    }
}

TEST(AccountMasterEntityTest, ATextIdOrStatusFailsTheWholeReply)
{
    // One bad id is enough to lose the reply, whether it sits in a flat entry or inside a group,
    // even when the status and the other fields are good.
    EXPECT_THROW(readEntity(R"({"status":1,"data":[{"id":1,"under_group_id":"2"}]})"), bx::json::DecodeError);
    EXPECT_THROW(readEntity(R"({"status":1,"data":[{"main_group":"ASSETS","group":[{"id":"3"}]}]})"), bx::json::DecodeError);
    // Strict is about the type, not the spelling of the number: 1.0 and 4.0 are whole and are read
    // as 1 and 4. A null id counts as unset, and the text "1" in is_editable does not make the
    // reply fail.
    const AccountMasterEntity e = readEntity(R"({"status":1.0,"data":[{"id":4.0,"under_group_id":null,"is_editable":"1"}]})");
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.data->at(0).id, 4);
    EXPECT_EQ(e.data->at(0).underGroupId, std::nullopt);
}

} // namespace
