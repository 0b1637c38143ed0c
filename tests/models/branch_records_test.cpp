// The branch list and the branch record's four computed answers.

#include "app/models/entity/get_branch_list_entity.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

namespace {

using bx::test::decodedField;
using bx::test::decodeQuoted;
using bx::test::keysOf;
using Json = nlohmann::ordered_json;

// Decodes one branch on its own, without a list around it, so the computed answers can be tested
// from a single short object.
GetBranchListBranchs branch(std::string_view json) { return decodeQuoted<GetBranchListBranchs>(json); }

// Unlike the attendance and leave lists, this round trip is not lossless: the sub-branch id is
// read but not written, and the last checks pin down what that changes.
TEST(BranchRecords, BranchListReadsAndWritesBackWithoutTheSubBranchId)
{
    const auto reply = bx::json::decodeReply<GetBranchListEntity>(bx::test::fixture("branch_list.json"));
    ASSERT_EQ(reply.branchs.value().size(), 2);
    const GetBranchListBranchs& head = reply.branchs->at(0);
    EXPECT_EQ(head.id, 88);
    EXPECT_EQ(head.businessPhoneno.json(), 9000000001LL);
    EXPECT_EQ(head.vehicleRepairCount, QStringLiteral("41"));
    EXPECT_EQ(head.partner.value().at(0).birthdayDate, QStringLiteral("1990-02-03"));
    EXPECT_EQ(head.businessService.value().at(0).serviceId, QStringLiteral("14"));
    EXPECT_TRUE(head.isHeadquarter());
    EXPECT_TRUE(head.isActive());
    EXPECT_TRUE(head.canEditBranch());
    EXPECT_FALSE(head.isSubBranch());

    const GetBranchListBranchs& east = reply.branchs->at(1);
    EXPECT_EQ(east.id, 91); // 91.0
    // This answer rests on the sub-branch id, since the copy read back at the end lacks it and
    // says false.
    EXPECT_TRUE(east.isSubBranch());
    EXPECT_FALSE(east.isHeadquarter());
    EXPECT_FALSE(east.canEditBranch());
    EXPECT_FALSE(east.isActive());
    EXPECT_TRUE(east.partner.value().isEmpty());

    Json written = reply.toJson();
    EXPECT_EQ(keysOf(written), QStringList({"status", "message", "branchs"}));
    const QStringList branchKeys = {
        "id", "main_branch_id", "category_id", "sub_category_id", "business_name", "gst_number", "pan_number",
        "light_bill_number", "business_address", "business_location", "business_city", "business_state",
        "business_country", "business_latitude", "business_longitude", "business_countrycode", "business_phoneno",
        "business_countrycode2", "business_phoneno2", "business_countrycode3", "business_phoneno3",
        "business_email", "website", "about_business", "gst_verification_status", "salesman_id", "is_branch",
        "is_branch_disable", "partner", "category_name", "sub_category_name", "business_service",
        "business_image", "vehicle_repair_count", "is_editable", "branch_type", "branch_level", "is_headquarter",
        "is_active"};
    // Guards the expected list itself, so that a key dropped from it and from the writer together
    // is still noticed.
    EXPECT_EQ(branchKeys.size(), 39);
    EXPECT_EQ(keysOf(written["branchs"][1]), branchKeys);
    EXPECT_EQ(keysOf(written["branchs"][0]["partner"][0]),
              QStringList({"id", "username", "countryCode", "phoneno", "email", "anniversary_date", "birthday_date"}));
    EXPECT_EQ(keysOf(written["branchs"][0]["business_image"][0]), QStringList({"id", "image_url", "status"}));

    // Read back, the branch has lost its sub-branch id and answers from is_branch alone.
    const auto again = bx::json::decodeReply<GetBranchListEntity>(written.dump());
    EXPECT_TRUE(again.branchs->at(1).subBranchId.isEmpty());
    EXPECT_FALSE(again.branchs->at(1).isSubBranch());
}

TEST(BranchRecords, ComputedAnswers)
{
    struct Row {
        const char* branch;
        // The four flags are filled by position in this order. Swapping two would still compile,
        // so keep the rows in step with the loop below.
        bool subBranch, active, editable, headquarter;
    };
    // The first row fixes the defaults: a branch that says nothing is editable, but not active,
    // not a sub-branch and not a headquarter.
    const Row rows[] = {
        {"{}", false, false, true, false},
        {"{'is_branch':' SUB_BRANCH '}", true, false, true, false},
        {"{'is_branch':'Sub Branch'}", true, false, true, false},
        {"{'is_branch':'garage','sub_branch_id':0}", false, false, true, false},
        {"{'is_branch':'garage','sub_branch_id':'0'}", false, false, true, false},
        {"{'is_branch':'garage','sub_branch_id':'null'}", false, false, true, false},
        {"{'is_branch':'garage','sub_branch_id':0.0}", false, false, true, false},
        {"{'is_branch':'garage','sub_branch_id':57}", true, false, true, false},
        {"{'is_active':true,'is_editable':0}", false, true, false, false},
        {"{'is_active':1,'is_editable':'no'}", false, true, false, false},
        {"{'is_active':'1','is_editable':false}", false, true, false, false},
        {"{'is_active':' YES ','is_editable':'Yes'}", false, true, true, false},
        {"{'is_active':'active','is_editable':2}", false, false, false, false},
        {"{'branch_type':'Head_Quarter'}", false, false, true, true},
        {"{'branch_type':' headquarter'}", false, false, true, false},
        {"{'branch_level':'HeadQuarter'}", false, false, true, true},
        {"{'branch_level':'head_quarter'}", false, false, true, false},
        {"{'is_headquarter':true}", false, false, true, true},
        {"{'is_headquarter':1}", false, false, true, true},
        {"{'is_headquarter':'yes'}", false, false, true, false},
        {"{'main_branch_id':5,'is_branch':'headquarter'}", false, false, true, false},
        {"{'main_branch_id':'null','is_branch':'HEADQUARTER'}", false, false, true, true},
        {"{'main_branch_id':0,'is_branch':'head_quarter'}", false, false, true, true},
        {"{'is_branch':' headquarter'}", false, false, true, false},
    };
    for (const Row& row : rows) {
        const GetBranchListBranchs b = branch(row.branch);
        // Text in is_branch is trimmed and compared without regard to case, so ' SUB_BRANCH '
        // counts. With 'garage' the sub_branch_id decides: 57 makes a sub-branch, while 0, 0.0,
        // '0' and 'null' stand for no id.
        EXPECT_EQ(b.isSubBranch(), row.subBranch) << row.branch;
        // Active needs a clear yes: true, 1, '1' or ' YES ' will do, but the word 'active' will
        // not.
        EXPECT_EQ(b.isActive(), row.active) << row.branch;
        // An absent is_editable allows editing, but a value that is present must say yes. That is
        // why 2 denies it, just as 0, false and 'no' do.
        EXPECT_EQ(b.canEditBranch(), row.editable) << row.branch;
        // These texts ignore case but are not trimmed, so ' headquarter' fails. The spelling with
        // an underscore works in branch_type but not in branch_level. The flag is_headquarter
        // takes true or 1, not 'yes'. An is_branch of 'headquarter' is overruled by a
        // main_branch_id of 5, while 0 and 'null' there do not stand in its way.
        EXPECT_EQ(b.isHeadquarter(), row.headquarter) << row.branch;
    }
}

TEST(BranchRecords, EmptyAndRefusedLists)
{
    const auto branches = [](const auto& r) { return r.branchs; };
    EXPECT_EQ(decodedField<GetBranchListEntity>("{'status':1}", branches), "null");
    // Text is not converted for category_id, and one bad field in one branch refuses the whole
    // list.
    EXPECT_EQ(decodedField<GetBranchListEntity>("{'branchs':[{'category_id':'3'}]}", branches), "refused");
    EXPECT_EQ(decodedField<GetBranchListEntity>("{'branchs':[{'partner':{}}]}", branches), "refused");
    EXPECT_EQ(decodedField<GetBranchListEntity>("{'branchs':{}}", branches), "refused");
    // An element that is an array is refused too; an empty array does not pass for an empty
    // branch.
    EXPECT_EQ(decodedField<GetBranchListEntity>("{'branchs':[[]]}", branches), "refused");
    // An empty object is a valid reply, and its missing list is written as null.
    EXPECT_TRUE(decodeQuoted<GetBranchListEntity>("{}").toJson().at("branchs").is_null());
}

} // namespace
