// The sign-in, e-mail step, category step, login type and logout replies, with the six user
// records that share one key set.

#include "app/models/entity/category_save_entity.h"
#include "app/models/entity/email_resend_otp_entity.h"
#include "app/models/entity/email_send_otp_entity.h"
#include "app/models/entity/email_verified_entity.h"
#include "app/models/entity/login_entity.h"
#include "app/models/entity/login_type_entity.h"
#include "app/models/entity/logout_entity.h"
#include "app/models/entity/step_counter_entity.h"
#include "app/models/entity/verify_phone_otp_entity.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using bx::test::decodedField;
using bx::test::decodeQuoted;
using bx::test::fixture;
using bx::test::keysOf;
using Json = nlohmann::ordered_json;

// The user record family: each key with the members that have it (VP verifyphone, ES step2,
// ER step2_resendotp, CS step3, LO logout), in the family's key order.
struct FamilyKey {
    const char* key;
    const char* members;
};
const FamilyKey familyKeys[] = {
    {"id", "VP ES ER CS LO"}, {"garage_user_id", "VP CS"}, {"username", "VP ES ER CS LO"},
    {"email", "VP ES ER CS LO"}, {"email_verified_at", "VP ES ER CS LO"}, {"phoneno", "VP ES ER CS LO"},
    {"countryCode", "VP ES ER CS LO"}, {"sms_code", "VP ES ER CS LO"}, {"smsCodeDateTime", "VP ES ER CS LO"},
    {"register_status", "VP ES ER CS LO"}, {"platform", "VP ES ER CS LO"}, {"device", "VP ES ER CS LO"},
    {"android_version", "VP ES ER CS LO"}, {"device_name", "VP ES ER CS LO"}, {"app_version", "VP ES ER CS LO"},
    {"verify_sms", "VP ES ER CS LO"}, {"userToken", "VP ES ER CS LO"}, {"verify_email", "VP ES ER CS LO"},
    {"verify_email_at", "VP ES ER CS LO"}, {"email_code", "VP ES ER CS LO"}, {"emailCodeDateTime", "VP ES ER CS LO"},
    {"signup_date", "VP ES ER CS LO"}, {"category_id", "VP CS LO"}, {"sub_category_id", "VP CS LO"},
    {"is_block", "VP ES ER CS LO"}, {"blockDate", "VP ES ER CS LO"}, {"deleted_by", "VP ES ER CS LO"},
    {"deleted_by_id", "VP ES ER CS LO"}, {"deleted_device", "VP ES ER CS LO"}, {"deleted_date", "VP ES ER CS LO"},
    {"created_by", "VP CS"}, {"register_by", "VP CS"}, {"phone_no_verify_by", "VP CS"},
    {"verify_email_by", "VP CS"}, {"category_verified_by", "VP CS"}, {"employee_status", "VP CS"},
    {"job_title_id", "VP CS"}, {"created_at", "VP ES ER CS LO"}, {"updated_at", "VP ES ER CS LO"},
    {"deleted_at", "VP ES ER CS LO"},
};

QStringList familyKeysOf(const char* member)
{
    QStringList keys;
    for (const FamilyKey& k : familyKeys)
        if (QString::fromLatin1(k.members).split(u' ').contains(QLatin1String(member)))
            keys.append(QString::fromLatin1(k.key));
    return keys;
}

const QStringList emailVerifiedUserKeys = {
    "id", "bussiness_profile_id", "main_branch", "userToken", "fcm_token", "code", "referral_code",
    "use_referral_code", "use_referral_points", "username", "countryCode", "phoneno", "sms_code",
    "smsCodeDateTime", "email", "email_code", "emailCodeDateTime", "verify_sms", "verify_email",
    "verify_email_at", "signup_date", "is_block", "blockDate", "remember_token", "register_status",
    "phone_no_verify_by", "verify_email_by", "category_verified_by", "category_verified_at", "add_by",
    "salesman_id", "platform", "app_version", "device", "device_name", "android_version", "created_by",
    "updated_by", "deleted_by", "deleted_by_id", "deleted_device", "deleted_date", "created_at",
    "updated_at", "deleted_at", "bussiness_profile"};

// Decodes `{"user": <user>}` (or `user_data` for verifyphone) as the member's reply and gives
// the member's toJson, or null when the reply is refused.
struct Member {
    const char* name;
    std::function<Json(const std::string& user)> written;
};
template <class Entity, auto UserField>
Member member(const char* name, const char* key)
{
    return {name, [key](const std::string& user) -> Json {
                try {
                    const auto reply = decodeQuoted<Entity>("{'" + std::string(key) + "':" + user + "}");
                    return ((reply.*UserField)).value().toJson();
                } catch (const bx::json::DecodeError&) {
                    return nullptr;
                }
            }};
}

const Member members[] = {
    member<VerifyPhoneOtpEntity, &VerifyPhoneOtpEntity::userData>("VP", "user_data"),
    member<EmailSendOtpEntity, &EmailSendOtpEntity::user>("ES", "user"),
    member<EmailResendOtpEntity, &EmailResendOtpEntity::user>("ER", "user"),
    member<EmailVerifiedEntity, &EmailVerifiedEntity::user>("EV", "user"),
    member<CategorySaveEntity, &CategorySaveEntity::user>("CS", "user"),
    member<LogoutEntity, &LogoutEntity::user>("LO", "user"),
};

TEST(SignInRecords, VerifyPhoneReplyCarriesTheAccountAndItsToken)
{
    const auto reply = bx::json::decodeReply<VerifyPhoneOtpEntity>(fixture("verify_phone_otp.json"));

    EXPECT_EQ(reply.status, 1);
    EXPECT_EQ(reply.emailVerifyed, 1);
    EXPECT_EQ(reply.registerStep, 3);
    EXPECT_EQ(reply.loginType, QStringLiteral(" Garage ")); // the caller trims and lower-cases
    ASSERT_TRUE(reply.userData);
    const VerifyPhoneOtpUserData& user = *reply.userData;
    EXPECT_EQ(user.id, 1042);
    EXPECT_EQ(user.userToken, QStringLiteral("tok-3f9a")); // sent as user_token only
    EXPECT_EQ(user.verifySms, 1);
    EXPECT_EQ(user.verifyEmail, 1); // sent as 1.0
    EXPECT_EQ(user.categoryId, 2);
    EXPECT_EQ(user.emailCode, QStringLiteral("551234")); // a number read as text
    EXPECT_EQ(user.jobTitleId.json(), Json("3"));
    EXPECT_TRUE(user.garageUserId.isEmpty());

    const Json written = reply.toJson();
    EXPECT_EQ(keysOf(written), QStringList({"status", "message", "email_verifyed", "register_step", "login_type", "user_data"}));
    EXPECT_EQ(keysOf(written.at("user_data")), familyKeysOf("VP"));
    EXPECT_EQ(written.at("user_data").at("userToken"), "tok-3f9a");
    EXPECT_EQ(written.at("user_data").at("email_code"), "551234");
    EXPECT_TRUE(written.at("user_data").at("blockDate").is_null());
    EXPECT_EQ(written.at("user_data").at("created_by"), 1);

    // Written back and read again, the reply is the same.
    EXPECT_EQ(bx::json::decodeReply<VerifyPhoneOtpEntity>(written.dump()).toJson(), written);
}

TEST(SignInRecords, EachUserRecordWritesItsOwnKeysWithTheTokenAsUserToken)
{
    for (const Member& m : members) {
        const Json written = m.written("{'user_token':'t','userToken':null}");
        const QStringList expected = QLatin1String(m.name) == QLatin1String("EV") ? emailVerifiedUserKeys
                                                                                  : familyKeysOf(m.name);
        EXPECT_EQ(keysOf(written), expected) << m.name;
        EXPECT_FALSE(written.contains("user_token")) << m.name;
    }
    EXPECT_EQ(familyKeysOf("VP").size(), 40);
    EXPECT_EQ(familyKeysOf("ES").size(), 30);
    EXPECT_EQ(familyKeysOf("LO").size(), 32);
}

TEST(SignInRecords, MembersReadTheirKeysWithTheirOwnKinds)
{
    struct Row {
        const char* member;
        const char* user;
        const char* key;
        Json expected; // as written back by the member's toJson
        bool refused = false;
    };
    const Row rows[] = {
        // Only the verifyphone and verifyemail users fall back to user_token.
        {"VP", "{'user_token':'t'}", "userToken", "t"},
        {"EV", "{'user_token':'t'}", "userToken", "t"},
        {"CS", "{'userToken':'t','user_token':'u'}", "userToken", "t"},
        {"ES", "{'user_token':'t','id':1}", "userToken", nullptr},
        {"LO", "{'user_token':'t'}", "userToken", nullptr},
        // The logout user keeps its token as any value.
        {"LO", "{'userToken':5}", "userToken", 5},
        // The e-mail code is an integer of the step2 users and a text elsewhere.
        {"ES", "{'email_code':'551234'}", "email_code", nullptr, true},
        {"ER", "{'email_code':551234.0}", "email_code", 551234},
        {"EV", "{'email_code':'551234'}", "email_code", "551234"},
        {"LO", "{'email_code':551234}", "email_code", "551234"},
        // The category step user has its category ids as texts.
        {"CS", "{'category_id':3}", "category_id", "3"},
        {"VP", "{'category_id':3.0}", "category_id", 3},
        {"VP", "{'category_id':'3'}", "category_id", nullptr, true},
        // Any-value platform of the step2 users keeps a number.
        {"ES", "{'platform':3}", "platform", 3},
        {"CS", "{'platform':3}", "platform", "3"},
        {"EV", "{'bussiness_profile':{'b':[1,2.0],'a':null}}", "bussiness_profile", Json::parse(R"({"b":[1,2.0],"a":null})")},
    };
    for (const Row& row : rows) {
        const Member* m = std::find_if(std::begin(members), std::end(members),
                                       [&](const Member& x) { return QLatin1String(x.name) == QLatin1String(row.member); });
        const Json written = m->written(row.user);
        if (row.refused) {
            EXPECT_TRUE(written.is_null()) << row.member << " " << row.user;
            continue;
        }
        ASSERT_TRUE(written.is_object()) << row.member << " " << row.user;
        EXPECT_EQ(written.at(row.key), row.expected) << row.member << " " << row.user;
        EXPECT_EQ(written.at(row.key).type(), row.expected.type()) << row.member << " " << row.user;
    }
    // The step2 reply fails as a whole, so the caller keeps its state.
    EXPECT_TRUE(bx::test::refusesQuoted<EmailSendOtpEntity>("{'status':1,'message':'sent','user':{'email_code':'1'}}"));
}

TEST(SignInRecords, EnvelopesFollowTheReadingRules)
{
    using bx::test::decodedField;
    struct Row {
        const char* what;
        std::string got;
        const char* expected;
    };
    const auto status = [](const auto& r) { return r.status; };
    const Row rows[] = {
        {"status 1.0", decodedField<LoginEntity>("{'status':1.0}", status), "1"},
        {"status '1'", decodedField<LoginEntity>("{'status':'1'}", status), "refused"},
        {"message 404", decodedField<LoginEntity>("{'message':404}", [](const auto& r) { return r.message; }), R"("404")"},
        {"resend status", decodedField<ResendMobileOtpEntity>("{'status':0,'user_id':12.0}", [](const auto& r) { return r.userId; }), "12"},
        {"login type status '1'", decodedField<LoginTypeEntity>("{'status':'1'}", status), "1"},
        {"login type status 1", decodedField<LoginTypeEntity>("{'status':1}", status), "1"},
        {"login type status '1.0'", decodedField<LoginTypeEntity>("{'status':'1.0'}", status), "null"},
        {"login type status 1.0", decodedField<LoginTypeEntity>("{'status':1.0}", status), "null"},
        {"login type no status", decodedField<LoginTypeEntity>("{'login_type':'garage'}", status), "null"},
        {"button flag", decodedField<LoginTypeEntity>("{'switch_to_customer_btn_display':true}",
                                                      [](const auto& r) { return r.switchToCustomerBtnDisplay; }), R"("true")"},
        {"button 1", decodedField<LoginTypeEntity>("{'switch_to_customer_btn_display':1}",
                                                   [](const auto& r) { return r.switchToCustomerBtnDisplay; }), R"("1")"},
        {"step 4", decodedField<StepCounterEntity>("{'registration_step':4}", [](const auto& r) { return r.registrationStep; }), R"("4")"},
        {"step 4.0", decodedField<StepCounterEntity>("{'registration_step':4.0}", [](const auto& r) { return r.registrationStep; }), R"("4.0")"},
        {"no user_data", decodedField<VerifyPhoneOtpEntity>("{'status':1}", [](const auto& r) { return r.userData; }), "null"},
        {"user_data text", decodedField<VerifyPhoneOtpEntity>("{'user_data':'x'}", status), "refused"},
        {"register_step '2'", decodedField<VerifyPhoneOtpEntity>("{'register_step':'2'}", status), "refused"},
        {"logout user null", decodedField<LogoutEntity>("{'status':1,'user':null}", [](const auto& r) { return r.user; }), "null"},
        {"logout user []", decodedField<LogoutEntity>("{'status':1,'user':[]}", status), "refused"},
        {"category step user []", decodedField<CategorySaveEntity>("{'login_type':'shop','user':[]}", status), "refused"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.expected) << row.what;

    EXPECT_EQ(keysOf(decodeQuoted<StepCounterEntity>("{'message':'m','status':1}").toJson()),
              QStringList({"status", "registration_step", "message"}));
    EXPECT_EQ(keysOf(decodeQuoted<LoginTypeEntity>("{}").toJson()),
              QStringList({"login_type", "switch_to_customer_btn_display", "previous_type", "status", "message"}));
    EXPECT_EQ(decodeQuoted<LoginEntity>("{'user_id':5,'status':1,'extra':[]}").toString().toStdString(),
              R"({"status":1,"message":null,"user_id":5})");
}

TEST(SignInRecords, EmailVerifiedReplyKeepsTheBusinessProfileUndecoded)
{
    const auto reply = bx::json::decodeReply<EmailVerifiedEntity>(fixture("email_verified.json"));
    ASSERT_TRUE(reply.user);
    EXPECT_EQ(reply.registerStep, 2);
    EXPECT_EQ(reply.user->userToken, QStringLiteral("tok-77c1"));
    EXPECT_EQ(reply.user->phoneno, QStringLiteral("9876543210"));
    EXPECT_EQ(reply.user->emailCode, QStringLiteral("551234"));
    EXPECT_EQ(reply.user->bussinessProfileId.json(), 88);

    const Json written = reply.toJson();
    EXPECT_EQ(keysOf(written), QStringList({"status", "message", "register_step", "login_type", "user"}));
    EXPECT_EQ(written.at("user").at("bussiness_profile").dump(), R"({"business_name":"Ravi Motors","images":[],"rating":4.5})");
    EXPECT_EQ(written.at("user").at("userToken"), "tok-77c1");
}

} // namespace
